/*
 * Turns the program's argument list into a CommandLine record and supplies the help text.
 * ParseCommandLine walks the arguments once, left to right. It takes bare flags alone, and named
 * options either as "--name=value" or with the value in the following argument. The first unusable
 * argument stops the walk and leaves a one-line message in error; fields set before it keep their
 * values. Numbers go through ReadNumber, which accepts only plain decimal digits up to a bound,
 * and a repeated option overwrites its earlier value.
 */
#include "server/command_line.h"

namespace vokabino {
namespace {

// Accepts only ASCII digits, with no sign, spaces or empty text, and leaves number untouched on
// failure. The seven-character cap keeps value below 10,000,000, well inside int, before the bound
// is checked. Leading zeros are allowed: "00080" reads as 80. "1000001" passes the length check
// but fails against a bound of 1000000.
bool ReadNumber(const std::string& text, int largest, int& number) {
  if (text.empty() || text.size() > 7) return false;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  // The bound is checked only after every digit is read, so the result is either a whole number in
  // range or nothing.
  if (value > largest) return false;
  number = value;
  return true;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Bare flags take no value. "--help=x" is not caught here: it splits at '=' below into the
    // name "--help", which is not on the option list, so it is reported as unknown.
    if (argument == "--help" || argument == "-h") {
      line.help = true;
      continue;
    }
    if (argument == "--check") {
      line.check = true;
      continue;
    }
    std::string name = argument;
    std::string value;
    bool hasValue = false;
    // Only arguments opening with "--" are split, and only at the first '='. "--explain=a=b" gives
    // the value "a=b". "--port=" gives an empty value that still counts as present, so the next
    // argument is not taken. "-p=1" stays whole and is rejected as unknown.
    if (const std::size_t equals = argument.find('='); argument.starts_with("--") &&
                                                       equals != std::string::npos) {
      name = argument.substr(0, equals);
      value = argument.substr(equals + 1);
      hasValue = true;
    }
    if (name != "--port" && name != "--bind" && name != "--cache-entries" && name != "--steps" &&
        name != "--explain" && name != "--explain-file") {
      line.error = "unknown argument " + argument;
      return line;
    }
    // Without '=', the next argument is taken as the value whatever it looks like: "--steps
    // --check" sets steps to "--check". The index moves past it, so it is not read again as an
    // option.
    if (!hasValue) {
      if (i + 1 >= arguments.size()) {
        line.error = name + " needs a value";
        return line;
      }
      value = arguments[++i];
    }
    if (name == "--port") {
      // The five-character check comes before ReadNumber's seven, so a zero-padded "000080" is
      // refused while "00080" is accepted as 80.
      if (value.size() > 5 || !ReadNumber(value, 65535, line.port)) {
        line.error = "--port takes a number from 0 to 65535, not \"" + value + "\"";
        return line;
      }
    } else if (name == "--cache-entries") {
      // ReadNumber's seven-character limit still holds, so "1000000" is the longest and largest
      // value accepted.
      if (!ReadNumber(value, 1000000, line.cacheEntries)) {
        line.error = "--cache-entries takes a number from 0 to 1000000, not \"" + value + "\"";
        return line;
      }
    } else if (name == "--steps") {
      // Stored as given; the list is checked by the caller.
      line.steps = value;
    } else if (name == "--explain") {
      line.explain = value;
      // The flag is kept apart from the text because the line may be empty: "--explain=" still
      // asks for an explanation, of an empty line.
      line.explainLine = true;
    } else if (name == "--explain-file") {
      // An empty name is refused; "-" is passed through unchanged for the caller to read as
      // standard input.
      if (value.empty()) {
        line.error = "--explain-file needs a file (- for standard input)";
        return line;
      }
      line.explainFile = value;
    } else {
      // Only "--bind" reaches this branch, because every other name was either handled above or
      // rejected by the unknown-argument check.
      if (value.empty()) {
        line.error = "--bind needs an address";
        return line;
      }
      line.bind = value;
    }
  }
  // error stays empty only when every argument was usable. An empty list returns the defaults.
  return line;
}

// One fixed string built from adjacent literals; the parser does not read it.
std::string UsageText() {
  return "Usage: vokabino-translate [--port N] [--bind ADDRESS] [--cache-entries N]\n"
         "                          [--steps LIST]\n"
         "       vokabino-translate --check\n"
         "       vokabino-translate [--steps LIST] --explain LINE\n"
         "       vokabino-translate [--steps LIST] --explain-file FILE\n"
         "\n"
         "Offline English-to-French translation service for the Vokabino player.\n"
         "Answers GET /?src=en&dest=fr&text=...&email=...&password=... with\n"
         "<translation>...</translation>, translating with Apertium along two\n"
         "routes (English to Catalan to French, English to Spanish to French),\n"
         "keeping per line the French most likely right and mending it.\n"
         "\n"
         "  --port N          port to listen on (default 7318; 0 picks a free one)\n"
         "  --bind ADDRESS    address to listen on (default 127.0.0.1, this machine only)\n"
         "  --cache-entries N translations remembered (default 2048; 0 for none)\n"
         "  --steps LIST      turn parts of the translation off, to measure them\n"
         "                    (comma-separated): no-catalan, no-spanish (a route off\n"
         "                    is not started), no-chooser, no-phrases, no-informal,\n"
         "                    no-contractions, no-progressive, no-questions, no-turns,\n"
         "                    no-leftovers, no-subject, no-grammar,\n"
         "                    no-punctuation, no-elision, no-casing,\n"
         "                    no-readings (the English readings as the\n"
         "                    analyser gives them), no-units (no rules on the\n"
         "                    French words before they are inflected),\n"
         "                    no-particles (particle verbs such as \"give up\"\n"
         "                    read word by word), no-signs (the chooser weighs\n"
         "                    the French words only, not the routes' units),\n"
         "                    no-compact-lookups (lt-proc does the dictionary\n"
         "                    lookups and the transfer stages read their rules\n"
         "                    as installed, in about 700 MB more memory);\n"
         "                    and no-NAME for any one rule --explain names\n"
         "  --explain LINE    translate LINE offline and print its way: the English\n"
         "                    after its text rules, each route's stages, each rule\n"
         "                    that changed it with its units before and after, the\n"
         "                    route the chooser kept and why, and the French\n"
         "  --explain-file FILE  translate each line of FILE (- for standard input)\n"
         "                    offline and print how often each rule changed a line\n"
         "  --check           read the settings, send one line to the neural engine\n"
         "                    they name and to Apertium, print both French lines,\n"
         "                    their times and a verdict; exit 0 only when the\n"
         "                    engine works\n"
         "  -h, --help        show this text\n"
         "\n"
         "Settings: $XDG_CONFIG_HOME/vokabino/translate.toml (~/.config/vokabino/...),\n"
         "table [upstream]: kind (\"libretranslate\", \"deepl\" or \"openai\"), url, key,\n"
         "model, formality (\"less\" or \"more\"), budget_ms (default 2500). The engine is\n"
         "asked first; Apertium answers when it fails or takes longer than budget_ms.\n"
         "\n"
         "Environment (each overrides the file):\n"
         "  VOKABINO_UPSTREAM_KIND       the engine's kind (default libretranslate)\n"
         "  VOKABINO_UPSTREAM_URL        its URL\n"
         "  VOKABINO_UPSTREAM_API_KEY    its key, if it wants one\n"
         "  VOKABINO_UPSTREAM_MODEL      the model (openai)\n"
         "  VOKABINO_UPSTREAM_FORMALITY  less (tu) or more (vous) (deepl)\n"
         "  VOKABINO_UPSTREAM_BUDGET_MS  how long a pause waits for it\n"
         "\n"
         "Logs one line per request to standard error, and a line saying\n"
         "\"ready on ADDRESS:PORT\" once it answers requests.\n";
}

}  // namespace vokabino
