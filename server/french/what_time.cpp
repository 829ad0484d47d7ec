/*
 * Fixes the pivots' "quel temps" where English asked "what time". ReadWhatTime looks at the first
 * "what time" in the English units. It returns Hour when "it" follows the phrase, directly or
 * after "is" or "was", and AtHour in any other case. QuelleHeureForWhatTime then turns the first
 * French interrogative "quel" + "temps" into "quelle heure". For AtHour it also puts "à" before
 * it, moving a capital onto "à" when "quel" opened the line.
 */
#include "server/french/what_time.h"

#include <string>
#include <string_view>

#include "server/french/french_unit_words.h"

namespace vokabino {
namespace {

bool IsWhat(std::string_view r) { return StartsWithTags(r, {"det", "itg"}) && LowerLemma(r) == "what"; }
bool IsTime(std::string_view r) { return StartsWithTags(r, {"n"}) && LowerLemma(r) == "time"; }
bool IsPastOrPresentBe(std::string_view r) {
  return StartsWithTags(r, {"vbser"}) && (HasTag(r, "pres") || HasTag(r, "past"));
}

// Compared on the surface word, so "it" counts only where the unit has a surface.
bool IsIt(const LexicalUnit& unit) { return unit.hasSurface && LowerWord(unit.surface) == "it"; }

// The pivots tag the interrogative "quel" as a determiner or an adjective.
bool IsQuel(std::string_view r) {
  return (StartsWithTags(r, {"det", "itg"}) || StartsWithTags(r, {"adj", "itg"})) && LowerLemma(r) == "quel";
}

}  // namespace

WhatTime ReadWhatTime(const LexicalStream& english) {
  const auto& units = english.units;
  for (std::size_t i = 0; i + 1 < units.size(); ++i) {
    // Only the first "what time" is looked at; every path below returns.
    if (!AnyReading(units[i], IsWhat) || !AnyReading(units[i + 1], IsTime)) continue;
    const std::size_t next = i + 2;
    if (next < units.size() && IsIt(units[next])) return WhatTime::Hour;
    // "is it" and "was it" after "what time" ask for the hour, as in "What time is it?".
    if (next + 1 < units.size() && AnyReading(units[next], IsPastOrPresentBe) && IsIt(units[next + 1]))
      return WhatTime::Hour;
    // Anything else after "what time", including the end of the line, gives AtHour.
    return WhatTime::AtHour;
  }
  return WhatTime::None;
}

int QuelleHeureForWhatTime(LexicalStream& french, WhatTime whatTime) {
  if (whatTime == WhatTime::None) return 0;
  auto& units = french.units;
  for (std::size_t i = 0; i + 1 < units.size(); ++i) {
    const std::string& noun = FirstReadingOf(units[i + 1]);
    if (!IsQuel(FirstReadingOf(units[i])) || !StartsWithTags(noun, {"n"}) || LowerLemma(noun) != "temps") continue;
    // A copy, since the unit's readings are replaced on the next lines.
    const std::string quel = FirstReadingOf(units[i]);  // its unit is rewritten below
    const bool capital = StartsWithCapital(quel);
    // The pivot's category (adjective or determiner) is kept, and only gender and number change to
    // feminine singular.
    const std::string feminine = StartsWithTags(quel, {"adj"}) ? "<adj><itg><f><sg>" : "<det><itg><f><sg>";
    units[i].readings = {WithCapital("quel", capital) + feminine};
    units[i].hasSurface = false;
    units[i + 1].readings = {"heure<n><f><sg>"};
    units[i + 1].hasSurface = false;
    // Returns 2 (two units rewritten) for Hour, or when "à" already comes right before "quel".
    if (whatTime == WhatTime::Hour || (i > 0 && IsPreposition(FirstReadingOf(units[i - 1]), "à"))) return 2;
    // "à" goes in at index i, so "quel" and "heure" move to i+1 and i+2.
    InsertUnit(french, i, WithCapital("à", false) + "<pr>");
    // "Quel temps" at the start of the line becomes "À quelle heure", and the function returns 3.
    if (capital) {
      // The capital goes to the word that now opens the line.
      units[i + 1].readings = {"quel" + feminine};
      units[i].readings = {"À<pr>"};
    }
    return 3;
  }
  return 0;
}

}  // namespace vokabino
