/*
 * Gets a line into Apertium's stream format and its output back into plain text. NamesAfterTitles
 * picks out names, and EscapeForApertium with a keep list wraps each whole-word occurrence of them
 * in a superblank. TakeUnknownWordMarks reads escaped output, since it skips backslash pairs and
 * copies superblanks as they stand, so it comes before UnescapeApertiumOutput. kCaretStandIn is
 * shared by escaping and unescaping, so both must agree on it.
 */
#include "server/apertium/apertium_stream.h"

#include <algorithm>

namespace vokabino {
namespace {

// U+E000 in UTF-8: stands for "^" while a line is inside Apertium.
constexpr std::string_view kCaretStandIn = "\xEE\x80\x80";

// "^", "~" and "#" are missing here because EscapeForApertium handles them before it asks this
// function.
bool IsApertiumSpecial(char c) {
  switch (c) {
    case '$':
    case '[':
    case ']':
    case '/':
    case '\\':
    case '@':
    case '<':
    case '>':
    case '{':
    case '}':
    case '*':
      return true;
    default:
      return false;
  }
}


// Letters and digits, counting every byte of a multi-byte UTF-8 character as one.
bool IsWordByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsMark(char c) { return c == '*' || c == '#' || c == '@'; }

}  // namespace

std::string EscapeForApertium(std::string_view utf8) {
  std::string escaped;
  escaped.reserve(utf8.size() + utf8.size() / 8);
  for (char c : utf8) {
    // "a^b" becomes "a[", U+E000, "]b", so the caret never reaches a stage as a caret.
    if (c == '^') {
      escaped += '[';
      escaped += kCaretStandIn;
      escaped += ']';
      continue;
    }
    if (c == '~' || c == '#') {
      escaped += '[';
      escaped += c;
      escaped += ']';
      continue;
    }
    if (IsApertiumSpecial(c)) escaped += '\\';
    escaped += c;
  }
  return escaped;
}

namespace {

// Bytes of a name: ASCII letters, the apostrophe and hyphen inside it, and any
// byte of a multi-byte UTF-8 letter.
bool IsNameByte(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || u >= 0x80 || c == '\'' || c == '-';
}

struct Span {
  std::size_t start, length;
};

std::vector<Span> WordSpans(std::string_view utf8) {
  std::vector<Span> words;
  std::size_t i = 0;
  while (i < utf8.size()) {
    // A word only starts at a letter byte, so a leading apostrophe or hyphen is skipped while
    // inner ones stay: "-Jean-Luc's" gives one span, "Jean-Luc's", starting at 1.
    if (!IsNameByte(utf8[i]) || utf8[i] == '\'' || utf8[i] == '-') {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < utf8.size() && IsNameByte(utf8[end])) ++end;
    words.push_back({i, end - i});
    i = end;
  }
  return words;
}

}  // namespace

std::vector<std::string> NamesAfterTitles(std::string_view utf8) {
  static constexpr std::string_view kTitles[] = {
      "Mr",       "Mrs",     "Ms",      "Miss",      "Dr",         "Mister",  "Doctor",
      "Professor", "Prof",   "Captain", "Detective", "Officer",    "Agent",   "Sergeant",
      "Lieutenant", "Colonel", "Judge", "Uncle",     "Aunt",       "Sir",     "Lady",
      "Lord",     "Father",  "Sister"};
  static constexpr std::string_view kAbbreviated[] = {"Mr", "Mrs", "Ms", "Dr", "Prof"};
  auto isTitle = [](std::string_view word) {
    return std::find(std::begin(kTitles), std::end(kTitles), word) != std::end(kTitles);
  };
  std::vector<std::string> names;
  const std::vector<Span> words = WordSpans(utf8);
  // The last word is never tested as a title, since no name could follow it.
  for (std::size_t i = 0; i + 1 < words.size(); ++i) {
    const std::string_view title = utf8.substr(words[i].start, words[i].length);
    if (!isTitle(title)) continue;
    const bool abbreviated =
        std::find(std::begin(kAbbreviated), std::end(kAbbreviated), title) != std::end(kAbbreviated);
    // Only blanks between the title and the name, and an abbreviation's full stop.
    for (std::size_t n = i + 1; n < words.size() && n <= i + 2; ++n) {
      const std::string_view gap =
          utf8.substr(words[n - 1].start + words[n - 1].length,
                      words[n].start - words[n - 1].start - words[n - 1].length);
      // "Dr. Grace Hunt" gives "Grace" (gap ". " after an abbreviation) and then "Hunt" (gap " ");
      // "Captain. Baker" gives nothing, because Captain is not in kAbbreviated.
      const bool joined = gap == " " || (n == i + 1 && abbreviated && gap == ". ");
      const std::string_view name = utf8.substr(words[n].start, words[n].length);
      // Only an ASCII capital starts a name. A second title ends the run, and the outer loop then
      // tries that title itself, so "Uncle Doctor Smith" yields "Smith" once.
      if (!joined || name[0] < 'A' || name[0] > 'Z' || isTitle(name)) break;
      names.emplace_back(name);
    }
  }
  return names;
}

std::string EscapeForApertium(std::string_view utf8, const std::vector<std::string>& keep) {
  if (keep.empty()) return EscapeForApertium(utf8);
  std::string escaped;
  std::size_t copied = 0;
  for (const Span& word : WordSpans(utf8)) {
    const std::string_view text = utf8.substr(word.start, word.length);
    // Whole spans are compared, so "Smith" matches anywhere in the line as a word but not inside
    // "Smithson".
    if (std::find(keep.begin(), keep.end(), text) == keep.end()) continue;
    escaped += EscapeForApertium(utf8.substr(copied, word.start - copied));
    // The kept word is escaped too, so its characters stay literal inside the superblank.
    escaped += '[' + EscapeForApertium(text) + ']';
    copied = word.start + word.length;
  }
  return escaped + EscapeForApertium(utf8.substr(copied));
}

std::string UnescapeApertiumOutput(std::string_view utf8) {
  std::string plain;
  plain.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if (utf8[i] == '\\') {
      if (++i == utf8.size()) break;
    } else if (utf8[i] == '[' || utf8[i] == ']') {
      continue;
    } else if (utf8.substr(i, kCaretStandIn.size()) == kCaretStandIn) {
      plain += '^';
      i += kCaretStandIn.size() - 1;
      continue;
    }
    plain += utf8[i];
  }
  return plain;
}

