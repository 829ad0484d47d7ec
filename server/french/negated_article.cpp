#include "server/french/negated_article.h"

#include <string>
#include <string_view>
#include <vector>

#include "server/french/french_unit_words.h"

namespace vokabino {
namespace {

bool IsNegationAfterVerb(std::string_view r) {
  return IsAdverbReading(r) && IsOneOf({"pas", "jamais", "plus"}, LowerLemma(r));
}

bool IsIndefiniteArticle(std::string_view r) {
  return StartsWithTags(r, {"det", "ind"}) && LowerLemma(r) == "un";
}

bool IsEtre(std::string_view r) { return IsVerbReading(r) && LowerLemma(r) == "être"; }

// A participle or an infinitive: the verb of "n'ai pas acheté", "ne peux pas voir".
bool IsNonFiniteVerb(std::string_view r) {
  return IsVerbReading(r) && (HasTag(r, "pp") || HasTag(r, "inf"));
}

// The sentence of units[at] asks: the next sentence mark is "?". A negative
// question is mostly an offer or a reproach, which keeps its article ("Tu ne
// devrais pas faire une pause ?").
bool InAQuestion(const std::vector<LexicalUnit>& units, std::size_t at) {
  for (std::size_t k = at; k < units.size(); ++k) {
    const std::string& r = FirstReadingOf(units[k]);
    if (HasTag(r, "sent")) return LemmaOf(r) == "?";
  }
  return false;
}

}  // namespace

int DeAfterNegation(LexicalStream& french) {
  auto& units = french.units;
  int changed = 0;
  bool ne = false;
  bool etre = false;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const std::string& r = FirstReadingOf(units[i]);
    if (IsPunctuation(units[i]) || StartsWithTags(r, {"cnjcoo"}) || StartsWithTags(r, {"cnjsub"})) {
      ne = etre = false;  // a new clause
      continue;
    }
    if (IsNe(r)) ne = true;
    if (IsEtre(r)) etre = true;
    if (!ne || etre || !IsNegationAfterVerb(r)) continue;
    std::size_t next = i + 1;
    while (next < units.size() && IsAdverbReading(FirstReadingOf(units[next]))) ++next;
    if (next < units.size() && IsNonFiniteVerb(FirstReadingOf(units[next]))) {
      if (IsEtre(FirstReadingOf(units[next]))) continue;  // "n'a pas été un problème"
      ++next;
    }
    while (next < units.size() && IsAdverbReading(FirstReadingOf(units[next]))) ++next;
    if (next == units.size() || !IsIndefiniteArticle(FirstReadingOf(units[next])) ||
        InAQuestion(units, next))
      continue;
    units[next].readings = {WithCapital("de", StartsWithCapital(FirstReadingOf(units[next]))) + "<pr>"};
    units[next].hasSurface = false;
    ++changed;
  }
  return changed;
}

}  // namespace vokabino
