#include "server/apertium/lean_rules.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace vokabino {
namespace {

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool IsWhiteSpace(std::string_view text) {
  for (char c : text)
    if (!IsXmlSpace(c)) return false;
  return true;
}

// Where the markup starting at `at` (a '<') ends, one past its last byte;
// npos when it never does.
std::size_t MarkupEnd(std::string_view xml, std::size_t at) {
  auto past = [&](std::string_view closing) {
    const std::size_t found = xml.find(closing, at);
    return found == std::string_view::npos ? found : found + closing.size();
  };
  const std::string_view rest = xml.substr(at);
  if (rest.starts_with("<!--")) return past("-->");
  if (rest.starts_with("<![CDATA[")) return past("]]>");
  if (rest.starts_with("<?")) return past("?>");
  if (rest.starts_with("<!")) {
    // A document type may hold an internal subset in brackets, with '>' inside.
    int depth = 0;
    for (std::size_t i = at + 2; i < xml.size(); ++i) {
      if (xml[i] == '[') ++depth;
      if (xml[i] == ']') --depth;
      if (xml[i] == '>' && depth <= 0) return i + 1;
    }
    return std::string_view::npos;
  }
  // A tag: '>' may stand inside a quoted attribute value.
  char quote = 0;
  for (std::size_t i = at + 1; i < xml.size(); ++i) {
    const char c = xml[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return i + 1;
    }
  }
  return std::string_view::npos;
}

std::optional<std::string> ReadFile(const char* path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) return std::nullopt;
  return bytes;
}

// A pipe's read end already holding all of `bytes`, its write end closed; -1
// when they do not fit (a pipe holds at most /proc/sys/fs/pipe-max-size).
int PipeHolding(const std::string& bytes) {
  int ends[2];
  if (pipe2(ends, O_NONBLOCK) != 0) return -1;
  const bool fits = fcntl(ends[1], F_SETPIPE_SZ, static_cast<int>(bytes.size())) >= 0 &&
                    write(ends[1], bytes.data(), bytes.size()) ==
                        static_cast<ssize_t>(bytes.size());
  close(ends[1]);
  // The stage reads it as a file: blocking, like any other.
  if (!fits || fcntl(ends[0], F_SETFL, 0) != 0) {
    close(ends[0]);
    return -1;
  }
  return ends[0];
}

}  // namespace

std::string LeanRules(std::string_view xml) {
  std::string lean;
  lean.reserve(xml.size());
  std::size_t at = 0;
  while (at < xml.size()) {
    const std::size_t open = xml.find('<', at);
    const std::string_view text = xml.substr(at, open - at);
    // Text between two pieces of markup goes only when it is all white space;
    // the text before the root and after the last tag is white space too.
    if (!IsWhiteSpace(text)) lean.append(text);
    if (open == std::string_view::npos) break;
    const std::size_t end = MarkupEnd(xml, open);
    if (end == std::string_view::npos) return std::string(xml);
    if (!xml.substr(open).starts_with("<!--")) lean.append(xml.substr(open, end - open));
    at = end;
  }
  return lean;
}

void ExecWithLeanRules(char** command) {
  std::vector<char*> argv;
  for (char** word = command; *word != nullptr; ++word) argv.push_back(*word);
  std::string path;
  if (argv.size() >= 3) {
    char*& rules = argv[argv.size() - 2];
    if (std::optional<std::string> xml = ReadFile(rules)) {
      const int fd = PipeHolding(LeanRules(*xml));
      if (fd >= 0) {
        path = "/dev/fd/" + std::to_string(fd);
        rules = path.data();
      }
    }
  }
  argv.push_back(nullptr);
  if (!argv.empty() && argv[0] != nullptr) execvp(argv[0], argv.data());
  std::perror("vokabino-lexical: cannot run the transfer stage");
  _exit(127);
}

}  // namespace vokabino
