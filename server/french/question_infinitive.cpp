/*
 * Removes the "pour" that the pivots put between a question word or their "what" and an
 * infinitive, and writes "what" as "quoi" in the infinitive's blank.
 */
#include "server/french/question_infinitive.h"

#include <string>
#include <string_view>

#include "server/french/french_unit_words.h"

namespace vokabino {
namespace {

bool IsAskingAdverb(std::string_view r) { return IsOneOf({"où", "quand", "comment"}, LowerLemma(r)); }
bool IsWhat(std::string_view r) {
  return IsOneOf({"ce que", "celui que", "qu'est-ce que"}, LowerLemma(r)) &&
         (StartsWithTags(r, {"rel"}) || StartsWithTags(r, {"prn"}));
}
bool IsInfinitive(std::string_view r) { return IsVerbReading(r) && HasTag(r, "inf"); }

}  // namespace

int InfinitiveAfterQuestionWord(LexicalStream& french) {
  auto& units = french.units;
  auto& blanks = french.blanks;
  int mended = 0;
  // The size is read again on each pass, so after an erase i + 2 still names a unit.
  for (std::size_t i = 0; i + 2 < units.size(); ++i) {
    const std::string& r = FirstReadingOf(units[i]);
    const bool what = IsWhat(r);
    if (!what && !IsAskingAdverb(r)) continue;
    if (!IsPreposition(FirstReadingOf(units[i + 1]), "pour") || !IsInfinitive(FirstReadingOf(units[i + 2])))
      continue;
    units.erase(units.begin() + static_cast<std::ptrdiff_t>(i + 1));
    blanks.erase(blanks.begin() + static_cast<std::ptrdiff_t>(i + 1));
    // In "ce que pour faire", "ce que" and its blank go, and the blank of "faire" becomes the
    // blank of "ce que", then "quoi", then its own blank. That gives "quoi faire", with the
    // capital taken from "ce que".
    if (what) {
      // The infinitive's blank then holds "quoi" before it.
      blanks[i + 1].insert(0, WithCapital("quoi", StartsWithCapital(r)));
      blanks[i + 1].insert(0, blanks[i]);
      units.erase(units.begin() + static_cast<std::ptrdiff_t>(i));
      blanks.erase(blanks.begin() + static_cast<std::ptrdiff_t>(i));
    }
    ++mended;
  }
  return mended;
}

}  // namespace vokabino
