/*
 * Turns "votre" into "ton" on a line spoken to one person. A first pass over every unit's first
 * reading settles the form of address, and a second rewrites each "votre" that has a noun after
 * it, in that noun's gender and number. A second person plural unit anywhere, or no second person
 * singular one, leaves the line unchanged.
 */
#include "server/french/address_possessives.h"

#include <string>
#include <string_view>

#include "server/french/french_unit_words.h"

namespace vokabino {
namespace {

bool IsSecondPerson(std::string_view r, std::string_view number) {
  const bool person = StartsWithTags(r, {"prn"}) || IsVerbReading(r);
  return person && HasTag(r, "p2") && HasTag(r, number);
}

bool IsVotre(std::string_view r) { return StartsWithTags(r, {"det", "pos"}) && LowerLemma(r) == "votre"; }

}  // namespace

int PossessivesOfTheFormOfAddress(LexicalStream& french) {
  auto& units = french.units;
  bool informal = false;
  for (const LexicalUnit& unit : units) {
    const std::string& r = FirstReadingOf(unit);
    if (IsSecondPerson(r, "pl")) return 0;
    informal = informal || IsSecondPerson(r, "sg");
  }
  if (!informal) return 0;
  int made = 0;
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (!IsVotre(FirstReadingOf(units[i]))) continue;
    const std::string r = FirstReadingOf(units[i]);  // its unit is rewritten below
    std::size_t noun = i + 1;
    while (noun < units.size() && IsAdjectiveReading(FirstReadingOf(units[noun]))) ++noun;
    if (noun == units.size() || !IsNounTagged(FirstReadingOf(units[noun]))) continue;
    const std::string& nounReading = FirstReadingOf(units[noun]);
    std::string tags;
    if (HasTag(r, "pl")) {
      tags = "<det><pos><mf><pl>";
    } else {
      // The word right after "votre" decides "ta" or "ton".
      const bool feminine = HasTag(nounReading, "f") && !StartsWithVowelSound(LemmaOf(FirstReadingOf(units[i + 1])));
      tags = feminine ? "<det><pos><f><sg>" : "<det><pos><m><sg>";
    }
    units[i].readings = {WithCapital("ton", StartsWithCapital(r)) + tags};
    units[i].hasSurface = false;
    ++made;
  }
  return made;
}

}  // namespace vokabino
