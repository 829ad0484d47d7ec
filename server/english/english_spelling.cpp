#include "server/english/english_spelling.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "server/lexicon/french_words.h"
#include "server/lexicon/repair_words.h"

namespace vokabino {
namespace {

struct Spelling {
  std::string_view spoken;
  std::string_view written;
};

// Whole words, lower case, apostrophes straight.
constexpr Spelling kInformal[] = {
    {"gonna", "going to"}, {"wanna", "want to"},   {"gotta", "got to"},   {"gimme", "give me"},
    {"lemme", "let me"},   {"dunno", "do not know"}, {"kinda", "kind of"}, {"sorta", "sort of"},
    {"outta", "out of"},   {"lotta", "lot of"},    {"y'all", "you all"},  {"c'mon", "come on"},
    {"cuz", "because"},    {"coz", "because"},     {"ya", "you"},         {"ain't", "is not"},
    {"whaddya", "what do you"}, {"gotcha", "got you"}, {"betcha", "bet you"}, {"tryna", "trying to"},
    {"ok", "okay"},        {"anymore", "any more"},
};

// Words that lost their front to an apostrophe ("'cause").
constexpr Spelling kClipped[] = {
    {"cause", "because"}, {"cos", "because"}, {"em", "them"}, {"til", "until"}, {"bout", "about"}};

constexpr Spelling kIrregularNegatives[] = {
    {"won't", "will not"}, {"can't", "cannot"}, {"shan't", "shall not"}};

// Past participles that make "'d" read "had".
bool LooksLikeParticiple(const Text& word) {
  static constexpr std::array<std::string_view, 14> kIrregular = {
      "been", "gone", "done", "seen", "known", "taken", "given", "made",
      "had",  "got",  "told", "left", "said",  "thought"};
  return word.ends_with("ed") ||
         std::find(kIrregular.begin(), kIrregular.end(), word) != kIrregular.end();
}

// The plain form of one contracted word, or the empty Text when it is none.
Text ExpandContraction(const Text& lower, const Text& nextLower) {
  for (const Spelling& s : kIrregularNegatives) {
    if (lower == s.spoken) return Text(s.written);
  }
  auto stem = [&](std::size_t suffix) { return lower.substr(0, lower.size() - suffix); };
  if (lower.size() > 3 && lower.ends_with("n't")) return stem(3) + " not";
  if (lower == "i'm") return "i am";
  // "'s" is "is" after the "-thing" pronouns, which own nothing ("Nothing's
  // wrong"); after other words it may be "has" or a possessive, left to the pivots.
  if (lower == "nothing's" || lower == "everything's" || lower == "something's" ||
      lower == "anything's")
    return stem(2) + " is";
  if (lower.size() > 3 && lower.ends_with("'re")) return stem(3) + " are";
  if (lower.size() > 3 && lower.ends_with("'ll")) return stem(3) + " will";
  if (lower.size() > 3 && lower.ends_with("'ve")) return stem(3) + " have";
  if (lower.size() > 2 && lower.ends_with("'d")) {
    const bool had = nextLower == "better" || LooksLikeParticiple(nextLower);
    return stem(2) + (had ? " had" : " would");
  }
  return {};
}

// Like WithCaseOf, but keeps "I" upper case wherever it lands ("I'm" -> "I am").
Text Restore(const Text& original, Text plain) {
  plain = WithCaseOf(original, std::move(plain));
  if (plain.starts_with("i ")) plain.front() = 'I';
  return plain;
}

}  // namespace

Text PlainEnglish(const Text& english, bool contractions) {
  // Typographic apostrophes and backquotes inside a word are the plain one.
  Text line = english;
  for (std::size_t i = 1; i + 1 < line.size(); ++i) {
    if (IsApostrophe(line[i]) && IsLetter(line[i - 1]) && IsLetter(line[i + 1])) line[i] = '\'';
  }
  const std::vector<WordSpan> words = FindWords(line);
  Text plain;
  std::size_t copied = 0;
  for (std::size_t w = 0; w < words.size(); ++w) {
    const WordSpan& span = words[w];
    const Text word = line.substr(span.start, span.length);
    const Text lower = LowerText(word);
    const Text nextLower =
        w + 1 < words.size() ? LowerText(line.substr(words[w + 1].start, words[w + 1].length)) : "";
    std::size_t start = span.start;
    std::size_t end = span.start + span.length;
    Text replacement;
    for (const Spelling& s : kInformal) {
      if (lower == s.spoken) replacement = Text(s.written);
    }
    const bool afterApostrophe =
        start > 0 && IsApostrophe(line[start - 1]) && (start == 1 || !IsLetter(line[start - 2]));
    if (afterApostrophe) {
      for (const Spelling& s : kClipped) {
        if (lower == s.spoken) {
          replacement = Text(s.written);
          --start;
        }
      }
    }
    // A dropped g: "nothin'", "goin'".
    if (replacement.empty() && lower.size() > 3 && lower.ends_with("in") && end < line.size() &&
        IsApostrophe(line[end]) && (end + 1 == line.size() || !IsLetter(line[end + 1]))) {
      replacement = lower + "g";
      ++end;
    }
    if (replacement.empty() && contractions) replacement = ExpandContraction(lower, nextLower);
    if (replacement.empty()) continue;
    plain.append(line, copied, start - copied);
    // "OK" inside a line is no name: a capital there would make it one.
    plain += lower == "ok" && w > 0 ? replacement : Restore(word, replacement);
    copied = end;
  }
  plain.append(line, copied, Text::npos);
  return plain;
}

Text SmallLetterForCommand(const Text& english) {
  if (!OpensWithImperative(english)) return english;
  Text out = english;
  const std::vector<WordSpan> words = FindWords(english);
  const std::size_t after = words.front().start + words.front().length;
  if (after < english.size() && english[after] == ',') return english;  // a vocative: "Tom, open it"
  out[words.front().start] = LowerLetter(out[words.front().start]);
  return out;
}

}  // namespace vokabino
