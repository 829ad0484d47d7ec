#include "server/french/used_to.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/french/french_unit_words.h"

namespace vokabino {
namespace {

bool IsUsedTo(std::string_view r) {
  // The analyser puts the multi-word's rest after the tags ("use<vblex><past>#
  // to"); cg-proc moves it before them, where the readings' helpers do not look.
  const std::string lower = LowerWord(r);
  return lower.starts_with("use<vblex><past># to") || lower.starts_with("use# to<vblex><past>");
}

bool IsUsedInThePast(std::string_view r) {
  return StartsWithTags(r, {"vblex", "past"}) && LowerWord(LemmaOf(r)) == "use" &&
         r.find('#') == std::string_view::npos;
}

// "be" or "get" before "used": to be (or become) accustomed.
bool IsBeOrGet(std::string_view r) {
  const std::string lemma = LowerWord(LemmaOf(r));
  return StartsWithTags(r, {"vbser"}) || ((lemma == "be" || lemma == "get") && IsVerbReading(r));
}

bool IsPresentAvoir(std::string_view r) {
  return StartsWithTags(r, {"vbhaver", "pri"}) && LowerWord(LemmaOf(r)) == "avoir";
}

bool IsVerbInfinitive(std::string_view r) { return IsVerbReading(r) && HasTag(r, "inf"); }

// The units after the auxiliary that stand for "used to", or 0 when there are none.
std::size_t UsedToUnits(const std::vector<LexicalUnit>& units, std::size_t at) {
  if (at >= units.size()) return 0;
  const std::string& r = FirstReadingOf(units[at]);
  if (!HasTag(r, "pp")) return 0;
  const std::string lemma = LowerWord(LemmaOf(r));
  if (lemma == "avoir" && r.find("# l'habitude de") != std::string::npos) return 1;
  if (lemma == "utiliser" && at + 1 < units.size() && LowerWord(LemmaOf(FirstReadingOf(units[at + 1]))) == "pour" &&
      StartsWithTags(FirstReadingOf(units[at + 1]), {"pr"}))
    return 2;
  return 0;
}

}  // namespace

bool ReadUsedTo(LexicalStream& english) {
  auto& units = english.units;
  bool found = false;
  for (std::size_t i = 0; i < units.size(); ++i) {
    std::size_t verb = 0;
    if (AnyReading(units[i], IsUsedTo)) {
      verb = i + 1;
    } else if (AnyReading(units[i], IsUsedInThePast) && i + 1 < units.size() && AllReadings(units[i + 1], IsTo)) {
      verb = i + 2;
    } else {
      continue;
    }
    if (i > 0 && AnyReading(units[i - 1], IsBeOrGet)) continue;
    if (verb >= units.size() || !AnyReading(units[verb], IsBaseVerb)) continue;
    // The taggers read "work", "smoke", "like" there as nouns or prepositions.
    std::vector<std::string> base;
    for (const std::string& r : units[verb].readings)
      if (IsBaseVerb(r)) base.push_back(r);
    units[verb].readings = std::move(base);
    found = true;
  }
  return found;
}

int ImparfaitForUsedTo(LexicalStream& french, bool usedTo) {
  if (!usedTo) return 0;
  auto& units = french.units;
  auto& blanks = french.blanks;
  int made = 0;
  for (std::size_t aux = 0; aux < units.size(); ++aux) {
    const std::string auxiliary = FirstReadingOf(units[aux]);
    if (!IsPresentAvoir(auxiliary)) continue;
    const std::size_t helpers = UsedToUnits(units, aux + 1);
    if (helpers == 0) continue;
    std::size_t verb = aux + 1 + helpers;
    while (verb < units.size() && IsObjectPronounReading(FirstReadingOf(units[verb]))) ++verb;
    if (verb >= units.size() || !IsVerbInfinitive(FirstReadingOf(units[verb]))) continue;
    Person person;
    if (!PersonOf(auxiliary, person)) continue;
    const std::string reading = FirstReadingOf(units[verb]);
    const std::string_view lemma = LemmaOf(reading);
    const std::size_t category = reading.find('>', lemma.size());
    const std::size_t rest = reading.find('#');
    units[verb].readings = {reading.substr(0, category + 1) + "<pii><" + person.person + "><" + person.number + ">" +
                            (rest != std::string::npos ? reading.substr(rest) : std::string())};
    // What follows takes the place, and the blank, of the auxiliary; object
    // pronouns stay before their verb.
    const std::size_t end = aux + 1 + helpers;
    units.erase(units.begin() + static_cast<std::ptrdiff_t>(aux),
                units.begin() + static_cast<std::ptrdiff_t>(end));
    blanks.erase(blanks.begin() + static_cast<std::ptrdiff_t>(aux + 1),
                 blanks.begin() + static_cast<std::ptrdiff_t>(end + 1));
    ++made;
  }
  return made;
}

}  // namespace vokabino