MarkedOutput TakeUnknownWordMarks(std::string_view out) {
  MarkedOutput marked;
  marked.text.reserve(out.size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    const char c = out[i];
    if (c == '\\') {
      marked.text += c;
      if (i + 1 < out.size()) marked.text += out[++i];
      continue;
    }
    if (c == '[') {
      // A superblank runs to the next unescaped "]".
      std::size_t end = i + 1;
      while (end < out.size() && out[end] != ']') end += out[end] == '\\' ? 2 : 1;
      // An unterminated "[" copies the rest of the output: in "ab[c", end reaches 4 and is clamped
      // to 3, so "[c" is appended. The clamp also covers a step of 2 past a trailing backslash.
      end = std::min(end, out.size() - 1);
      marked.text.append(out.substr(i, end - i + 1));
      i = end;
      continue;
    }
    const bool startsWord = i == 0 || !IsWordByte(out[i - 1]);
    // "el *gato" gives text "el gato", unknown {"gato"} and marks 1. A "#" or "@" is only counted
    // and dropped.
    if (IsMark(c) && startsWord && i + 1 < out.size() && IsWordByte(out[i + 1])) {
      ++marked.marks;
      if (c == '*') {
        std::size_t end = i + 1;
        while (end < out.size() && (IsWordByte(out[end]) || out[end] == '-' || out[end] == '\'')) ++end;
        marked.unknown.emplace_back(out.substr(i + 1, end - i - 1));
      }
      continue;
    }
    marked.text += c;
  }
  return marked;
}

}  // namespace vokabino
