/*
 * Moves listed French adverbs to right after the first verb in a person that follows them. An
 * adverb qualifies when it opens a clause (before a subject or before the verb itself) or sits
 * after a subject pronoun. Units and blanks are edited in step: erasing or inserting a unit also
 * erases or inserts the blank after it, so the two lists stay aligned.
 */
#include "server/french/adverb_placement.h"

#include <cctype>
#include <string>
#include <string_view>
#include <utility>

#include "server/french/french_unit_words.h"

namespace vokabino {
namespace {

bool IsMovableAdverb(std::string_view r) {
  static constexpr std::string_view kAdverbs[] = {
      "toujours", "souvent", "seulement", "aussi",          "déjà",         "vraiment",
      "réellement", "encore", "rarement", "presque", "habituellement", "usuellement", "généralement"};
  return StartsWithTags(r, {"adv"}) && IsOneOf(kAdverbs, LowerLemma(r));
}

bool IsSubjectWord(std::string_view r) { return StartsWithTags(r, {"prn", "tn"}) || IsName(r); }

bool AdverbOpensClause(const std::vector<LexicalUnit>& units, std::size_t at) {
  if (at == 0 || IsPunctuation(units[at - 1])) return true;
  const std::string& r = FirstReadingOf(units[at - 1]);
  return StartsWithTags(r, {"cnjcoo"}) || StartsWithTags(r, {"cnjsub"}) || StartsWithTags(r, {"cnjadv"});
}

void SetCapital(LexicalUnit& unit, bool capital) {
  if (unit.readings.empty() || unit.readings.front().empty()) return;
  char& first = unit.readings.front()[0];
  // std::toupper and std::tolower give locale-dependent results for such bytes, so only an ASCII
  // first byte is recased.
  if (static_cast<unsigned char>(first) >= 0x80) return;
  first = static_cast<char>(capital ? std::toupper(static_cast<unsigned char>(first))
                                    : std::tolower(static_cast<unsigned char>(first)));
  unit.hasSurface = false;
}

}  // namespace

int AdverbsAfterTheVerb(LexicalStream& french) {
  auto& units = french.units;
  int moved = 0;
  // The bound keeps two units after the adverb, so units[a + 1] can be read in every branch below.
  for (std::size_t a = 0; a + 2 < units.size(); ++a) {
    if (!IsMovableAdverb(FirstReadingOf(units[a]))) continue;
    std::size_t verb;
    if (AdverbOpensClause(units, a) && IsSubjectWord(FirstReadingOf(units[a + 1]))) {
      verb = a + 2;  // "Toujours je mange"
    } else if (AdverbOpensClause(units, a)) {
      verb = a + 1;  // "Encore te veux": the pivot dropped the subject, put back later
    } else if (a > 0 && StartsWithTags(FirstReadingOf(units[a - 1]), {"prn", "tn"})) {
      verb = a + 1;  // "Tu seulement habites"
    } else {
      continue;
    }
    while (verb < units.size() && IsObjectPronounReading(FirstReadingOf(units[verb]))) ++verb;
    // An imperative, or a unit that is not a verb in a person, leaves the adverb where it stands.
    if (verb == units.size() || !IsVerbInPerson(FirstReadingOf(units[verb])) ||
        HasTag(FirstReadingOf(units[verb]), "imp")) continue;
    const bool capital = a == 0 && StartsWithCapital(FirstReadingOf(units[a]));
    LexicalUnit adverb = std::move(units[a]);
    units.erase(units.begin() + static_cast<std::ptrdiff_t>(a));
    // Drops the blank after the adverb, so the blank before it now leads into the next unit.
    french.blanks.erase(french.blanks.begin() + static_cast<std::ptrdiff_t>(a + 1));
    // Every unit after the erased one has moved back by one.
    --verb;
    if (capital) {
      SetCapital(adverb, false);
      SetCapital(units[0], true);
    }
    // Worked example: "Toujours je mange ici" has a = 0 and verb = 2. After the erase, verb = 1
    // and "je" takes the capital. Inserting at 2 then gives "Je mange toujours ici", with a new "
    // " blank between the verb and the adverb.
    units.insert(units.begin() + static_cast<std::ptrdiff_t>(verb + 1), std::move(adverb));
    french.blanks.insert(french.blanks.begin() + static_cast<std::ptrdiff_t>(verb + 1), " ");
    ++moved;
    // The loop's ++a resumes at the unit after the moved adverb, so it is never tested again.
    a = verb + 1;  // past the adverb in its new place
  }
  return moved;
}

}  // namespace vokabino
