#pragma once
// The transfer stages (apertium-transfer, -interchunk, -postchunk) keep their
// rules file as a whole XML tree for as long as they run, comments and layout
// included: about a fifth of each such process is the nodes of the whitespace
// between elements and of comments, which their rules never read. These
// functions let vokabino-lexical hand a stage its rules without them.
#include <string>
#include <string_view>

namespace vokabino {

// The XML without its comments and without the text between two pieces of
// markup that is only white space. Everything else (tags with their quoted
// attribute values, other text, CDATA sections, the declaration, processing
// instructions, the document type) is kept byte for byte. Text that is not
// well-formed where it matters (a comment, tag or section that never ends)
// comes back unchanged.
std::string LeanRules(std::string_view xml);

// Runs a transfer stage, given as the tool's command line (program first, the
// rules file next to last, as all three take it), with its rules file replaced
// by a pipe that already holds the lean rules. Falls back to the command as
// given when the file cannot be read or the rules do not fit a pipe. Does not
// return; exits 127 when the program cannot be run at all.
[[noreturn]] void ExecWithLeanRules(char** command);

}  // namespace vokabino
