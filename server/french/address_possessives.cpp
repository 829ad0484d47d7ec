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

// Words French writes "ton" before, whatever their gender: a vowel or an h
// (most French words in h are mute).
bool OpensWithVowelSound(std::string_view lemma) {
  static constexpr std::string_view kVowels[] = {"a", "e", "i", "o", "u", "y", "h", "é", "è", "ê", "â", "î", "ô"};
  const std::string lower = LowerWord(lemma);
  for (std::string_view vowel : kVowels)
    if (lower.starts_with(vowel)) return true;
  return false;
}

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
    const std::string r = FirstReadingOf(units[i]);
    if (!IsVotre(r)) continue;
    std::size_t noun = i + 1;
    while (noun < units.size() && IsAdjectiveReading(FirstReadingOf(units[noun]))) ++noun;
    if (noun == units.size() || !IsNounTagged(FirstReadingOf(units[noun]))) continue;
    const std::string& nounReading = FirstReadingOf(units[noun]);
    std::string tags;
    if (HasTag(r, "pl")) {
      tags = "<det><pos><mf><pl>";
    } else {
      // The word right after "votre" decides "ta" or "ton".
      const bool feminine = HasTag(nounReading, "f") && !OpensWithVowelSound(LemmaOf(FirstReadingOf(units[i + 1])));
      tags = feminine ? "<det><pos><f><sg>" : "<det><pos><m><sg>";
    }
    units[i].readings = {WithCapital("ton", StartsWithCapital(r)) + tags};
    units[i].hasSurface = false;
    ++made;
  }
  return made;
}

}  // namespace vokabino
