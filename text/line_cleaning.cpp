/*
 * Two byte-level passes: CleanLineForTranslation overwrites bytes in a copy, so the length never
 * changes, while TidyTranslation rebuilds the string, holding each white-space run as a flag.
 */
#include "text/line_cleaning.h"

namespace vokabino {
namespace {

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

Text CleanLineForTranslation(const Text& line) {
  Text clean = line;
  for (char& c : clean) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || byte == 0x81 || byte == 0x8D || byte == 0x8F ||
        byte == 0x90 || byte == 0x9D) {
      c = ' ';
    }
  }
  return clean;
}

std::string TidyTranslation(std::string_view utf8) {
  std::string tidy;
  tidy.reserve(utf8.size());
  bool pendingSpace = false;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const char c = utf8[i];
    if (IsWhite(c)) {
      // The flag is set only once something has been written, which drops leading white space;
      // trailing white space leaves it set, but nothing follows to emit it.
      pendingSpace = !tidy.empty();
      continue;
    }
    // "word ," and "word ." lose the space; ".5" after a space keeps it.
    const bool closesWord = (c == ',' || c == '.') &&
                            (i + 1 == utf8.size() || IsWhite(utf8[i + 1]) ||
                             utf8[i + 1] == '.' || utf8[i + 1] == ',');
    if (pendingSpace && !closesWord) tidy += ' ';
    pendingSpace = false;
    tidy += c;
  }
  return tidy;
}

}  // namespace vokabino
