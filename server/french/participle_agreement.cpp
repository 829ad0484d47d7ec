#include "server/french/participle_agreement.h"

#include "server/french/french_unit_words.h"

#include <string>
#include <string_view>
#include <vector>

namespace vokabino {
namespace {

struct Agreement {
  char gender = 0;  // 'f', 'm' or 0 when not known
  char number = 0;  // 's', 'p' or 0 when not known
};


bool IsNounOrName(std::string_view reading) {
  return StartsWithTags(reading, {"n"}) || StartsWithTags(reading, {"np"});
}

bool IsFiniteEtre(std::string_view reading) {
  const std::string_view lemma = LemmaOf(reading);
  if (lemma != "être" && lemma != "Être") return false;
  if (!StartsWithTags(reading, {"vbser"}) && !StartsWithTags(reading, {"vblex"})) return false;
  return !HasTag(reading, "pp") && !HasTag(reading, "inf") && !HasTag(reading, "ger") &&
         !HasTag(reading, "pprs");
}

bool Agrees(std::string_view reading) {
  return (StartsWithTags(reading, {"vblex", "pp"}) || StartsWithTags(reading, {"adj"})) &&
         (HasTag(reading, "sg") || HasTag(reading, "pl"));
}

Agreement AgreementOf(std::string_view reading) {
  Agreement agreement;
  if (HasTag(reading, "f")) agreement.gender = 'f';
  if (HasTag(reading, "m")) agreement.gender = 'm';
  if (HasTag(reading, "sg")) agreement.number = 's';
  if (HasTag(reading, "pl")) agreement.number = 'p';
  if (agreement.gender == 0 && HasTag(reading, "mf")) agreement.gender = 'm';
  return agreement;
}

std::string Agreed(std::string reading, Agreement agreement) {
  if (agreement.gender == 'f' && HasTag(reading, "m")) reading = ReplaceTag(reading, "m", "f");
  if (agreement.gender == 'm' && HasTag(reading, "f")) reading = ReplaceTag(reading, "f", "m");
  if (agreement.number == 'p' && HasTag(reading, "sg")) reading = ReplaceTag(reading, "sg", "pl");
  if (agreement.number == 's' && HasTag(reading, "pl")) reading = ReplaceTag(reading, "pl", "sg");
  return reading;
}

// The first third-person subject pronoun before the line's first verb.
void GiveFirstSubjectItsGender(LexicalStream& french, char gender) {
  if (gender == 0) return;
  for (LexicalUnit& unit : french.units) {
    if (unit.readings.empty()) return;
    std::string& reading = unit.readings.front();
    if (IsSubjectPronounReading(reading)) {
      const std::string_view lemma = LemmaOf(reading);
      if (HasTag(reading, "p3") && (lemma == "il" || lemma == "Il" || lemma == "elle" || lemma == "Elle"))
        reading = Agreed(reading, Agreement{gender, 0});
      return;
    }
    if (StartsWithTags(reading, {"vblex"}) || StartsWithTags(reading, {"vbser"}) ||
        StartsWithTags(reading, {"vbhaver"}) || StartsWithTags(reading, {"vbmod"}) || IsNounOrName(reading))
      return;
  }
}

// The agreement a tense of "être" at units[at] asks of what follows it: the
// gender of the subject right before it (past "ne", object pronouns and
// adverbs), the number of the verb itself, which transfer already agreed.
Agreement AgreementAt(const std::vector<LexicalUnit>& units, std::size_t at, char englishGender,
                      bool firstClause) {
  Agreement agreement;
  const std::string& etre = units[at].readings.front();
  if (HasTag(etre, "sg")) agreement.number = 's';
  if (HasTag(etre, "pl")) agreement.number = 'p';
  if (agreement.number == 0) return agreement;
  for (std::size_t i = at; i-- > 0;) {
    if (units[i].readings.empty()) break;
    const std::string& reading = units[i].readings.front();
    if (StartsWithTags(reading, {"adv"}) || StartsWithTags(reading, {"prn", "pro"})) continue;
    if (IsSubjectPronounReading(reading) || IsNounOrName(reading)) {
      agreement.gender = AgreementOf(reading).gender;
      return agreement;
    }
    break;
  }
  // No subject in sight: the pivot dropped the first clause's, which English shows.
  agreement.gender = firstClause ? englishGender : 0;
  if (agreement.gender == 0) agreement.number = 0;
  return agreement;
}

bool IsThirdPersonVerb(std::string_view reading) {
  return (StartsWithTags(reading, {"vblex"}) || StartsWithTags(reading, {"vbser"}) ||
          StartsWithTags(reading, {"vbhaver"}) || StartsWithTags(reading, {"vbmod"})) &&
         HasTag(reading, "p3");
}

// A first subject English says is "I", "we" or "you", given back by the pivot in
// the third person ("Il se sentait" for "I felt"): the pronoun, a reflexive
// before the verb, and the verb take English's person, and the generator
// inflects them. Where the pivot dropped the subject, the reflexive and the
// verb still take the person; the subject is put back later.
void GiveFirstSubjectItsPerson(LexicalStream& french, char person, char number) {
  if ((person != '1' && person != '2') || number == 0) return;
  const bool plural = number == 'p';
  const std::string tags = std::string("<p") + person + "><mf><" + (plural ? "pl" : "sg") + ">";
  const char* subject = person == '1' ? (plural ? "nous" : "je") : (plural ? "vous" : "tu");
  const char* reflexive = person == '1' ? (plural ? "nous" : "me") : (plural ? "vous" : "te");
  bool changed = false;
  for (LexicalUnit& unit : french.units) {
    if (unit.readings.empty()) return;
    std::string& reading = unit.readings.front();
    if (IsPunctuation(unit)) continue;
    const std::string_view lemma = LemmaOf(reading);
    if (IsSubjectPronounReading(reading)) {
      if (changed || !HasTag(reading, "p3") ||
          (lemma != "il" && lemma != "Il" && lemma != "elle" && lemma != "Elle"))
        return;
      std::string word = subject;
      if (lemma[0] == 'I' || lemma[0] == 'E') word[0] = static_cast<char>(word[0] - 'a' + 'A');
      reading = word + "<prn><tn>" + tags;
      changed = true;
    } else if (StartsWithTags(reading, {"prn", "pro"}) && (lemma == "se" || lemma == "Se")) {
      reading = std::string(reflexive) + "<prn><pro>" + tags;
    } else if (IsThirdPersonVerb(reading)) {
      std::string verb = ReplaceTag(reading, "p3", std::string("p") + person);
      verb = ReplaceTag(verb, plural ? "sg" : "pl", plural ? "pl" : "sg");
      reading = verb;
      return;
    } else if (!StartsWithTags(reading, {"adv"}) && !StartsWithTags(reading, {"prn", "pro"})) {
      return;
    }
  }
}

}  // namespace

void AgreeWithSubject(LexicalStream& french, const EnglishFacts& english) {
  GiveFirstSubjectItsPerson(french, english.subjectPerson, english.subjectNumber);
  GiveFirstSubjectItsGender(french, english.subjectGender);
  auto& units = french.units;
  bool firstClause = true;
  Agreement wanted;
  bool afterEtre = false;
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (units[i].readings.empty()) continue;
    std::string& reading = units[i].readings.front();
    if (IsPunctuation(units[i]) || StartsWithTags(reading, {"cnjsub"}) ||
        StartsWithTags(reading, {"cnjcoo"})) {
      afterEtre = false;
      firstClause = false;
    } else if (IsFiniteEtre(reading)) {
      wanted = AgreementAt(units, i, english.subjectGender, firstClause);
      afterEtre = wanted.number != 0;
    } else if (afterEtre && Agrees(reading)) {
      reading = Agreed(reading, wanted);
      afterEtre = false;
    } else if (!StartsWithTags(reading, {"adv"})) {
      afterEtre = false;
    }
  }
}

}  // namespace vokabino
