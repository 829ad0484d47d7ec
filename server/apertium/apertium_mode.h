#pragma once
// Apertium's mode files: one line of shell pipeline per translation direction,
// such as "lt-proc 'x.automorf.bin' | apertium-tagger -g $2 'x.prob' | ...".
// The service runs the stages itself (no shell), so the line is read here into
// one argument vector per stage. Pure functions except LoadModePipeline, which
// reads a file.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vokabino {

// Program name first, then its arguments, as execvp takes them.
using StageCommand = std::vector<std::string>;

struct ModeParse {
  std::vector<StageCommand> stages;  // empty when error is set
  std::string error;                 // one line; empty on success
};

// How the generator treats words it cannot translate.
enum class UnknownWordMarks {
  Dropped,  // they come out bare
  Kept,     // "*word" (unknown to the analyser), "#word" (not generated), "@word"
            // (no transfer): the caller reads and removes the marks
};

// Reads a mode line. Words are split at blanks; '...' and "..." quote (a
// backslash escapes the next character outside single quotes); "|" separates
// stages. "$1", the generator's marking option, becomes "-n" (marks dropped) or
// "-g" (marks kept); "$2", the tagger's optional option, is dropped. Each stage gets "-z" (flush at every NUL) as its first argument unless
// it already has it. Any other "$", redirection, ";", "&", a backquote or an
// empty stage is an error: the line is not a plain pipeline.
ModeParse ParseModePipeline(std::string_view modeLine,
                            UnknownWordMarks marks = UnknownWordMarks::Dropped);

// Where Debian installs the mode files.
inline constexpr std::string_view kApertiumModeDirectory = "/usr/share/apertium/modes";

// Reads and parses "<directory>/<name>.mode" for the first name in names whose
// file exists (language pairs have been renamed over releases: "es-fr" and
// "spa-fra" are the same direction). The error names every file tried.
ModeParse LoadModePipeline(std::string_view directory, const std::vector<std::string>& names,
                           UnknownWordMarks marks = UnknownWordMarks::Dropped);

// Puts `tool` in lt-proc's place in the stages that only look words up in a
// dictionary ("lt-proc -z -b|-g|-n FILE"): vokabino-lexical does them with the
// same output in a tenth of the memory, and hands anything it cannot do back
// to lt-proc. Other stages, and every stage when tool is empty, stay as they are.
void UseCompactLookups(std::vector<StageCommand>& stages, const std::string& tool);

// Runs the transfer stages (apertium-transfer, -interchunk, -postchunk) through
// `tool --lean-rules`, which hands each its rules file without comments and
// layout (see lean_rules.h): the same output, in about a fifth less memory.
// Other stages, and every stage when tool is empty, stay as they are.
void UseLeanRules(std::vector<StageCommand>& stages, const std::string& tool);

// The index of the French generator among stages: the first dictionary lookup
// that generates ("-g" or "-n", by lt-proc or the compact tool), so that the
// stages before it hand over lexical units not yet inflected. stages.size() when
// there is none.
std::size_t GeneratorStage(const std::vector<StageCommand>& stages);

// The full path of the program `name` in this program's own folder, when it is
// there and executable; empty otherwise.
std::string ProgramBesideThisOne(std::string_view name);

}  // namespace vokabino
