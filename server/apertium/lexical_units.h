#pragma once
// A line of Apertium's stream read into its lexical units, so that rules can
// see what each word is instead of guessing from its spelling, and written back
// for the next stage. Two shapes of unit pass through the places we read:
// - after the analyser, "^surface/reading/reading$": the word as written and
//   every analysis the dictionary has for it ("^Open/open<adj>/open<vblex><imp>$");
// - before the generator, "^reading$" alone ("^ouvrir<vblex><imp><p2><pl>$").
// A reading is "lemma<tag><tag>..." and may hold joined words ("+") and the
// fixed part of a multi-word ("#"); escapes ("\/", "\<") stay as they came.
// Everything outside units (blanks, superblanks, escaped characters) is kept
// byte for byte, so WriteLexicalStream(ReadLexicalStream(s)) == s for any s.
//
// Pure functions over UTF-8 bytes; nothing fails: a "^" with no "$" after it is
// read as blank.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace vokabino {

struct LexicalUnit {
  bool hasSurface = false;  // analyser output: surface, then readings
  std::string surface;      // the word as written (escapes kept); empty without
  std::vector<std::string> readings;  // at least one once read
  bool operator==(const LexicalUnit&) const = default;
};

struct LexicalStream {
  std::vector<LexicalUnit> units;
  std::vector<std::string> blanks;  // blanks[i] before units[i], and one after the last
  bool operator==(const LexicalStream&) const = default;
};

LexicalStream ReadLexicalStream(std::string_view stream);
std::string WriteLexicalStream(const LexicalStream& stream);

// The lemma of a reading: what comes before its first tag, escapes kept
// ("get<vblex><inf># in" gives "get").
std::string_view LemmaOf(std::string_view reading);

// The first word of a reading: up to its first unescaped "+" (a joined word)
// or "#" (the fixed part of a multi-word).
std::string_view FirstWordOf(std::string_view reading);

// True when reading carries "<tag>" among the tags of its first word (before any
// "+" or "#").
bool HasTag(std::string_view reading, std::string_view tag);

// True when reading's first word starts with these tags in this order, as
// "<vblex><imp>" with tags {"vblex", "imp"}.
bool StartsWithTags(std::string_view reading, std::initializer_list<std::string_view> tags);

// reading with its first occurrence of "<from>" (first word only) turned into
// "<to>"; unchanged when it has none.
std::string ReplaceTag(std::string_view reading, std::string_view from, std::string_view to);

// True when the unit is sentence punctuation ("<sent>") or a comma-like mark ("<cm>").
bool IsPunctuation(const LexicalUnit& unit);

}  // namespace vokabino
