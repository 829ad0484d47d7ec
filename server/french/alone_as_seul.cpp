/*
 * Detects "alone" on the English readings, then rewrites each French adverb "seulement" as an
 * adjective reading of "seul", tagged for the subject.
 */
#include "server/french/alone_as_seul.h"

#include <string>
#include <string_view>

#include "server/french/french_unit_words.h"

namespace vokabino {

bool SaysAloneOnly(const LexicalStream& english) {
  bool alone = false;
  for (const LexicalUnit& unit : english.units) {
    for (const std::string& r : unit.readings) {
      const std::string lemma = LowerLemma(r);
      // Every reading counts, not just the first, and a single "only" or "just" anywhere settles
      // the answer as false.
      if (lemma == "only" || lemma == "just") return false;
      alone = alone || lemma == "alone";
    }
  }
  return alone;
}

int SeulForAlone(LexicalStream& french, bool alone, char subjectGender, char subjectNumber) {
  if (!alone) return 0;
  // With 'f' and 'p', the tags are "<adj><f><pl>".
  const std::string tags = std::string("<adj>") + (subjectGender == 'f' ? "<f>" : "<m>") +
                           (subjectNumber == 'p' ? "<pl>" : "<sg>");
  int made = 0;
  for (LexicalUnit& unit : french.units) {
    const std::string& r = FirstReadingOf(unit);
    if (!IsAdverbReading(r) || LowerLemma(r) != "seulement") continue;
    unit.readings = {WithCapital("seul", StartsWithCapital(r)) + tags};
    unit.hasSurface = false;
    ++made;
  }
  return made;
}

}  // namespace vokabino
