/*
 * Decides from the English line whether "leave" stands without an object, and if so turns French
 * "laisser" into "partir". LeavesWithoutObject reads the English stream, and its answer reaches
 * PartirForLaisser as leavesAlone. PartirForLaisser then changes the French units in place, and in
 * a compound tense it also turns "avoir" into "être".
 */
#include "server/french/leaving_verb.h"

#include <string>
#include <string_view>

#include "server/french/french_unit_words.h"

namespace vokabino {
namespace {

// What may follow "leave" without being its object.
constexpr std::string_view kNotAnObject[] = {
    "now",   "tomorrow", "today", "tonight", "yesterday", "soon",  "early", "later",
    "again", "at",       "in",    "for",     "before",    "after", "with",  "without",
    "so",    "too",      "then",  "already", "right",     "and",   "when",  "if",
    "unless", "because", "or",    "but",     "here",      "home",  "first"};

bool IsLeave(std::string_view r) { return StartsWithTags(r, {"vblex"}) && LowerLemma(r) == "leave"; }

// Punctuation, or any reading whose lemma is on the list, means that no object begins here.
bool OpensNoObject(const LexicalUnit& unit) {
  if (IsPunctuation(unit)) return true;
  for (const std::string& r : unit.readings)
    if (IsOneOf(kNotAnObject, LowerLemma(r))) return true;
  return false;
}

}  // namespace

bool LeavesWithoutObject(const LexicalStream& english) {
  const auto& units = english.units;
  bool leaving = false;
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (!AnyReading(units[i], IsLeave)) continue;
    // A "leave" on the last unit has nothing after it and counts as having no object. "leave the
    // keys" returns false at once.
    if (i + 1 < units.size() && !OpensNoObject(units[i + 1])) return false;
    leaving = true;
  }
  // Stays false when the line has no "leave" at all.
  return leaving;
}

int PartirForLaisser(LexicalStream& french, bool leavesAlone) {
  if (!leavesAlone) return 0;
  auto& units = french.units;
  int made = 0;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const std::string& r = FirstReadingOf(units[i]);
    if (!StartsWithTags(r, {"vblex"}) || LowerLemma(r) != "laisser") continue;
    if (HasTag(r, "pp")) {
      // A compound tense: "avoir" before it (adverbs between) becomes "être";
      // the participle agrees with the subject later (participle_agreement.h).
      std::size_t aux = i;
      while (aux > 0 && IsAdverbReading(FirstReadingOf(units[aux - 1]))) --aux;
      if (aux == 0) continue;
      const std::string& auxiliary = FirstReadingOf(units[aux - 1]);
      // A preceding "avoir" that is itself a participle does not count as the auxiliary.
      if (!StartsWithTags(auxiliary, {"vbhaver"}) || HasTag(auxiliary, "pp")) continue;
      // A pronoun before the auxiliary ("je l'ai laissé") is an object, so "laisser" stays.
      if (aux > 1 && IsObjectPronounReading(FirstReadingOf(units[aux - 2]))) continue;
      // For a reading like "avoir<vbhaver><pri><p3><sg>" this keeps "<pri><p3><sg>", so "être"
      // takes the same tense and person.
      const std::string_view tags = std::string_view(auxiliary).substr(FirstWordOf(auxiliary).find('>') + 1);
      units[aux - 1].readings = {std::string(StartsWithCapital(auxiliary) ? "Être" : "être") + "<vbser>" + std::string(tags)};
      units[aux - 1].hasSurface = false;
    } else if (i > 0 && IsObjectPronounReading(FirstReadingOf(units[i - 1]))) {
      continue;
    }
    // WithLemma keeps the tags, so tense, mood, person and number carry over to "partir".
    units[i].readings = {WithLemma(r, "partir")};
    units[i].hasSurface = false;
    ++made;
  }
  return made;
}

}  // namespace vokabino
