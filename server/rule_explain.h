#pragma once
// vokabino-translate --explain and --explain-file: the offline translator's
// rules laid open, for whoever writes or weighs them. Runs one translator of
// its own (no service, no network) and prints to standard output.
#include <string>

#include "server/command_line.h"

namespace vokabino {

// --explain LINE: the line's way through the rules and routes (see
// TranslateWithApertium). --explain-file FILE: every line of FILE (UTF-8, "-"
// for standard input) translated, then each rule's count of changes, in the
// table's order. lookupTool as ApertiumEngine's. Returns the exit status: 0
// when Apertium answered, 1 when it could not start or a line got no French,
// 2 for steps it does not know or a file it cannot read.
int RunExplain(const CommandLine& line, const std::string& lookupTool);

}  // namespace vokabino
