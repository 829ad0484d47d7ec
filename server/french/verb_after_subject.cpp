#include "server/french/verb_after_subject.h"

#include "server/french/french_unit_words.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace vokabino {
namespace {

// A reading of a subject pronoun with no verb joined to it ("we" but not "we're").
bool IsBareSubject(std::string_view r) {
  return IsEnglishSubjectPronoun(r) && FirstWordOf(r).size() == r.size();
}

bool IsAdverbOnly(const LexicalUnit& unit) {
  return !unit.readings.empty() &&
         std::all_of(unit.readings.begin(), unit.readings.end(), [](const std::string& r) {
           return StartsWithTags(r, {"adv"}) || StartsWithTags(r, {"preadv"});
         });
}

// An adverb English puts between a subject and its verb that is also another
// word ("still": an adjective; "just": an adjective; "even": an adjective).
bool IsAdverbBeforeVerb(const LexicalUnit& unit) {
  static constexpr std::string_view kAdverbs[] = {"still", "just", "only", "even", "ever", "really", "also"};
  return std::any_of(unit.readings.begin(), unit.readings.end(), [](const std::string& r) {
    return StartsWithTags(r, {"adv"}) && IsOneOf(kAdverbs, LowerLemma(r));
  });
}

bool OpensSubjectClause(const std::vector<LexicalUnit>& units, std::size_t at) {
  if (at == 0) return true;
  const LexicalUnit& before = units[at - 1];
  if (before.readings.empty() || IsPunctuation(before)) return true;
  return std::any_of(before.readings.begin(), before.readings.end(), [](const std::string& r) {
    return StartsWithTags(r, {"vbdo"}) || StartsWithTags(r, {"cnjsub"}) ||
           StartsWithTags(r, {"cnjcoo"}) || StartsWithTags(r, {"cnjadv"});
  });
}

// Whether units[at] is a subject pronoun whose next word must be its verb.
bool IsSubjectHere(const std::vector<LexicalUnit>& units, std::size_t at) {
  const auto& readings = units[at].readings;
  if (readings.empty()) return false;
  if (std::all_of(readings.begin(), readings.end(), [](const std::string& r) {
        return IsBareSubject(r) || StartsWithTags(r, {"num"});  // eng-spa also reads "I" as a numeral
      }))
    return std::any_of(readings.begin(), readings.end(), [](const std::string& r) { return IsBareSubject(r); });
  // "you", "it": a subject or an object; a subject where a clause opens.
  const bool subjectOrObject =
      std::any_of(readings.begin(), readings.end(), [](const std::string& r) { return IsBareSubject(r); }) &&
      std::all_of(readings.begin(), readings.end(), [](const std::string& r) {
        return IsBareSubject(r) || StartsWithTags(r, {"prn", "obj"});
      });
  return subjectOrObject && OpensSubjectClause(units, at);
}

}  // namespace

int VerbAfterSubjectPronoun(LexicalStream& english) {
  auto& units = english.units;
  int narrowed = 0;
  for (std::size_t i = 0; i + 1 < units.size(); ++i) {
    if (!IsSubjectHere(units, i)) continue;
    std::size_t next = i + 1;
    while (next < units.size() && (IsAdverbOnly(units[next]) || IsAdverbBeforeVerb(units[next]))) ++next;
    if (next >= units.size() || IsPunctuation(units[next])) continue;
    auto& readings = units[next].readings;
    std::vector<std::string> verbs;
    for (const std::string& r : readings)
      if (IsVerbOrAuxiliary(r) && !HasTag(r, "imp")) verbs.push_back(r);
    if (verbs.empty()) continue;
    // The words passed over are adverbs, now that a verb follows them ("I still love you").
    for (std::size_t between = i + 1; between < next; ++between) {
      auto& adverbReadings = units[between].readings;
      if (IsAdverbOnly(units[between])) continue;
      std::erase_if(adverbReadings, [](const std::string& r) { return !StartsWithTags(r, {"adv"}); });
      ++narrowed;
    }
    if (verbs.size() == readings.size()) continue;
    readings = std::move(verbs);
    ++narrowed;
  }
  return narrowed;
}

}  // namespace vokabino
