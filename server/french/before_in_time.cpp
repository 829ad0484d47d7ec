/*
 * SaysBeforeInTime reads every reading of the English line, and AvantForBefore rewrites the French
 * units with its answer. A place word anywhere, even after "before", makes the answer false, so
 * "before" is taken as time only when nothing on the line could be the place sense.
 */
#include "server/french/before_in_time.h"

#include <string>
#include <string_view>

#include "server/french/french_unit_words.h"

namespace vokabino {

bool SaysBeforeInTime(const LexicalStream& english) {
  static constexpr std::string_view kPlaceWords[] = {"front", "ahead", "facing", "opposite", "in front of"};
  bool before = false;
  for (const LexicalUnit& unit : english.units) {
    for (const std::string& r : unit.readings) {
      const std::string lemma = LowerLemma(r);
      // A place word returns at once, so a "before" already seen cannot outweigh it.
      if (IsOneOf(kPlaceWords, lemma)) return false;
      before = before || lemma == "before";
    }
  }
  return before;
}

int AvantForBefore(LexicalStream& french, bool beforeInTime) {
  if (!beforeInTime) return 0;
  int made = 0;
  for (LexicalUnit& unit : french.units) {
    const std::string& r = FirstReadingOf(unit);
    if (!(StartsWithTags(r, {"pr"}) || StartsWithTags(r, {"adv"})) || LowerLemma(r) != "devant") continue;
    // "avant" is an adverb to both generators; the capital stays.
    unit.readings = {(StartsWithCapital(r) ? "Avant" : "avant") + std::string("<adv>")};
    unit.hasSurface = false;
    ++made;
  }
  return made;
}

}  // namespace vokabino
