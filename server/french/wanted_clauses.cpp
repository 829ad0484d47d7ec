#include "server/french/wanted_clauses.h"

#include "server/french/french_unit_words.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace vokabino {
namespace {

bool IsWant(std::string_view r) {
  return StartsWithTags(r, {"vblex"}) && LowerWord(LemmaOf(r)) == "want";
}

bool IsLike(std::string_view r) {
  return StartsWithTags(r, {"vblex"}) && LowerWord(LemmaOf(r)) == "like";
}

// "would", alone or joined to its subject ("I'd" read as "would" or "will" in
// the past, the analysers differ).
bool SaysWould(std::string_view r) {
  return r.find("would<vaux>") != std::string_view::npos ||
         r.find("will<vbmod><past>") != std::string_view::npos ||
         r.find("would<vbmod>") != std::string_view::npos;
}

bool IsPersonalPronoun(std::string_view r) {
  return StartsWithTags(r, {"prn", "obj"}) || StartsWithTags(r, {"prn", "subj"});
}

bool IsBaseForm(std::string_view r) {
  return (StartsWithTags(r, {"vblex"}) || StartsWithTags(r, {"vbser"}) ||
          StartsWithTags(r, {"vbhaver"})) &&
         HasTag(r, "inf");
}

bool IsVerbAt(const std::vector<LexicalUnit>& units, std::size_t at, bool (*test)(std::string_view)) {
  return at < units.size() && AnyReading(units[at], test);
}

// The verb's present for a subject of this person and number ("p1".."p3",
// "sg"/"pl"); English shows the person only in "am", "is" and the third
// person singular. Those take eng-spa's tag "<pri>", which both routes'
// transfers read (eng-cat's own "<pres><p3><sg>" is lost on eng-spa).
std::string PresentOf(std::string_view infinitive, const Person& subject) {
  const std::string present = "<pri>";
  const std::string_view lemma = LemmaOf(infinitive);
  const std::size_t close = infinitive.find('>', lemma.size());
  const std::string category(infinitive.substr(lemma.size(), close - lemma.size() + 1));
  const bool be = category == "<vbser>";
  std::string reading = std::string(lemma) + category;
  if (subject.person == "p3" && subject.number == "sg") return reading + present + "<p3><sg>";
  if (be && subject.person == "p1" && subject.number == "sg") return reading + present + "<p1><sg>";
  return reading + "<pres>";
}

}  // namespace

int MakeWantedClauses(LexicalStream& english) {
  auto& units = english.units;
  auto& blanks = english.blanks;
  int made = 0;
  for (std::size_t i = 0; i + 3 < units.size(); ++i) {
    const bool wants = AnyReading(units[i], IsWant);
    const bool wouldLike =
        AnyReading(units[i], IsLike) && i > 0 && AnyReading(units[i - 1], SaysWould);
    if (!wants && !wouldLike) continue;
    const std::size_t who = i + 1;
    const bool pronoun = AnyReading(units[who], IsPersonalPronoun);
    if (!pronoun && !AnyReading(units[who], IsName)) continue;
    if (!AnyReading(units[who + 1], IsTo) || !IsVerbAt(units, who + 2, IsBaseForm)) continue;

    Person subject;  // a name is the third person singular
    if (pronoun) {
      std::string reading;
      for (const std::string& r : units[who].readings)
        if (IsPersonalPronoun(r)) reading = ReplaceTag(r, "obj", "subj");
      PersonOf(reading, subject);
      // "you" has no number in English; French says "tu" to one person.
      if (subject.person == "p2" && !HasTag(reading, "pl")) subject.number = "sg";
      units[who].readings = {reading};
    }
    LexicalUnit& verb = units[who + 2];
    std::string infinitive;
    for (const std::string& r : verb.readings)
      if (IsBaseForm(r)) infinitive = r;
    verb.readings = {PresentOf(infinitive, subject)};
    // "to" goes with the blank before it.
    units.erase(units.begin() + static_cast<std::ptrdiff_t>(who + 1));
    blanks.erase(blanks.begin() + static_cast<std::ptrdiff_t>(who + 1));
    LexicalUnit that;
    that.hasSurface = true;
    that.surface = "that";
    that.readings = {"that<cnjsub>"};
    units.insert(units.begin() + static_cast<std::ptrdiff_t>(who), std::move(that));
    blanks.insert(blanks.begin() + static_cast<std::ptrdiff_t>(who) + 1, " ");
    ++made;
    i = who + 2;
  }
  return made;
}

}  // namespace vokabino
