#include "server/french/progressive_units.h"

#include "server/french/french_unit_words.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/english/english_words.h"

namespace vokabino {
namespace {

// The n-th tag of a reading's first word without its brackets ("vbser" is tag 0
// of "être<vbser><pri><p3><pl>", "pri" tag 1); empty when it has fewer.
std::string_view TagAt(std::string_view reading, std::size_t n) {
  const std::string_view word = FirstWordOf(reading);
  std::size_t at = LemmaOf(word).size();
  for (std::size_t i = 0; at < word.size() && word[at] == '<'; ++i) {
    const std::size_t close = word.find('>', at);
    if (close == std::string_view::npos) return {};
    if (i == n) return word.substr(at + 1, close - at - 1);
    at = close + 1;
  }
  return {};
}

// ---- English ----

bool IsBeReading(std::string_view reading) {
  // "be<vbser><pres>", or joined after a pronoun: "prpers<prn>...+be<vbser><pres><p3><sg>".
  if (StartsWithTags(reading, {"vbser"}) && LowerWord(LemmaOf(reading)) == "be") return true;
  const std::size_t joined = reading.find("+be<vbser>");
  return joined != std::string_view::npos;
}

bool IsVerbCategory(std::string_view reading) {
  return StartsWithTags(reading, {"vblex"}) || StartsWithTags(reading, {"vbser"}) ||
         StartsWithTags(reading, {"vbhaver"}) || StartsWithTags(reading, {"vbdo"}) ||
         StartsWithTags(reading, {"vbmod"});
}

bool IsGerund(std::string_view reading) { return IsVerbCategory(reading) && HasTag(reading, "ger"); }

// "waiting" may also be read as an adverb: the gerund comes first.
bool HasGerund(const LexicalUnit& unit) {
  return std::any_of(unit.readings.begin(), unit.readings.end(),
                     [](const std::string& r) { return IsGerund(r); });
}

// A reading that makes the "-ing" word a thing rather than an action.
bool IsNounReading(std::string_view reading) {
  return StartsWithTags(reading, {"n"}) || (IsVerbCategory(reading) && HasTag(reading, "subs"));
}

// A personal pronoun the analyser reads as subject or object ("you", "it").
bool IsSubjectOrObject(const LexicalUnit& unit) {
  const auto has = [&](std::string_view tag) {
    return std::any_of(unit.readings.begin(), unit.readings.end(), [&](const std::string& r) {
      return StartsWithTags(r, {"prn", tag});
    });
  };
  return has("subj") && has("obj");
}

bool CanBeSubject(const LexicalUnit& unit) {
  return std::any_of(unit.readings.begin(), unit.readings.end(),
                     [](const std::string& r) { return IsEnglishSubjectPronoun(r); });
}

// "not", "always", "still" (which may also be an adjective).
bool CanBeAdverb(const LexicalUnit& unit) {
  return std::any_of(unit.readings.begin(), unit.readings.end(),
                     [](const std::string& r) { return StartsWithTags(r, {"adv"}); });
}

// A word after the "-ing" form that it could act on: "boring me", "annoying
// the neighbours".
bool TakesAnObject(const LexicalUnit& unit) {
  return std::any_of(unit.readings.begin(), unit.readings.end(), [](const std::string& r) {
    return StartsWithTags(r, {"prn"}) || StartsWithTags(r, {"det"}) || StartsWithTags(r, {"n"}) ||
           StartsWithTags(r, {"np"});
  });
}

// "was", "were", or "been" after "had" (adverbs between): a progressive in the past.
bool IsPastBe(const std::vector<LexicalUnit>& units, std::size_t be) {
  const std::string& reading = units[be].readings.front();
  if (HasTag(reading, "past") || reading.find("+be<vbser><past>") != std::string::npos) return true;
  if (!HasTag(reading, "pp")) return false;
  std::size_t k = be;
  while (k > 0 && CanBeAdverb(units[k - 1])) --k;
  if (k == 0) return false;
  return std::any_of(units[k - 1].readings.begin(), units[k - 1].readings.end(), [](const std::string& r) {
    return (StartsWithTags(r, {"vbhaver", "past"})) ||
           r.find("+have<vbhaver><past>") != std::string::npos;
  });
}

template <typename Keep>
void KeepReadings(LexicalUnit& unit, Keep keep) {
  std::vector<std::string> kept;
  for (const std::string& r : unit.readings)
    if (keep(r)) kept.push_back(r);
  if (!kept.empty()) unit.readings = std::move(kept);
}

// ---- French ----

bool IsEtre(std::string_view reading) {
  const std::string_view lemma = LemmaOf(reading);
  // The lexical streams are UTF-8: "être", "Être".
  return (lemma == "\xC3\xAAtre" || lemma == "\xC3\x8Atre") &&
         (StartsWithTags(reading, {"vbser"}) || StartsWithTags(reading, {"vblex"}));
}

bool IsAvoir(std::string_view reading) {
  return StartsWithTags(reading, {"vbhaver"}) && LowerWord(LemmaOf(reading)) == "avoir";
}

// An adverb that may stand between "être" and "en train de" ("pas", "toujours",
// "encore"), not a question word and not the "ne" of a negation, which keeps its
// place before the verb.
bool IsPlainAdverb(std::string_view reading) {
  return StartsWithTags(reading, {"adv"}) && !HasTag(reading, "itg") && !IsNe(reading);
}


bool IsSubject(std::string_view reading) {
  return StartsWithTags(reading, {"prn", "tn"}) || StartsWithTags(reading, {"n"}) ||
         StartsWithTags(reading, {"np"});
}

// The tense, person and number tags the verb takes from the auxiliary whose
// tense it inherits; none when the auxiliary is in no tense that maps. The
// French past simple of a progressive becomes the imparfait, as "was -ing" is.
std::optional<std::string> InheritedTags(std::string_view auxiliary, bool infinitiveAllowed) {
  const std::string_view tense = TagAt(auxiliary, 1);
  static constexpr std::array<std::string_view, 6> kFinite = {"pri", "pii", "fti",
                                                              "cni", "prs", "pis"};
  const std::string_view word = FirstWordOf(auxiliary);
  const std::size_t tenseAt = word.find('<', LemmaOf(word).size() + 1);
  if (tense == "inf" && infinitiveAllowed) return std::string("<inf>");
  if (tense == "ifi") return "<pii>" + std::string(word.substr(tenseAt + 5));
  if (std::find(kFinite.begin(), kFinite.end(), tense) == kFinite.end()) return std::nullopt;
  return std::string(word.substr(tenseAt));
}

// The verb's reading with the inherited tags in place of its own, keeping its
// joined words and the fixed part of a multi-word ("faire<vblex><inf># attention").
std::string VerbWithTags(std::string_view reading, const std::string& tags) {
  return std::string(LemmaOf(reading)) + "<" + std::string(TagAt(reading, 0)) + ">" + tags +
         std::string(reading.substr(FirstWordOf(reading).size()));
}

bool IsWhiteSpace(std::string_view blank) {
  return std::all_of(blank.begin(), blank.end(),
                     [](char c) { return c == ' ' || c == '\t' || c == '\n'; });
}

// A common noun in the plural with no determiner before it.
bool IsBarePluralNoun(const LexicalUnit& unit) {
  const std::string* reading = FirstReading(unit);
  return reading != nullptr && StartsWithTags(*reading, {"n"}) && HasTag(*reading, "pl");
}

bool IsNegation(std::string_view reading) {
  const std::string lemma = LowerWord(LemmaOf(reading));
  return StartsWithTags(reading, {"adv"}) &&
         (lemma == "pas" || lemma == "jamais" || lemma == "plus" || lemma == "gu\xC3\xA8re");
}

// "Être" (UTF-8) as well as the plain capitals.
bool StartsWithCapitalOrE(std::string_view reading) {
  return (!reading.empty() && std::isupper(static_cast<unsigned char>(reading[0]))) ||
         reading.starts_with("\xC3\x8A");
}

// Where one progressive lies in the units, and what it becomes.
struct Progressive {
  std::size_t from = 0;  // first unit replaced (the auxiliary, or an adverb before it)
  std::size_t to = 0;    // one past the verb
  std::vector<std::size_t> pronouns;  // before the verb, in order
  std::size_t verb = 0;
  std::vector<std::size_t> adverbs;  // after the verb, in order
  std::string tags;                  // the verb's new tense, person and number
  bool capital = false;              // the line opened with a capital now dropped
};

std::optional<Progressive> ProgressiveAt(const std::vector<LexicalUnit>& units, std::size_t etre,
                                         bool pastInEnglish) {
  const auto reading = [&](std::size_t i) -> std::string_view {
    const std::string* r = i < units.size() ? FirstReading(units[i]) : nullptr;
    return r == nullptr ? std::string_view() : std::string_view(*r);
  };
  Progressive p;
  std::vector<std::size_t> before;  // adverbs before "être" (and "été") that follow the verb
  p.from = etre;
  std::optional<std::string> tags;
  if (TagAt(reading(etre), 1) == "pp") {
    std::size_t k = etre;
    while (k > 0 && IsPlainAdverb(reading(k - 1))) --k;
    if (k == 0 || !IsAvoir(reading(k - 1))) return std::nullopt;
    for (std::size_t a = k; a < etre; ++a) before.push_back(a);
    p.from = k - 1;
    tags = InheritedTags(reading(p.from), false);
    if (tags && pastInEnglish && tags->starts_with("<pri>")) tags = "<pii>" + tags->substr(5);
  } else {
    tags = InheritedTags(reading(etre), true);
    // "il toujours est en train de": an adverb between subject and auxiliary.
    if (etre >= 2 && IsPlainAdverb(reading(etre - 1)) && IsSubject(reading(etre - 2))) {
      before.push_back(etre - 1);
      p.from = etre - 1;
    }
  }
  if (!tags) return std::nullopt;
  p.tags = *tags;
  std::size_t j = etre + 1;
  std::vector<std::size_t> after;
  while (IsPlainAdverb(reading(j)) && after.size() < 3) after.push_back(j++);
  const std::string marker = LowerWord(LemmaOf(reading(j)));
  std::string_view wanted = "inf";
  if (marker == "en train de" && StartsWithTags(reading(j), {"pr"})) {
    ++j;
  } else if (marker == "en" && StartsWithTags(reading(j), {"pr"}) &&
             LemmaOf(reading(j + 1)) == "train" && StartsWithTags(reading(j + 1), {"n"}) &&
             LemmaOf(reading(j + 2)) == "de" && StartsWithTags(reading(j + 2), {"pr"})) {
    j += 3;
  } else if (marker == "en" && StartsWithTags(reading(j), {"pr"})) {
    ++j;
    wanted = "ger";
  }
  while (IsObjectPronounReading(reading(j))) p.pronouns.push_back(j++);
  const std::string_view verb = reading(j);
  if (!(StartsWithTags(verb, {"vblex"}) || StartsWithTags(verb, {"vbhaver"})) ||
      TagAt(verb, 1) != wanted || IsEtre(verb))
    return std::nullopt;
  p.verb = j;
  p.to = j + 1;
  p.adverbs = before;
  p.adverbs.insert(p.adverbs.end(), after.begin(), after.end());
  p.capital = StartsWithCapitalOrE(reading(p.from)) &&
              (p.pronouns.empty() ? !StartsWithCapitalOrE(verb) : !StartsWithCapitalOrE(reading(p.pronouns[0])));
  return p;
}

}  // namespace

EnglishProgressive KeepProgressiveVerbReadings(LexicalStream& english) {
  EnglishProgressive found;
  auto& units = english.units;
  for (std::size_t i = 0; i < units.size(); ++i) {
    LexicalUnit& be = units[i];
    if (!std::any_of(be.readings.begin(), be.readings.end(),
                     [](const std::string& r) { return IsBeReading(r); }))
      continue;
    std::size_t j = i + 1;
    // "were you doing": the pivots read the pronoun there better left to them.
    std::optional<std::size_t> inverted;
    while (j < units.size() && j - i <= 3 && !HasGerund(units[j])) {
      if (CanBeAdverb(units[j])) {
        ++j;
      } else if (!inverted && CanBeSubject(units[j])) {
        inverted = j++;
      } else {
        break;
      }
    }
    if (j >= units.size()) continue;
    LexicalUnit& ing = units[j];
    if (!HasGerund(ing)) continue;
    const bool objectFollows = j + 1 < units.size() && TakesAnObject(units[j + 1]);
    const bool feeling = std::any_of(ing.readings.begin(), ing.readings.end(), [](const std::string& r) {
      return IsGerund(r) && IsFeelingVerb(std::string(LemmaOf(r)));
    });
    const bool hasAdjective = std::any_of(ing.readings.begin(), ing.readings.end(),
                                          [](const std::string& r) { return StartsWithTags(r, {"adj"}); });
    KeepReadings(be, [](const std::string& r) { return IsBeReading(r); });
    if (feeling && !objectFollows) {
      if (hasAdjective) KeepReadings(ing, [](const std::string& r) { return StartsWithTags(r, {"adj"}); });
      i = j;
      continue;
    }
    KeepReadings(ing, [](const std::string& r) { return !IsNounReading(r); });
    if (!inverted && i > 0 && IsSubjectOrObject(units[i - 1])) {
      KeepReadings(units[i - 1], [](const std::string& r) { return IsEnglishSubjectPronoun(r); });
    }
    found.found = true;
    found.past = found.past || IsPastBe(units, i);
    i = j;
  }
  return found;
}

void SimpleTenseForProgressive(LexicalStream& french, const EnglishProgressive& english) {
  if (!english.found) return;
  auto& units = french.units;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const std::string* r = FirstReading(units[i]);
    if (r == nullptr || !IsEtre(*r)) continue;
    const std::optional<Progressive> found = ProgressiveAt(units, i, english.past);
    if (!found) continue;
    const Progressive& p = *found;
    // Only plain spaces inside: anything else (formatting) has no place to go.
    bool plain = true;
    for (std::size_t b = p.from + 1; b <= p.verb; ++b) plain = plain && IsWhiteSpace(french.blanks[b]);
    if (!plain) continue;
    std::vector<LexicalUnit> replaced;
    for (std::size_t k : p.pronouns) replaced.push_back(units[k]);
    LexicalUnit verb = units[p.verb];
    verb.readings = {VerbWithTags(verb.readings.front(), p.tags)};
    replaced.push_back(std::move(verb));
    for (std::size_t k : p.adverbs) replaced.push_back(units[k]);
    if (p.to < units.size() && IsBarePluralNoun(units[p.to]) && IsWhiteSpace(french.blanks[p.to])) {
      // The pivots give "en train de dire mensonges" no article, as English
      // "telling lies" has none; a finite verb's object takes "des", or "de"
      // after a negation ("ne porte pas de chaussettes").
      const bool negated = std::any_of(p.adverbs.begin(), p.adverbs.end(), [&](std::size_t k) {
        return IsNegation(units[k].readings.front());
      });
      replaced.push_back(LexicalUnit{false, {}, {"de<pr>"}});
      if (!negated) replaced.push_back(LexicalUnit{false, {}, {"le<det><def><mf><pl>"}});
    }
    if (p.capital) {
      std::string& first = replaced.front().readings.front();
      first[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(first[0])));
    }
    const std::size_t count = replaced.size();
    units.erase(units.begin() + static_cast<std::ptrdiff_t>(p.from),
                units.begin() + static_cast<std::ptrdiff_t>(p.to));
    units.insert(units.begin() + static_cast<std::ptrdiff_t>(p.from),
                 std::make_move_iterator(replaced.begin()), std::make_move_iterator(replaced.end()));
    // blanks[p.from] (before the first) and blanks[p.to] (after the verb) stay.
    french.blanks.erase(french.blanks.begin() + static_cast<std::ptrdiff_t>(p.from + 1),
                        french.blanks.begin() + static_cast<std::ptrdiff_t>(p.to));
    french.blanks.insert(french.blanks.begin() + static_cast<std::ptrdiff_t>(p.from + 1), count - 1,
                         std::string(" "));
    i = p.from + count - 1;
  }
}

}  // namespace vokabino
