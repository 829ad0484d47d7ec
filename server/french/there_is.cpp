#include "server/french/there_is.h"

#include <string>
#include <string_view>

#include "server/french/french_unit_words.h"

namespace vokabino {
namespace {

bool IsThereY(std::string_view r) { return LowerLemma(r) == "y" && StartsWithTags(r, {"prn"}); }
bool IsAvoirInPerson(std::string_view r) { return LowerLemma(r) == "avoir" && IsVerbInPerson(r); }
bool IsThereIsInOne(std::string_view r) { return LowerLemma(r) == "y avoir" && IsVerbInPerson(r); }

// Nothing of the clause stands before at: the line's start, a mark, or a
// conjunction that opens a clause ("mais", "et", "parce que").
bool OpensItsClause(const std::vector<LexicalUnit>& units, std::size_t at) {
  if (at == 0) return true;
  const LexicalUnit& before = units[at - 1];
  const std::string& r = FirstReadingOf(before);
  return IsPunctuation(before) || StartsWithTags(r, {"cnjcoo"}) || StartsWithTags(r, {"cnjadv"});
}

}  // namespace

int IlForThereIs(LexicalStream& french) {
  auto& units = french.units;
  int made = 0;
  for (std::size_t i = 0; i < units.size(); ++i) {
    std::size_t y = IsNe(FirstReadingOf(units[i])) ? i + 1 : i;
    if (y >= units.size()) continue;
    std::size_t verb = units.size();
    if (IsThereIsInOne(FirstReadingOf(units[y]))) {
      verb = y;
    } else if (IsThereY(FirstReadingOf(units[y])) && y + 1 < units.size() &&
               IsAvoirInPerson(FirstReadingOf(units[y + 1]))) {
      verb = y + 1;
    }
    if (verb == units.size() || !OpensItsClause(units, i)) continue;
    // The English "There" gave its capital to "ne" or to "y": "il" takes it.
    bool capital = false;
    for (std::size_t k = i; k <= y; ++k) {
      const std::string reading = FirstReadingOf(units[k]);
      if (!StartsWithCapital(reading)) continue;
      capital = true;
      const std::string_view lemma = LemmaOf(reading);
      units[k].readings = {LowerWord(lemma) + reading.substr(lemma.size())};
      units[k].hasSurface = false;
    }
    InsertUnit(french, i, WithCapital("il", capital) + "<prn><tn><p3><m><sg>");
    ++made;
    i = verb + 1;  // the verb, one place on for "il"
  }
  return made;
}

}  // namespace vokabino
