#include "server/french/english_readings.h"

#include "server/french/french_unit_words.h"
#include "server/french/question_past.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace vokabino {
namespace {

bool IsWord(const LexicalUnit& unit) {
  if (unit.readings.empty()) return false;
  const std::string_view lemma = LemmaOf(unit.readings.front());
  return std::any_of(lemma.begin(), lemma.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80;
  });
}

bool IsVerbTag(std::string_view reading) {
  return StartsWithTags(reading, {"vblex"}) || StartsWithTags(reading, {"vbser"}) ||
         StartsWithTags(reading, {"vbhaver"});
}

bool IsImperative(std::string_view reading) {
  return IsVerbTag(reading) && HasTag(reading, "imp");
}

bool IsInfinitive(std::string_view reading) {
  return IsVerbTag(reading) && HasTag(reading, "inf");
}

// A unit that can only be a verb in a tense: after a first word, it makes that
// word its subject ("Love is blind.", "Help arrived.").
bool OnlyFiniteVerb(const LexicalUnit& unit) {
  return !unit.readings.empty() &&
         std::all_of(unit.readings.begin(), unit.readings.end(), [](const std::string& r) {
           const bool verb = IsVerbTag(r) || StartsWithTags(r, {"vbmod"}) ||
                             StartsWithTags(r, {"vaux"}) || StartsWithTags(r, {"vbdo"});
           return verb && !HasTag(r, "inf") && !HasTag(r, "imp") && !HasTag(r, "ger") &&
                  !HasTag(r, "pp");
         });
}

bool AsksQuestion(const LexicalStream& english) {
  for (const LexicalUnit& unit : english.units) {
    if (!unit.readings.empty() && HasTag(unit.readings.front(), "sent") &&
        LemmaOf(unit.readings.front()) == "?")
      return true;
  }
  return false;
}

// Formulas with a dropped "I", or thanks and greetings, that open like a
// command but are none: "Thank you.", "See you tomorrow.", "Love you.",
// "Welcome home.", "Miss you already.", "Hope so.", "Bless you."
bool OpensFormula(std::string_view lemma, const LexicalUnit* next) {
  if (lemma == "thank" || lemma == "welcome" || lemma == "hope" || lemma == "bless" ||
      lemma == "miss")
    return true;
  const bool toYou = next != nullptr && next->hasSurface &&
                     (next->surface == "you" || next->surface == "You");
  return toYou && (lemma == "see" || lemma == "love");
}

// Keeps the command readings of unit: the imperative ones, else the infinitive
// ones. False (unit untouched) when it has neither.
bool KeepCommandReadings(LexicalUnit& unit) {
  std::vector<std::string> kept;
  for (const std::string& r : unit.readings)
    if (IsImperative(r)) kept.push_back(r);
  if (kept.empty()) {
    for (const std::string& r : unit.readings)
      if (IsInfinitive(r)) kept.push_back(r);
  }
  if (kept.empty()) return false;
  unit.readings = std::move(kept);
  return true;
}

bool SaysDont(const LexicalUnit& unit) {
  return !unit.readings.empty() && StartsWithTags(unit.readings.front(), {"vbdo"}) &&
         unit.readings.front().find("+not<adv>") != std::string::npos;
}

}  // namespace

EnglishFacts ChooseCommandReadings(LexicalStream& english) {
  EnglishFacts facts;
  facts.subjectGender = FirstSubjectGender(english);
  if (AsksQuestion(english)) return facts;
  auto& units = english.units;
  std::size_t first = 0;
  while (first < units.size() && !IsWord(units[first])) ++first;
  if (first == units.size()) return facts;
  std::size_t verb = first;
  if (SaysDont(units[first])) {
    verb = first + 1;
  } else if (units[first].hasSurface && LowerLemma(units[first].surface) == "do" &&
             first + 1 < units.size() && !units[first + 1].readings.empty() &&
             LemmaOf(units[first + 1].readings.front()) == "not") {
    verb = first + 2;
  }
  if (verb >= units.size()) return facts;
  LexicalUnit& opening = units[verb];
  const bool hasCommandReading =
      std::any_of(opening.readings.begin(), opening.readings.end(),
                  [](const std::string& r) { return IsImperative(r) || IsInfinitive(r); });
  if (!hasCommandReading) return facts;
  // A word that can be a pronoun, a determiner or a name is the subject, not a verb.
  const bool couldBeSubject =
      std::any_of(opening.readings.begin(), opening.readings.end(), [](const std::string& r) {
        return StartsWithTags(r, {"prn"}) || StartsWithTags(r, {"det"}) ||
               StartsWithTags(r, {"np"});
      });
  if (couldBeSubject) return facts;
  const LexicalUnit* next = verb + 1 < units.size() ? &units[verb + 1] : nullptr;
  if (next != nullptr && OnlyFiniteVerb(*next)) return facts;
  if (verb == first && OpensFormula(LowerLemma(opening.readings.front()), next)) return facts;
  facts.negativeCommand = verb != first;
  // The pivots know "do not" before an infinitive as a negative command; only a
  // positive one needs its reading chosen.
  if (!facts.negativeCommand && !KeepCommandReadings(opening)) return facts;
  facts.command = true;
  return facts;
}

