#include "server/french/object_agreement.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "server/french/french_unit_words.h"

namespace vokabino {
namespace {

// "la" or "les" as an object pronoun: the clitic "le" lemma, feminine or plural.
bool IsAgreeingObjectPronoun(std::string_view reading) {
  return LowerAscii(LemmaOf(reading)) == "le" && StartsWithTags(reading, {"prn", "pro"}) &&
         ((HasTag(reading, "f") && HasTag(reading, "sg")) || HasTag(reading, "pl"));
}

bool IsFiniteAvoir(std::string_view reading) {
  return LowerAscii(LemmaOf(reading)) == "avoir" && StartsWithTags(reading, {"vbhaver"}) &&
         !HasTag(reading, "pp") && !HasTag(reading, "inf") && !HasTag(reading, "ger") &&
         !HasTag(reading, "pprs");
}

bool IsPlainMasculineParticiple(std::string_view reading) {
  return StartsWithTags(reading, {"vblex", "pp", "m", "sg"});
}

}  // namespace

int ParticipleAgreesWithObjectPronoun(LexicalStream& french) {
  auto& units = french.units;
  int agreed = 0;
  for (std::size_t i = 0; i + 2 < units.size(); ++i) {
    const std::string& pronoun = FirstReadingOf(units[i]);
    if (!IsAgreeingObjectPronoun(pronoun)) continue;
    if (!IsFiniteAvoir(FirstReadingOf(units[i + 1]))) continue;
    std::size_t verb = i + 2;
    while (verb < units.size() && IsAdverbReading(FirstReadingOf(units[verb]))) ++verb;
    if (verb == units.size()) continue;
    const std::string& participle = FirstReadingOf(units[verb]);
    // A multiword verb ("#" joins its rest after the tags) is left whole.
    if (!IsPlainMasculineParticiple(participle) || participle.find('#') != std::string::npos) continue;
    const std::string lemma = LowerAscii(LemmaOf(participle));
    if (lemma == "faire" || lemma == "laisser") continue;
    const bool plural = HasTag(pronoun, "pl");
    const bool feminine = HasTag(pronoun, "f");
    units[verb].readings = {std::string(LemmaOf(participle)) + "<vblex><pp><" + (feminine ? "f" : "m") +
                            "><" + (plural ? "pl" : "sg") + ">"};
    ++agreed;
  }
  return agreed;
}

}  // namespace vokabino
