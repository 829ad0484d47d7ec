/*
 * Splits a stream into sentences at units whose first reading carries "sent", reads from the
 * English units the subject pronoun each sentence opens with, and rewrites each French sentence
 * after the first so that its opening pronoun and first finite verb take that person, number and
 * gender. ReadSentenceSubjects runs on the English side and SubjectOfEachSentence takes its
 * result. The two sides are paired by sentence index alone, so both must split into the same
 * number of sentences.
 */
#include "server/french/sentence_subjects.h"

#include "server/french/french_unit_words.h"

#include <algorithm>

namespace vokabino {
namespace {

bool EndsSentence(const LexicalUnit& unit) {
  return !unit.readings.empty() && HasTag(unit.readings.front(), "sent");
}

// The first unit of each sentence.
std::vector<std::size_t> SentenceStarts(const LexicalStream& stream) {
  // Units [Where, ?, We, waited, .] give starts {0, 2}: a "sent" unit closes the sentence, and the
  // next other unit opens one.
  std::vector<std::size_t> starts;
  bool open = false;
  for (std::size_t i = 0; i < stream.units.size(); ++i) {
    if (EndsSentence(stream.units[i])) {
      open = false;
    } else if (!open) {
      starts.push_back(i);
      open = true;
    }
  }
  return starts;
}

// Any number other than "sg" counts as plural, and any person other than p1 or p2 counts as third.
std::string SubjectLemma(const Person& person, bool feminine) {
  if (person.number == "sg") {
    if (person.person == "p1") return "je";
    if (person.person == "p2") return "tu";
    return feminine ? "elle" : "il";
  }
  if (person.person == "p1") return "nous";
  if (person.person == "p2") return "vous";
  return feminine ? "elles" : "ils";
}

bool IsFiniteFrenchVerb(std::string_view r) {
  return IsVerbInPerson(r) && !HasTag(r, "imp");
}

}  // namespace

std::vector<std::string> ReadSentenceSubjects(const LexicalStream& english) {
  std::vector<std::string> subjects;
  for (std::size_t start : SentenceStarts(english)) {
    std::string subject;
    for (const std::string& r : english.units[start].readings) {
      // The last subject reading that is not tagged "sp" wins, so a sentence with only "sp"
      // readings stays "".
      if (IsEnglishSubjectPronoun(r) && !HasTag(r, "sp")) subject = r;
    }
    subjects.push_back(subject);
  }
  // Only a later sentence's subject is of use (SubjectOfEachSentence).
  if (std::all_of(subjects.begin() + std::min<std::size_t>(1, subjects.size()), subjects.end(),
                  [](const std::string& s) { return s.empty(); }))
    subjects.clear();
  return subjects;
}

int SubjectOfEachSentence(LexicalStream& french, const std::vector<std::string>& subjects) {
  const std::vector<std::size_t> starts = SentenceStarts(french);
  // Sentences are paired by index, so differing counts or a single sentence leave the French
  // untouched.
  if (starts.size() != subjects.size() || starts.size() < 2) return 0;
  int changed = 0;
  for (std::size_t k = 1; k < starts.size(); ++k) {
    Person english;
    if (subjects[k].empty() || !PersonOf(subjects[k], english)) continue;
    // Only a "pl" tag makes the number plural. Anything else is singular.
    english.number = HasTag(subjects[k], "pl") ? "pl" : "sg";
    const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : french.units.size();
    const std::size_t at = starts[k];
    std::string& pronoun = french.units[at].readings.front();
    Person french_;
    if (!IsSubjectPronounReading(pronoun) || !PersonOf(pronoun, french_)) continue;
    french_.number = HasTag(pronoun, "pl") ? "pl" : "sg";
    const bool feminine = HasTag(subjects[k], "f");
    // Pro-drop pivots give a dropped "she" back as "il": the third person's
    // gender counts too.
    const bool sameGender = english.person != "p3" || HasTag(pronoun, "f") == feminine;
    if (french_.person == english.person && french_.number == english.number && sameGender) continue;
    const std::string gender = english.person == "p3" ? (feminine ? "f" : "m") : "mf";
    pronoun = WithCapital(SubjectLemma(english, feminine), StartsWithCapital(pronoun)) + "<prn><tn><" +
              english.person + "><" + gender + "><" + english.number + ">";
    // Only the first finite verb before the next sentence's start is retagged. An imperative is
    // passed over.
    for (std::size_t i = at + 1; i < end; ++i) {
      std::string& verb = french.units[i].readings.front();
      if (!IsFiniteFrenchVerb(verb)) continue;
      Person was;
      PersonOf(verb, was);
      verb = ReplaceTag(verb, was.person, english.person);
      verb = ReplaceTag(verb, HasTag(verb, "pl") ? "pl" : "sg", english.number);
      break;
    }
    // The sentence counts as changed even when no verb follows the pronoun.
    ++changed;
  }
  return changed;
}

}  // namespace vokabino
