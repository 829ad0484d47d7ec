/*
 * Byte-level letter and case rules for Windows-1252 text, and the splitting built on them.
 * FindWords turns a line into word spans and bumps a per-thread counter that
 * WordSplitsOnThisThread reads back. WordPieces cuts one word at the same joiners and lowers each
 * byte with LowerLetter.
 */
#include "server/lexicon/french_words.h"

namespace vokabino {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsJoiner(char c) { return c == '\'' || c == '\x92' || c == '-'; }

}  // namespace

bool IsLetter(char c) {
  const auto b = static_cast<unsigned char>(c);
  if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z')) return true;
  // From 0xC0 up, every byte but 0xD7 and 0xF7 is a letter.
  if (b >= 0xC0) return b != 0xD7 && b != 0xF7;
  return b == 0x8A || b == 0x8C || b == 0x8E || b == 0x9A || b == 0x9C || b == 0x9E || b == 0x9F;
}

bool IsUpperLetter(char c) {
  const auto b = static_cast<unsigned char>(c);
  return (b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7) || b == 0x8A ||
         b == 0x8C || b == 0x8E || b == 0x9F;
}

char LowerLetter(char c) {
  const auto b = static_cast<unsigned char>(c);
  if (!IsUpperLetter(c)) return c;
  if (b == 0x9F) return '\xFF';
  if (b >= 0x8A && b <= 0x8E) return static_cast<char>(b + 0x10);
  // Case pairs sit 0x20 apart ('A' 0x41 to 'a' 0x61, 0xC9 to 0xE9), 0x10 apart from 0x8A to 0x8E,
  // and 0x9F pairs with 0xFF.
  return static_cast<char>(b + 0x20);
}

char UpperLetter(char c) {
  const auto b = static_cast<unsigned char>(c);
  // 0xDF is a letter with no upper-case byte, so it comes back unchanged.
  if (!IsLetter(c) || IsUpperLetter(c) || b == 0xDF) return c;
  if (b == 0xFF) return '\x9F';
  if (b >= 0x9A && b <= 0x9E) return static_cast<char>(b - 0x10);
  return static_cast<char>(b - 0x20);
}

Text LowerText(Text text) {
  for (char& c : text) c = LowerLetter(c);
  return text;
}

namespace {
// Per thread, so concurrent callers count apart and need no lock.
thread_local std::uint64_t wordSplits = 0;
}  // namespace

std::uint64_t WordSplitsOnThisThread() { return wordSplits; }

std::vector<WordSpan> FindWords(const Text& line) {
  ++wordSplits;
  std::vector<WordSpan> words;
  std::size_t i = 0;
  while (i < line.size()) {
    if (!IsLetter(line[i]) && !IsDigit(line[i])) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < line.size()) {
      if (IsLetter(line[i]) || IsDigit(line[i])) {
        ++i;
      } else if (IsJoiner(line[i]) && i + 1 < line.size() &&
                 (IsLetter(line[i + 1]) || IsDigit(line[i + 1]))) {
        // A joiner stays only before a letter or digit: "l'homme, va-t'en" gives spans (0, 7) and
        // (9, 7).
        ++i;
      } else {
        break;
      }
    }
    words.push_back({start, i - start});
  }
  return words;
}

std::vector<Text> WordPieces(const Text& word) {
  // Starts with one empty piece; runs of joiners open a single new piece and a trailing empty
  // piece is dropped, so a word of joiners alone yields none.
  std::vector<Text> pieces(1);
  for (char c : word) {
    if (IsJoiner(c)) {
      if (!pieces.back().empty()) pieces.emplace_back();
    } else {
      pieces.back() += LowerLetter(c);
    }
  }
  if (pieces.back().empty()) pieces.pop_back();
  return pieces;
}

}  // namespace vokabino
