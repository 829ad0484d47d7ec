#pragma once
// Words of a Windows-1252 line, as the chooser and the repairs see them: runs of
// letters and digits, with apostrophes and hyphens inside a word kept ("aujourd'hui",
// "dit-il"). Pure functions.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "text/text.h"

namespace vokabino {

// Letters of Windows-1252 (ASCII, the accented Latin-1 range, and Š š Œ œ Ž ž Ÿ).
bool IsLetter(char c);
bool IsUpperLetter(char c);
char LowerLetter(char c);
char UpperLetter(char c);
Text LowerText(Text text);

struct WordSpan {
  std::size_t start = 0;
  std::size_t length = 0;
};

// How many times FindWords has split a text into words on the calling thread
// since it started. --explain takes it before and after each part of a line's
// way to show what the line cost; nothing else reads it. Per thread, so the
// routes, each on a thread of its own, count apart.
std::uint64_t WordSplitsOnThisThread();

// Every word of line, left to right. A word starts with a letter or digit; an
// apostrophe (' or the typographic one) or a hyphen inside it continues it when a
// letter or digit follows.
std::vector<WordSpan> FindWords(const Text& line);

// The lower-case pieces of a word cut at its apostrophes and hyphens
// ("J'ai" -> "j", "ai"; "dit-il" -> "dit", "il").
std::vector<Text> WordPieces(const Text& word);

}  // namespace vokabino
