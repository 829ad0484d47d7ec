#pragma once
// How the English rewrites and the French repairs read a line, shared by
// the English rewrites, paired_rewrites.h, the French repairs, french_typography.h,
// french_word_order.h and french_idioms.h: words with their places, apostrophes, case, and whether
// the English opens with a command.
//
// Pure functions over Windows-1252 text.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "text/text.h"

namespace vokabino {

// The straight apostrophe, the typographic quotes (0x91, 0x92) and the backquote.
bool IsApostrophe(char c);

// Replacement keeps the case of the original's first letter ("Gonna" -> "Going to").
Text WithCaseOf(const Text& original, Text replacement);

// Lower-case words of a line with where each starts and ends.
struct Token {
  Text lower;
  std::size_t start;
  std::size_t end;
};

std::vector<Token> Tokens(const Text& line);

// Only blanks lie between two words of line: no comma or other mark parts them.
bool Adjacent(const Text& line, const Token& a, const Token& b);

// The lower-case word is one of list.
template <std::size_t N>
bool OneOf(const Text& word, const std::array<std::string_view, N>& list) {
  return std::find(list.begin(), list.end(), word) != list.end();
}

// A lower-case form of "aller" in the present or imperfect ("vais", "allait").
bool IsAllerForm(const Text& lower);
// A lower-case word closing a French negation after the verb ("pas", "plus",
// "jamais", "point").
bool IsNegationWord(const Text& lower);

// The words of a line cut at their apostrophes and hyphens, lower case, with
// where each piece starts ("qu'ai" -> "qu", "ai").
struct Piece {
  Text lower;
  std::size_t start;  // in the line
  bool wordStart;     // begins a word (not after an apostrophe or hyphen)
};

std::vector<Piece> PiecesWithPlaces(const Text& line);

// A lower-case English pronoun that may close a question tag ("isn't it",
// "aren't there"), or stand as a subject after "would rather".
bool IsTagPronoun(const Text& lower);

// A lower-case English subject pronoun: "i", "you", "he", "she", "we", "they".
bool IsEnglishSubjectPronoun(const Text& lower);

// The English line opens with a command: "Press the button", "Please sit down",
// "Tom, open it", "Don't touch that", "Let's go".
bool OpensWithImperative(const Text& english);

// A letter a French word may elide before: a vowel, accented or not, or "oe" (0x9C).
bool IsVowelStart(char c);

// True when a French word (Windows-1252) begins with a vowel sound: a letter of
// IsVowelStart, "y" or a (mute) "h" ("de l'huile", "de l'eau"). The units' own
// reading is StartsWithVowelSound (french_unit_words.h), in UTF-8.
bool StartsWithVowelSoundText(const Text& word);

// A lower-case French pronoun, article, determiner, auxiliary form, negation,
// conjunction or preposition: never a name, and never capitalised inside a line.
bool IsFrenchFunctionWord(const Text& lower);

// A dictionary rendering without its notes in brackets ("somnolent (adj)" ->
// "somnolent").
Text FirstRenderingWord(const Text& rendering);

}  // namespace vokabino
