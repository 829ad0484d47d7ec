#include "server/french/question_past.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "server/french/french_unit_words.h"

namespace vokabino {
namespace {

constexpr std::string_view kQuestionWords[] = {"what", "which", "who", "whom", "whose"};

bool IsQuestionWord(std::string_view r) {
  return (StartsWithTags(r, {"prn", "itg"}) || StartsWithTags(r, {"det", "itg"})) &&
         IsOneOf(kQuestionWords, LowerWord(LemmaOf(r)));
}

bool IsDidAlone(std::string_view r) {
  return LowerWord(LemmaOf(r)) == "do" && StartsWithTags(r, {"vbdo", "past"}) &&
         r.find('+') == std::string_view::npos;
}

bool IsDoAsVerb(std::string_view r) {
  return LowerWord(LemmaOf(r)) == "do" && StartsWithTags(r, {"vblex", "past"});
}

// A "did" unit: its readings are only the auxiliary's and the verb "do"'s past.
bool IsDidUnit(const LexicalUnit& unit) {
  if (!AnyReading(unit, IsDidAlone)) return false;
  for (const std::string& r : unit.readings)
    if (!IsDidAlone(r) && !IsDoAsVerb(r)) return false;
  return true;
}

bool IsNounPart(std::string_view r) {
  return StartsWithTags(r, {"n"}) || StartsWithTags(r, {"adj"}) || StartsWithTags(r, {"pr"});
}

bool IsPlainDeterminer(std::string_view r) { return StartsWithTags(r, {"det"}) && !HasTag(r, "itg"); }

bool IsFrenchSubject(std::string_view r) {
  return StartsWithTags(r, {"prn", "tn"}) || IsNounTagged(r) || IsName(r);
}

bool IsPresent(std::string_view r) {
  return (StartsWithTags(r, {"vblex"}) || StartsWithTags(r, {"vbhaver"}) || StartsWithTags(r, {"vbser"}) ||
          StartsWithTags(r, {"vbmod"})) &&
         HasTag(r, "pri");
}

bool IsSubjectAskingWord(std::string_view r) {
  const std::string lemma = LowerWord(LemmaOf(r));
  return StartsWithTags(r, {"prn", "itg"}) && (lemma == "qui est-ce qui" || lemma == "qu'est-ce qui");
}

}  // namespace

int ObjectQuestionWordBeforeSubject(LexicalStream& french) {
  auto& units = french.units;
  auto& blanks = french.blanks;
  std::size_t i = 0;
  while (i < units.size() && IsPunctuation(units[i])) ++i;
  // Only the question's own opening word: inside a line the pivots also give
  // a relative "what" as "qui est-ce qui".
  if (i + 1 >= units.size()) return 0;
  const std::string& r = FirstReadingOf(units[i]);
  if (!IsSubjectAskingWord(r) || !StartsWithTags(FirstReadingOf(units[i + 1]), {"prn", "tn"})) return 0;
  const std::string lemma(LemmaOf(r));
  // "qui" asks for the person, "que" for the thing; "-ce qui" becomes "-ce que".
  std::string said = lemma.substr(0, lemma.size() - 3);
  const bool elide = StartsWithVowelSound(LemmaOf(FirstReadingOf(units[i + 1])));
  said += elide ? "qu'" : "que";
  // The generator copies blanks as they are: the words travel there, so no
  // tag of theirs can go wrong and "qu'" joins the pronoun as written.
  blanks[i] += said + (elide ? std::string() : blanks[i + 1]);
  units.erase(units.begin() + static_cast<std::ptrdiff_t>(i));
  blanks.erase(blanks.begin() + static_cast<std::ptrdiff_t>(i + 1));
  return 1;
}

bool AsksWithDid(const LexicalStream& english, std::string* subject) {
  const auto& units = english.units;
  std::size_t i = 0;
  while (i < units.size() && IsPunctuation(units[i])) ++i;
  if (i >= units.size() || !AnyReading(units[i], IsQuestionWord)) return false;
  ++i;
  for (int n = 0; n < 2 && i < units.size() && !IsDidUnit(units[i]) && AnyReading(units[i], IsNounPart); ++n)
    ++i;
  if (i >= units.size() || !IsDidUnit(units[i])) return false;
  ++i;
  if (i >= units.size()) return false;
  std::string found;
  if (AnyReading(units[i], IsEnglishSubjectPronoun) || AnyReading(units[i], IsName)) {
    for (const std::string& r : units[i].readings)
      if (IsEnglishSubjectPronoun(r) || IsName(r)) found = r;
    ++i;
  } else if (AnyReading(units[i], IsPlainDeterminer)) {
    ++i;
    int n = 0;
    for (; n < 2 && i < units.size() && AnyReading(units[i], IsNounPart) && !AnyReading(units[i], IsBaseVerb); ++n)
      ++i;
    if (n == 0) return false;
  } else {
    return false;
  }
  if (i >= units.size() || !AnyReading(units[i], IsBaseVerb)) return false;
  if (subject != nullptr) *subject = found;
  return true;
}

int PasseComposeForDidQuestion(LexicalStream& french, bool asksWithDid) {
  if (!asksWithDid) return 0;
  auto& units = french.units;
  std::size_t verb = 0;
  for (; verb < units.size(); ++verb) {
    const std::string& r = FirstReadingOf(units[verb]);
    if (IsVerbReading(r)) break;
  }
  if (verb == 0 || verb == units.size()) return 0;
  const std::string reading = FirstReadingOf(units[verb]);
  if (!IsPresent(reading) || StartsWithTags(reading, {"vbmod"})) return 0;
  Person person;
  if (!PersonOf(reading, person)) return 0;
  // "avoir" or "être" before a participle: the pivot made the past itself.
  if (verb + 1 < units.size() && HasTag(FirstReadingOf(units[verb + 1]), "pp")) return 0;
  std::size_t before = verb - 1;
  while (before > 0 && IsObjectPronounReading(FirstReadingOf(units[before]))) {
    // A reflexive pronoun of the verb's own person makes a pronominal verb:
    // its auxiliary is "être" and its participle agrees, left to the pivots.
    if (FirstReadingOf(units[before]) == Reflexive(person, false)) return 0;
    --before;
  }
  if (!IsFrenchSubject(FirstReadingOf(units[before]))) return 0;

  const std::string lemma(LemmaOf(reading));
  const bool etre = TakesEtre(lemma);
  const std::string tags = "<pri><" + person.person + "><" + person.number + ">";
  const std::string auxiliary = etre ? "être<vbser>" + tags : "avoir<vbhaver>" + tags;
  const std::size_t category = reading.find('>', lemma.size());
  const std::string participle =
      reading.substr(0, category + 1) + "<pp><m><sg>" +
      // the rest of a multi-word lemma ("# up") follows its tags
      (reading.find('#') != std::string::npos ? reading.substr(reading.find('#')) : std::string());
  LexicalUnit aux;
  aux.readings = {auxiliary};
  units[verb].readings = {participle};
  units[verb].hasSurface = false;
  units.insert(units.begin() + static_cast<std::ptrdiff_t>(verb), std::move(aux));
  french.blanks.insert(french.blanks.begin() + static_cast<std::ptrdiff_t>(verb + 1), " ");
  return 1;
}

}  // namespace vokabino
