#include "server/french/liking_verbs.h"

#include "server/french/french_unit_words.h"

#include <cctype>
#include <string>
#include <string_view>
#include <utility>

namespace vokabino {
namespace {

// The person of an object pronoun as the one who likes; false for others.
bool LikerOf(std::string_view reading, Person& out) {
  if (!StartsWithTags(reading, {"prn", "pro"})) return false;
  const std::string lemma = LowerWord(LemmaOf(reading));
  if (lemma == "me") out = {"p1", "sg"};
  else if (lemma == "te") out = {"p2", "sg"};
  else if (lemma == "lui") out = {"p3", "sg"};
  else if (lemma == "nous") out = {"p1", "pl"};
  else if (lemma == "vous") out = {"p2", "pl"};
  else if (lemma == "leur") out = {"p3", "pl"};
  else return false;
  return true;
}

std::string SubjectFor(const Person& p, char gender, bool capital) {
  std::string lemma;
  std::string tags;
  if (p.person == "p1") {
    lemma = p.number == "sg" ? "je" : "nous";
    tags = "<prn><tn><p1><mf><" + p.number + ">";
  } else if (p.person == "p2") {
    lemma = p.number == "sg" ? "tu" : "vous";
    tags = "<prn><tn><p2><mf><" + p.number + ">";
  } else {
    lemma = "il";
    tags = std::string("<prn><tn><p3><") + (gender == 'f' ? "f" : "m") + "><" + p.number + ">";
  }
  if (capital) lemma[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(lemma[0])));
  return lemma + tags;
}

std::string WithPerson(std::string_view reading, const Person& p) {
  std::string out(reading);
  for (const char* person : {"p1", "p2", "p3"}) out = ReplaceTag(out, person, p.person);
  for (const char* number : {"sg", "pl"}) out = ReplaceTag(out, number, p.number);
  return out;
}

bool IsCapital(std::string_view reading) {
  return !reading.empty() && std::isupper(static_cast<unsigned char>(reading[0]));
}

bool IsNounPhraseWord(std::string_view r) {
  return StartsWithTags(r, {"n"}) || StartsWithTags(r, {"np"}) || StartsWithTags(r, {"det"}) ||
         StartsWithTags(r, {"adj"});
}

// Removes the "à" that opens, with the clause, the noun phrase ending at
// `last`; its capital passes to the word after it. True when it did.
bool DropDativeA(LexicalStream& french, std::size_t last) {
  auto& units = french.units;
  std::size_t first = last;
  while (first > 0 && IsNounPhraseWord(FirstReadingOf(units[first - 1]))) --first;
  if (first == 0) return false;
  const std::string& a = FirstReadingOf(units[first - 1]);
  const bool capitalA = LemmaOf(a) == "\xC3\x80";  // "À" in UTF-8
  if (!StartsWithTags(a, {"pr"}) || (LemmaOf(a) != "\xC3\xA0" && !capitalA)) return false;
  if (first - 1 > 0 && !IsPunctuation(units[first - 2])) return false;
  if (capitalA && !units[first].readings.empty())
    units[first].readings.front()[0] =
        static_cast<char>(std::toupper(static_cast<unsigned char>(units[first].readings.front()[0])));
  units.erase(units.begin() + static_cast<std::ptrdiff_t>(first - 1));
  french.blanks.erase(french.blanks.begin() + static_cast<std::ptrdiff_t>(first));
  return true;
}

}  // namespace

bool SaysLike(const LexicalStream& english) {
  for (const LexicalUnit& unit : english.units) {
    for (const std::string& r : unit.readings)
      if (StartsWithTags(r, {"vblex"}) && LowerWord(LemmaOf(r)) == "like") return true;
  }
  return false;
}

