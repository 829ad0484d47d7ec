#include "server/french/clause_conjunctions.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/french/french_unit_words.h"

namespace vokabino {
namespace {

constexpr std::string_view kClauseConjunctions[] = {"before", "after", "until", "till", "since"};

bool IsClauseConjunction(std::string_view r) {
  return StartsWithTags(r, {"cnjadv"}) && IsOneOf(kClauseConjunctions, LowerWord(LemmaOf(r)));
}

bool IsFiniteVerb(std::string_view r) {
  return IsVerbReading(r) && (HasTag(r, "pres") || HasTag(r, "pri") || HasTag(r, "past"));
}

// A word that could stand after an object pronoun rather than be its verb.
bool IsWordAfterObject(std::string_view r) {
  return StartsWithTags(r, {"adj"}) || StartsWithTags(r, {"det"}) || StartsWithTags(r, {"adv"}) ||
         StartsWithTags(r, {"preadv"}) || StartsWithTags(r, {"pr"}) || StartsWithTags(r, {"prn"}) ||
         StartsWithTags(r, {"cnjcoo"}) || StartsWithTags(r, {"cnjsub"});
}

// The subject of a clause: "I", "he", "she", "we", "they" (their units have no
// object reading); "you" and "it" only with a verb that can be in a tense after
// them ("before you leave", "after it rains"), which no reading makes an
// adjective, adverb, determiner, preposition or pronoun.
bool StartsClause(const std::vector<LexicalUnit>& units, std::size_t at) {
  if (at >= units.size() || !AnyReading(units[at], IsEnglishSubjectPronoun)) return false;
  if (AllReadings(units[at], IsEnglishSubjectPronoun)) return true;
  return at + 1 < units.size() && AnyReading(units[at + 1], IsFiniteVerb) &&
         !AnyReading(units[at + 1], IsWordAfterObject);
}

bool IsClauseEnd(const LexicalUnit& unit) { return IsPunctuation(unit); }

}  // namespace

int ConjunctionsBeforeClauses(LexicalStream& english) {
  auto& units = english.units;
  int narrowed = 0;
  for (std::size_t i = 0; i + 1 < units.size(); ++i) {
    if (!AnyReading(units[i], IsClauseConjunction) || !StartsClause(units, i + 1)) continue;
    std::vector<std::string> kept;
    for (const std::string& r : units[i].readings)
      if (IsClauseConjunction(r)) kept.push_back(r);
    units[i].readings = std::move(kept);
    ++narrowed;
  }
  return narrowed;
}

int AdverbForClauseEndingConjunction(LexicalStream& french) {
  auto& units = french.units;
  int made = 0;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const std::string& r = FirstReadingOf(units[i]);
    if (!StartsWithTags(r, {"cnjadv"}) && !StartsWithTags(r, {"cnjsub"})) continue;
    const std::string lemma(LemmaOf(r));
    const std::string lower = LowerWord(lemma);
    if (lower != "avant que" && lower != "après que") continue;
    if (i + 1 < units.size() && !IsClauseEnd(units[i + 1])) continue;
    units[i].readings = {lemma.substr(0, lemma.size() - 4) + "<adv>"};
    ++made;
  }
  return made;
}

bool SaysUnless(const LexicalStream& english) {
  for (const LexicalUnit& unit : english.units)
    for (const std::string& r : unit.readings)
      if (LowerLemma(r) == "unless") return true;
  return false;
}

int AMoinsQueForUnless(LexicalStream& french, bool unless) {
  if (!unless) return 0;
  static constexpr std::string_view kGivenForUnless[] = {"sauf que", "sauf si", "excepté que", "excepté si"};
  int made = 0;
  for (LexicalUnit& unit : french.units) {
    const std::string& r = FirstReadingOf(unit);
    if (!StartsWithTags(r, {"cnjadv"}) && !StartsWithTags(r, {"cnjsub"})) continue;
    if (!IsOneOf(kGivenForUnless, LowerLemma(r))) continue;
    unit.readings = {(StartsWithCapital(r) ? "À" : "à") + std::string(" moins que<cnjadv>")};
    unit.hasSurface = false;
    ++made;
  }
  return made;
}

}  // namespace vokabino
