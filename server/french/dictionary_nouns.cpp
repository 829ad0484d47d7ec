#include "server/french/dictionary_nouns.h"

#include <string>
#include <string_view>
#include <vector>

#include "server/french/dictionary_verbs.h"
#include "server/french/french_unit_words.h"
#include "text/codepage.h"

namespace vokabino {
namespace {

bool IsCommonNounReading(std::string_view reading) {
  return StartsWithTags(reading, {"n"}) && reading.find('#') == std::string_view::npos;
}

// The gender tag of a French noun's reading; Unknown for "<mf>" or none.
FrenchGender GenderOfNounReading(std::string_view reading) {
  if (HasTag(reading, "m")) return FrenchGender::Masculine;
  if (HasTag(reading, "f")) return FrenchGender::Feminine;
  return FrenchGender::Unknown;
}

bool NounBeside(const LexicalStream& stream, std::size_t i) {
  return (i > 0 && AnyReading(stream.units[i - 1], IsCommonNounReading)) ||
         (i + 1 < stream.units.size() && AnyReading(stream.units[i + 1], IsCommonNounReading));
}

// The one single-word rendering the spelling dictionary reads as a noun of the
// given gender, or "" when renderings hold no noun, or several, or one of
// another gender.
Text SoleNounRendering(const std::vector<Text>& renderings, const NounGenderTest& genderOf,
                       FrenchGender gender) {
  Text sole;
  for (const Text& rendering : renderings) {
    if (rendering.empty() || rendering.find_first_of(" '-") != Text::npos) continue;
    const Text lower = LowerWord(rendering);
    const FrenchGender found = genderOf(lower);
    if (found == FrenchGender::Unknown) continue;
    if (!sole.empty() && sole != lower) return {};
    if (found != gender) return {};
    sole = lower;
  }
  return sole;
}

bool AgreesWithinNounPhrase(std::string_view reading) {
  return StartsWithTags(reading, {"det"}) || StartsWithTags(reading, {"predet"}) ||
         StartsWithTags(reading, {"adj"}) || StartsWithTags(reading, {"num"});
}

void SwapGender(LexicalUnit& unit, FrenchGender to) {
  std::string& reading = unit.readings.front();
  const std::string_view from = to == FrenchGender::Feminine ? "m" : "f";
  if (!HasTag(reading, from)) return;
  reading = ReplaceTag(reading, from, to == FrenchGender::Feminine ? "f" : "m");
  unit.readings.resize(1);
}

// The determiners and adjectives around the noun at i take its new gender;
// words of both genders ("<mf>") stay as they are.
void AgreeNounPhrase(LexicalStream& french, std::size_t i, FrenchGender to) {
  for (std::size_t j = i; j > 0; --j) {
    const std::string* reading = FirstReading(french.units[j - 1]);
    if (reading == nullptr || !AgreesWithinNounPhrase(*reading)) break;
    SwapGender(french.units[j - 1], to);
  }
  for (std::size_t j = i + 1; j < french.units.size(); ++j) {
    const std::string* reading = FirstReading(french.units[j]);
    if (reading == nullptr || !StartsWithTags(*reading, {"adj"})) break;
    SwapGender(french.units[j], to);
  }
}

}  // namespace

int RenderNounsByDictionary(const LexicalStream& english, LexicalStream& french,
                            const EnglishFrenchDictionary& dictionary,
                            const NounGenderTest& genderOf) {
  std::vector<std::size_t> englishNouns;
  for (std::size_t i = 0; i < english.units.size(); ++i) {
    if (AnyReading(english.units[i], IsCommonNounReading)) englishNouns.push_back(i);
  }
  std::vector<std::size_t> frenchNouns;
  for (std::size_t i = 0; i < french.units.size(); ++i) {
    const std::string* reading = FirstReading(french.units[i]);
    if (reading != nullptr && IsCommonNounReading(*reading)) frenchNouns.push_back(i);
  }
  if (englishNouns.size() != frenchNouns.size()) return 0;
  int changed = 0;
  for (std::size_t k = 0; k < englishNouns.size(); ++k) {
    const LexicalUnit& englishUnit = english.units[englishNouns[k]];
    if (!AllReadings(englishUnit, IsCommonNounReading) || NounBeside(english, englishNouns[k]))
      continue;
    if (NounBeside(french, frenchNouns[k])) continue;
    std::string_view englishView;
    if (!OneLemma(englishUnit, englishView)) continue;
    const Text englishLemma = LowerWord(englishView);
    std::string& reading = french.units[frenchNouns[k]].readings.front();
    const Text frenchLemma = LowerWord(Utf8ToCp1252(std::string(LemmaOf(reading))));
    const std::vector<Text>* renderings = LookUpEnglishWord(dictionary, englishLemma);
    if (renderings == nullptr || ListsLemma(*renderings, frenchLemma) ||
        Cognates(englishLemma, frenchLemma) || !RendersSomeWord(dictionary, frenchLemma))
      continue;
    const FrenchGender gender = GenderOfNounReading(reading);
    if (gender == FrenchGender::Unknown) continue;
    // The dictionary's one noun is often a rare or bookish one ("individu" for
    // "guy", "pupitre" for "desk"); a cognate of the English noun ("manières"
    // for "manners") is the likeliest in speech, and the only one taken.
    std::vector<Text> cognates;
    for (const Text& rendering : *renderings) {
      if (Cognates(englishLemma, LowerWord(rendering))) cognates.push_back(rendering);
    }
    Text sole = SoleNounRendering(cognates, genderOf, gender);
    FrenchGender soleGender = gender;
    if (sole.empty()) {
      const FrenchGender other =
          gender == FrenchGender::Masculine ? FrenchGender::Feminine : FrenchGender::Masculine;
      sole = SoleNounRendering(cognates, genderOf, other);
      soleGender = other;
    }
    // An "h" may be aspirated ("la hache"), which the generator elides all the same.
    if (sole.empty() || sole.front() == 'h') continue;
    reading = Cp1252ToUtf8(sole) + reading.substr(LemmaOf(reading).size());
    french.units[frenchNouns[k]].readings.resize(1);
    if (soleGender != gender) {
      reading = ReplaceTag(reading, gender == FrenchGender::Masculine ? "m" : "f",
                           soleGender == FrenchGender::Masculine ? "m" : "f");
      AgreeNounPhrase(french, frenchNouns[k], soleGender);
    }
    ++changed;
  }
  return changed;
}

}  // namespace vokabino
