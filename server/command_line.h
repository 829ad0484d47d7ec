#pragma once
// vokabino-translate's command line: [--port N] [--bind ADDRESS]
// [--cache-entries N] [--steps LIST] [--check] [--explain LINE]
// [--explain-file FILE] [--help].
#include <string>
#include <vector>

namespace vokabino {

struct CommandLine {
  std::string bind = "127.0.0.1";
  int port = 7318;       // 0 to 65535; 0 lets the system pick a free port
  int cacheEntries = 2048;  // translations remembered; 0 turns the cache off
  std::string steps;     // --steps: parts of the translation turned off, for
                         // measuring them (see ReadTranslationSteps); checked by the caller
  bool help = false;     // --help or -h: print the usage and exit 0
  bool check = false;    // --check: try the configured engine once, say how it went, exit
  bool explainLine = false;  // --explain LINE: print the line's way through the rules, exit
  std::string explain;       // that line, UTF-8
  std::string explainFile;   // --explain-file FILE ("-": standard input): each rule's
                             // count of changes over the file's lines, exit
  std::string error;     // one line when the arguments are not usable; exit 2
};

// Reads the arguments after the program name. Accepts "--port N", "--port=N",
// "--bind ADDRESS", "--bind=ADDRESS", "--cache-entries N", "--steps LIST",
// "--explain LINE", "--explain-file FILE" (each also with "="), "--check", "--help" and "-h"; anything else, a missing value, a port that is
// not a whole number from 0 to 65535 or a cache size that is not one from 0 to
// 1000000 sets error.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The text --help prints.
std::string UsageText();

}  // namespace vokabino
