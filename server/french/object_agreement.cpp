#include "server/french/object_agreement.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "server/french/french_unit_words.h"

namespace vokabino {
namespace {

// The clitic "le", "la", "les" before a verb: the direct object pronoun.
bool IsDirectObjectClitic(std::string_view reading) {
  return LowerWord(LemmaOf(reading)) == "le" && StartsWithTags(reading, {"prn", "pro"});
}

bool IsFiniteAvoir(std::string_view reading) {
  return LowerWord(LemmaOf(reading)) == "avoir" && StartsWithTags(reading, {"vbhaver"}) &&
         !HasTag(reading, "pp") && !HasTag(reading, "inf") && !HasTag(reading, "ger") &&
         !HasTag(reading, "pprs");
}

// "nous", "vous": direct or indirect, of a gender French does not show.
bool IsUnreadObjectPronoun(std::string_view reading) {
  const std::string lemma = LowerWord(LemmaOf(reading));
  return StartsWithTags(reading, {"prn", "pro"}) && (lemma == "nous" || lemma == "vous");
}

// A relative "que" earlier in the clause: its antecedent may be the object
// the participle agrees with ("la lettre qu'il a écrite").
bool RelativeObjectBefore(const std::vector<LexicalUnit>& units, std::size_t avoir) {
  for (std::size_t i = avoir; i-- > 0;) {
    const std::string& reading = FirstReadingOf(units[i]);
    if (IsPunctuation(units[i]) || StartsWithTags(reading, {"cnjcoo"})) return false;
    if (LowerWord(LemmaOf(reading)) == "que" && StartsWithTags(reading, {"rel"})) return true;
  }
  return false;
}

// The gender ('f', 'm') English gave the one "him"/"her" it had as a direct
// object, 0 when it had none, several, or "them".
char EnglishObjectGender(const std::string& directObjects) {
  if (directObjects.size() != 1 || directObjects[0] == 'p') return 0;
  return directObjects[0];
}

}  // namespace

int ParticipleAgreesWithObjectPronoun(LexicalStream& french, const std::string& directObjects) {
  auto& units = french.units;
  int agreed = 0;
  for (std::size_t avoir = 0; avoir + 1 < units.size(); ++avoir) {
    if (!IsFiniteAvoir(FirstReadingOf(units[avoir]))) continue;
    std::size_t verb = avoir + 1;
    while (verb < units.size() && IsAdverbReading(FirstReadingOf(units[verb]))) ++verb;
    if (verb == units.size()) continue;
    const std::string& participle = FirstReadingOf(units[verb]);
    if (!StartsWithTags(participle, {"vblex", "pp"})) continue;
    const bool multiword = participle.find('#') != std::string::npos;
    const std::string lemma = LowerWord(LemmaOf(participle));
    const std::string pronoun = avoir > 0 ? FirstReadingOf(units[avoir - 1]) : std::string();
    // The pivots agree the participle with the subject ("Ils l'ont aidés");
    // with avoir it agrees only with a direct object before it.
    char gender = 'm';
    char number = 's';
    if (IsDirectObjectClitic(pronoun) && lemma != "faire" && lemma != "laisser") {
      number = HasTag(pronoun, "pl") ? 'p' : 's';
      if (HasTag(pronoun, "f")) gender = 'f';
      // "l'" before the auxiliary shows no gender: English's "him"/"her" does.
      if (number == 's' && EnglishObjectGender(directObjects) != 0) gender = EnglishObjectGender(directObjects);
    } else if (IsUnreadObjectPronoun(pronoun) || RelativeObjectBefore(units, avoir)) {
      continue;
    }
    if (multiword && (gender != 'm' || number != 's')) continue;  // left whole
    const bool hasGender = HasTag(participle, "m") || HasTag(participle, "f");
    const bool hasNumber = HasTag(participle, "sg") || HasTag(participle, "pl");
    if (!hasGender || !hasNumber) continue;
    std::string mended = ReplaceTag(participle, gender == 'f' ? "m" : "f", gender == 'f' ? "f" : "m");
    mended = ReplaceTag(mended, number == 'p' ? "sg" : "pl", number == 'p' ? "pl" : "sg");
    if (mended == participle) continue;
    units[verb].readings = {mended};
    ++agreed;
  }
  return agreed;
}

}  // namespace vokabino
