/*
 * Maps an English word left untranslated to a headword in the English-French dictionary, and
 * builds French noun and verb forms from spelling rules. EnglishHeadwordOf tries the word as
 * written, then each ending in a fixed order. For each ending it takes the first stem from
 * StemsBefore that the dictionary has. The French builders spell a candidate plural, participle or
 * "-er" conjugation. Where the judge has a knowsWord callback, they keep a form only if the
 * lexicon knows it; without that callback, built forms are taken unchecked.
 */
#include "server/text_repairs/leftover_forms.h"

#include <string_view>

namespace vokabino {
namespace {

bool IsVowelLetter(char c) { return Text("aeiouy").find(c) != Text::npos; }
// Only ASCII "a" to "z" count, so an accented letter is neither vowel nor consonant here.
bool IsConsonantLetter(char c) { return c >= 'a' && c <= 'z' && !IsVowelLetter(c); }

const std::vector<Text>* Find(const EnglishFrenchDictionary& dictionary, const Text& word) {
  const auto found = dictionary.renderings.find(word);
  // A headword with an empty list counts as absent, so callers may take front() of any list
  // returned.
  return found == dictionary.renderings.end() || found->second.empty() ? nullptr : &found->second;
}

// The stems an ending may have been cut from, likeliest first.
std::vector<Text> StemsBefore(const Text& lower, std::string_view suffix) {
  std::vector<Text> stems;
  const Text stem = lower.substr(0, lower.size() - suffix.size());
  if (stem.size() < 2) return stems;
  const std::size_t n = stem.size();
  if (suffix == "s") {
    stems.push_back(stem);
    return stems;
  }
  if (suffix == "es") {
    // "watches", "boxes", "tomatoes": "-es" only after a hissing sound or "o";
    // "tries" -> "try".
    if (stem.back() == 'i') stems.push_back(stem.substr(0, n - 1) + "y");
    if (stem.ends_with("ch") || stem.ends_with("sh") || stem.back() == 's' || stem.back() == 'x' ||
        stem.back() == 'z' || stem.back() == 'o')
      stems.push_back(stem);
    return stems;
  }
  // "-ed" and "-ing".
  if (suffix == "ed" && stem.back() == 'i') stems.push_back(stem.substr(0, n - 1) + "y");
  if (suffix == "ed" && stem.ends_with("ck")) stems.push_back(stem.substr(0, n - 1));  // "panicked"
  // Tried before the "e" and plain stems, so "running" (stem "runn") yields "run" first, then
  // "runne" and "runn".
  if (n >= 3 && stem[n - 1] == stem[n - 2] && IsConsonantLetter(stem.back()))
    stems.push_back(stem.substr(0, n - 1));  // "mugged", "running"
  // "lying": stem "ly" gives "lie" ahead of "lye" and "ly".
  if (suffix == "ing" && stem.back() == 'y' && n == 2) stems.push_back(stem.substr(0, 1) + "ie");  // "lying"
  stems.push_back(stem + "e");
  stems.push_back(stem);
  if (suffix == "ed" && stem.back() == 'e') stems.push_back(stem.substr(0, n - 1));  // "agreed"
  return stems;
}

Text StemOfInfinitive(const Text& infinitive, std::string_view ending) {
  return infinitive.substr(0, infinitive.size() - ending.size());
}

bool IsSingleWord(const Text& word) {
  return !word.empty() && word.find(' ') == Text::npos && word.find('\'') == Text::npos;
}

Text PluralOfWord(const Text& word, const FrenchJudge& judge) {
  if (word.empty()) return word;
  const char last = word.back();
  // Words already ending in "s", "x" or "z" keep their form ("nez", "prix").
  if (last == 's' || last == 'x' || last == 'z') return word;
  // With no knowsWord callback every candidate counts as known, so "festival" gives "festivaux".
  // With the callback, an unknown "-aux" form falls back to "festivals".
  const auto known = [&](const Text& form) { return !judge.knowsWord || judge.knowsWord(form); };
  std::vector<Text> tries;
  if (word.ends_with("au") || word.ends_with("eu")) tries.push_back(word + "x");
  if (word.ends_with("al")) tries.push_back(word.substr(0, word.size() - 2) + "aux");
  for (const Text& form : tries) {
    if (known(form)) return form;
  }
  return word + "s";
}

}  // namespace

EnglishHeadword EnglishHeadwordOf(const Text& lower, const EnglishFrenchDictionary& dictionary) {
  EnglishHeadword found;
  if (const auto* renderings = Find(dictionary, lower)) {
    found.headword = lower;
    found.renderings = renderings;
    return found;
  }
  struct Ending {
    std::string_view suffix;
    EnglishEnding ending;
  };
  // "es" comes before "s": "boxes" reaches "box" through the "es" rules, while "eludes" gets no
  // "es" stem and falls through to "s", giving "elude".
  static constexpr Ending kEndings[] = {{"es", EnglishEnding::S},
                                        {"s", EnglishEnding::S},
                                        {"ed", EnglishEnding::Past},
                                        {"ing", EnglishEnding::Ing}};
  for (const Ending& ending : kEndings) {
    // At least two letters must remain before the ending, so "bed" or "is" is never cut.
    if (lower.size() < ending.suffix.size() + 2 || !lower.ends_with(ending.suffix)) continue;
    if (ending.suffix == "s" && lower.ends_with("ss")) continue;  // "glass", "loss"
    for (const Text& stem : StemsBefore(lower, ending.suffix)) {
      if (const auto* renderings = Find(dictionary, stem)) {
        found.headword = stem;
        found.ending = ending.ending;
        found.renderings = renderings;
        return found;
      }
    }
  }
  return found;
}

bool LooksLikeFrenchInfinitive(const Text& word, const FrenchJudge& judge) {
  if (!IsSingleWord(word) || word.size() < 4) return false;
  // "-re" only where verbs end so ("vendre", "battre", "dire", "conduire"), not
  // "maigre", "libre", "propre".
  const bool reVerb = word.ends_with("dre") || word.ends_with("tre") || word.ends_with("ire");
  if (!(word.ends_with("er") || word.ends_with("ir") || word.ends_with("oir") || reVerb)) return false;
  // With no genderOf callback the ending alone decides; otherwise any word the lexicon gives a
  // gender is taken as a noun and refused.
  return !judge.genderOf || judge.genderOf(word) == FrenchGender::Unknown;
}

Text FrenchPluralOf(const Text& noun, const FrenchJudge& judge) {
  // Words before the first preposition take the plural ("pommes de terre",
  // "bains moussants"); the complement after it does not.
  Text plural;
  bool complement = false;
  std::size_t start = 0;
  // One pass per blank-separated piece. start can reach noun.size(), so a trailing blank yields an
  // empty last word, which stays empty and keeps the blank.
  while (start <= noun.size()) {
    std::size_t end = noun.find(' ', start);
    if (end == Text::npos) end = noun.size();
    const Text word = noun.substr(start, end - start);
    // Once set, the flag stays set, and the preposition itself is copied as is: "pomme de terre"
    // gives "pommes", then "de" and "terre" unchanged.
    if (word == "de" || word == "d'" || word == "\xE0" || word == "en" || word == "pour" ||
        word.starts_with("d'"))
      complement = true;
    // A blank goes before every word but the first, so doubled blanks survive as empty words.
    if (!plural.empty() || start > 0) plural += ' ';
    plural += complement ? word : PluralOfWord(word, judge);
    start = end + 1;
  }
  return plural;
}

Text FrenchParticipleOf(const Text& infinitive, const FrenchJudge& judge) {
  if (!IsSingleWord(infinitive)) return {};
  Text form;
  if (infinitive.ends_with("er")) form = StemOfInfinitive(infinitive, "er") + "\xE9";
  else if (infinitive.ends_with("ir")) form = StemOfInfinitive(infinitive, "ir") + "i";
  else if (infinitive.ends_with("re")) form = StemOfInfinitive(infinitive, "re") + "u";
  else return {};
  // An irregular verb whose built form the lexicon lacks ("mettre" -> "mettu") gives empty; with
  // no callback the built form is returned unchecked.
  if (judge.knowsWord && !judge.knowsWord(form)) return {};
  return form;
}

Text FrenchErVerbForm(const Text& infinitive, int person, bool plural, bool imperfect,
                      const FrenchJudge& judge) {
  if (!IsSingleWord(infinitive) || !infinitive.ends_with("er") || infinitive.size() < 4 ||
      person < 1 || person > 3)
    return {};
  static constexpr std::string_view kPresent[2][3] = {{"e", "es", "e"}, {"ons", "ez", "ent"}};
  static constexpr std::string_view kImperfect[2][3] = {{"ais", "ais", "ait"},
                                                        {"ions", "iez", "aient"}};
  // The row is chosen by number and the column by person: "manger", person 1, plural, present
  // picks "ons".
  const std::string_view ending = (imperfect ? kImperfect : kPresent)[plural ? 1 : 0][person - 1];
  Text stem = StemOfInfinitive(infinitive, "er");
  // "mangeons", "commençait": the stem keeps its soft sound before "a" and "o".
  if (ending.front() == 'a' || ending.front() == 'o') {
    // "manger" with "ons" becomes "mangeons"; "ions" starts with "i", so "mangions" keeps the bare
    // stem.
    if (stem.ends_with("g")) stem += 'e';
    else if (stem.ends_with("c")) stem.back() = '\xE7';
  }
  Text form = stem + Text(ending);
  if (judge.knowsWord && !judge.knowsWord(form)) return {};
  return form;
}

}  // namespace vokabino
