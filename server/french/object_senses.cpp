#include "server/french/object_senses.h"

#include <initializer_list>
#include <string_view>

#include "server/french/french_unit_words.h"

namespace vokabino {
namespace {

struct ObjectSense {
  std::string_view verb;    // English verb
  std::string_view object;  // English object noun; "" for any noun
  std::initializer_list<std::string_view> pivotVerbs;  // French verbs the pivots choose
  std::string_view frenchVerb;                         // ... made this one
  std::initializer_list<std::string_view> pivotNouns;  // French nouns the pivots choose
  std::string_view frenchNoun;                         // ... made this one ("" keeps them)
  std::string_view gender;                             // its gender, "m" or "f"
};

const ObjectSense kSenses[] = {
    // Moving a thing from one place to another.
    {"move", "", {"remuer", "mouvoir", "bouger"}, "déplacer", {}, "", ""},
    // Photographs are taken.
    {"take", "picture", {"porter", "emporter", "amener", "emmener", "apporter"}, "prendre",
     {"tableau", "image", "photographie", "peinture", "dessin"}, "photo", "f"},
    {"take", "photo", {"porter", "emporter", "amener", "emmener", "apporter"}, "prendre", {}, "", ""},
    {"take", "photograph", {"porter", "emporter", "amener", "emmener", "apporter"}, "prendre", {}, "", ""},
};

bool MayOpenObject(const LexicalUnit& unit) {
  for (const std::string& r : unit.readings)
    if (IsDeterminerReading(r) || IsAdjectiveReading(r) || StartsWithTags(r, {"det"})) return true;
  return false;
}

// The lemma of the noun reading of unit, or "" when it has none.
std::string NounLemma(const LexicalUnit& unit) {
  for (const std::string& r : unit.readings)
    if (IsEnglishNoun(r)) return LowerWord(LemmaOf(r));
  return {};
}

}  // namespace

std::vector<VerbObject> ReadVerbObjects(const LexicalStream& english) {
  std::vector<VerbObject> pairs;
  const auto& units = english.units;
  for (std::size_t i = 0; i + 1 < units.size(); ++i) {
    std::string verb;
    for (const std::string& r : units[i].readings)
      if (IsLexicalVerb(r)) verb = LowerWord(LemmaOf(r));
    if (verb.empty()) continue;
    std::size_t at = i + 1;
    // At most a determiner and two adjectives before the noun ("the old red car").
    for (int k = 0; k < 3 && at < units.size() && MayOpenObject(units[at]) && NounLemma(units[at]).empty(); ++k)
      ++at;
    if (at == units.size() || at == i + 1) continue;  // a noun right after: not an object ("move house")
    const std::string object = NounLemma(units[at]);
    if (!object.empty()) pairs.push_back({verb, object});
  }
  return pairs;
}

int SensesByObject(LexicalStream& french, const std::vector<VerbObject>& pairs) {
  int changed = 0;
  for (const VerbObject& pair : pairs) {
    for (const ObjectSense& sense : kSenses) {
      if (sense.verb != pair.verb || (!sense.object.empty() && sense.object != pair.object)) continue;
      auto& units = french.units;
      for (std::size_t i = 0; i < units.size(); ++i) {
        std::string& reading = units[i].readings.front();
        if (!IsVerbReading(reading) || !IsOneOf(sense.pivotVerbs, LowerWord(LemmaOf(reading)))) continue;
        reading = WithLemma(reading, sense.frenchVerb);
        ++changed;
        if (sense.frenchNoun.empty()) break;
        // Its object: the first noun after it.
        for (std::size_t n = i + 1; n < units.size() && n <= i + 4; ++n) {
          std::string& noun = units[n].readings.front();
          if (!IsNounTagged(noun)) continue;
          if (!IsOneOf(sense.pivotNouns, LowerWord(LemmaOf(noun)))) break;
          const std::string number = HasTag(noun, "pl") ? "pl" : "sg";
          noun = std::string(sense.frenchNoun) + "<n><" + std::string(sense.gender) + "><" + number + ">";
          for (std::size_t d = i + 1; d < n; ++d) {
            std::string& word = units[d].readings.front();
            if (!IsDeterminerReading(word) && !IsAdjectiveReading(word)) continue;
            for (std::string_view from : {"m", "f", "mf"})
              if (HasTag(word, from)) word = ReplaceTag(word, from, sense.gender);
          }
          ++changed;
          break;
        }
        break;
      }
      break;
    }
  }
  return changed;
}

}  // namespace vokabino