void LikingAsAimer(LexicalStream& french, bool englishLikes, char subjectGender) {
  if (!englishLikes) return;
  auto& units = french.units;
  auto& blanks = french.blanks;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const std::string verb = FirstReadingOf(units[i]);
    if (!StartsWithTags(verb, {"vblex"}) || LowerWord(LemmaOf(verb)) != "plaire") continue;
    // The auxiliary of a passé composé, then the pronoun, "ne" between.
    std::size_t at = i;
    std::size_t auxiliary = units.size();
    if (at > 0 && HasTag(verb, "pp") && LowerWord(LemmaOf(FirstReadingOf(units[at - 1]))) == "avoir") {
      auxiliary = --at;
    }
    if (at > 0 && IsNe(FirstReadingOf(units[at - 1]))) --at;
    if (at == 0) continue;
    const std::size_t pronoun = at - 1;
    Person liker;
    if (!LikerOf(FirstReadingOf(units[pronoun]), liker)) {
      // "Nous plaisons la mer": the pivot kept the one who likes as the
      // subject and lost the pronoun; only the verb is wrong.
      Person subjectPerson;
      Person verbPerson;
      if (auxiliary == units.size() && StartsWithTags(FirstReadingOf(units[pronoun]), {"prn", "tn"}) &&
          PersonOf(FirstReadingOf(units[pronoun]), subjectPerson) && PersonOf(verb, verbPerson) &&
          subjectPerson.person != "p3" && subjectPerson.person == verbPerson.person &&
          subjectPerson.number == verbPerson.number)
        units[i].readings = {"aimer" + verb.substr(LemmaOf(verb).size())};
      continue;
    }
    const bool capital = IsCapital(FirstReadingOf(units[pronoun]));

    // The subject before the pronoun ("Je ne me plais pas": "ne" between).
    std::size_t subject = pronoun;
    if (subject > 0 && IsNe(FirstReadingOf(units[subject - 1]))) --subject;
    const bool subjectBefore = subject > 0 && StartsWithTags(FirstReadingOf(units[subject - 1]), {"prn", "tn"});
    const bool nameBefore = subject > 0 && (StartsWithTags(FirstReadingOf(units[subject - 1]), {"np"}) ||
                                            StartsWithTags(FirstReadingOf(units[subject - 1]), {"n"}));

    std::string rest = verb.substr(LemmaOf(verb).size());
    // "Je me plaire": the pivot's infinitive stood for the English present.
    if (HasTag(verb, "inf"))
      rest = ReplaceTag(rest, "inf", "pri") + "<" + liker.person + "><" + liker.number + ">";
    units[i].readings = {HasTag(rest, "pp") ? "aimer" + rest : WithPerson("aimer" + rest, liker)};
    if (auxiliary != units.size()) units[auxiliary].readings = {WithPerson(FirstReadingOf(units[auxiliary]), liker)};
    if (!subjectBefore && !nameBefore) {
      if (subject < pronoun) {
        // "ne me plaît pas" -> "je n'aime pas": the subject goes before "ne".
        const bool first = subject == 0;
        units[pronoun].readings = {SubjectFor(liker, subjectGender, capital || first)};
        if (first) units[subject].readings = {LowerWord(LemmaOf(FirstReadingOf(units[subject]))) + "<adv>"};
        std::swap(units[subject], units[pronoun]);
      } else {
        units[pronoun].readings = {SubjectFor(liker, subjectGender, capital)};
      }
      continue;
    }
    std::string liked;  // the pivot's subject, the thing liked, when it is a pronoun
    if (subjectBefore) {
      const std::string old = FirstReadingOf(units[subject - 1]);
      Person oldPerson;
      if (PersonOf(old, oldPerson) && oldPerson.person == "p3" &&
          !(liker.person == "p3" && liker.number == oldPerson.number))
        liked = oldPerson.number == "pl" ? "les<prn><pro><p3><mf><pl>" : "le<prn><pro><p3><m><sg>";
      units[subject - 1].readings = {SubjectFor(liker, subjectGender, IsCapital(old))};
    }
    // Nothing after the verb to like but punctuation: "il te plaira" -> "tu l'aimeras".
    std::size_t after = i + 1;
    while (after < units.size() && StartsWithTags(FirstReadingOf(units[after]), {"adv"})) ++after;
    const bool objectAfter = after < units.size() && !IsPunctuation(units[after]);
    if (!liked.empty() && !objectAfter) {
      units[pronoun].readings = {liked};
    } else {
      units.erase(units.begin() + static_cast<std::ptrdiff_t>(pronoun));
      blanks.erase(blanks.begin() + static_cast<std::ptrdiff_t>(pronoun) + 1);
      --i;
      // "À mon frère lui plaît": the noun after "à" is the one who likes.
      if (nameBefore && DropDativeA(french, subject - 1)) --i;
    }
  }
}

}  // namespace vokabino