// The verb after "do" and "not" ("does not come", "didn't go") is the
// infinitive, never a participle or a past, which the pivots' taggers otherwise
// read there ("Il ne revenu"). Its other readings stay.
void InfinitiveAfterDo(LexicalStream& english) {
  auto& units = english.units;
  for (std::size_t i = 0; i + 1 < units.size(); ++i) {
    const bool auxiliary = std::any_of(units[i].readings.begin(), units[i].readings.end(),
                                       [](const std::string& r) { return StartsWithTags(r, {"vbdo"}); });
    if (!auxiliary) continue;
    const bool joinedNot = std::any_of(units[i].readings.begin(), units[i].readings.end(),
                                       [](const std::string& r) { return r.find("+not<adv>") != std::string::npos; });
    std::size_t verb = i + 1;
    if (!joinedNot) {
      if (units[verb].readings.empty() || LemmaOf(units[verb].readings.front()) != "not") continue;
      ++verb;
    }
    if (verb >= units.size()) continue;
    std::vector<std::string> kept;
    for (const std::string& r : units[verb].readings)
      if (!IsVerbTag(r) || !(HasTag(r, "pp") || HasTag(r, "past") || HasTag(r, "ger")))
        kept.push_back(r);
    if (!kept.empty()) units[verb].readings = std::move(kept);
  }
}

std::string FirstSubjectReading(const LexicalStream& english) {
  for (const LexicalUnit& unit : english.units) {
    if (unit.readings.size() != 1) {
      if (std::any_of(unit.readings.begin(), unit.readings.end(),
                      [](const std::string& r) { return IsVerbTag(r); }))
        return {};  // a verb came first: no subject before it to read
      continue;
    }
    const std::string& reading = unit.readings.front();
    if (StartsWithTags(reading, {"prn", "subj"}) || StartsWithTags(reading, {"np"})) return reading;
    if (IsVerbTag(reading) || StartsWithTags(reading, {"vbmod"}) || StartsWithTags(reading, {"vaux"}) ||
        StartsWithTags(reading, {"vbdo"}) || HasTag(reading, "sent"))
      return {};
  }
  return {};
}

char FirstSubjectGender(const LexicalStream& english) {
  const std::string subject = FirstSubjectReading(english);
  if (HasTag(subject, "f")) return 'f';
  if (HasTag(subject, "m")) return 'm';
  return 0;
}

void ReadSubjectPerson(const LexicalStream& english, EnglishFacts& facts) {
  const std::string subject = FirstSubjectReading(english);
  if (!StartsWithTags(subject, {"prn", "subj"})) return;
  facts.subjectPerson = HasTag(subject, "p1") ? '1' : HasTag(subject, "p2") ? '2' : HasTag(subject, "p3") ? '3' : 0;
  facts.subjectNumber = HasTag(subject, "pl") ? 'p' : HasTag(subject, "sg") ? 's' : 0;
  // "you" has no number in English; the French says "tu" to one person.
  if (facts.subjectPerson == '2' && facts.subjectNumber == 0) facts.subjectNumber = 's';
}

void ReadDidQuestion(const LexicalStream& english, EnglishFacts& facts) {
  std::string didSubject;  // "What did she say?": the subject follows "did"
  facts.asksWithDid = AsksWithDid(english, &didSubject) || facts.doQuestion.past;
  if (facts.asksWithDid && facts.subjectGender == 0)
    facts.subjectGender = HasTag(didSubject, "f") ? 'f' : HasTag(didSubject, "m") ? 'm' : 0;
  if (facts.doQuestion.pronoun && facts.subjectGender == 0) facts.subjectGender = facts.doQuestion.gender;
}

}  // namespace vokabino
