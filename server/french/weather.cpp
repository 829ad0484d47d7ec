/*
 * Turns the pivots' word-for-word "le temps est bon" into "il fait beau". ReadWeatherAdjective
 * goes first: it finds "weather" followed by a form of "be" in the English units and maps the
 * English adjective through kWeatherWords to its French form. IlFaitForWeather then looks for
 * "temps" or "météo" followed by a finite "être" and an adjective (or "bien") in the French units.
 * It rewrites the first such group: the verb becomes "faire" in the same tense, the noun becomes
 * "il", and the French adjective goes into the blanks.
 */
#include "server/french/weather.h"

#include <string_view>

#include "server/french/french_unit_words.h"

namespace vokabino {
namespace {

struct WeatherWord {
  std::string_view english;
  std::string_view french;
};
// English adjective lemmas, in lower case, mapped to the French adjective used of weather; several
// English words share one French word.
constexpr WeatherWord kWeatherWords[] = {
    {"nice", "beau"},    {"fine", "beau"},      {"good", "beau"},     {"lovely", "beau"},
    {"beautiful", "beau"}, {"great", "beau"},   {"sunny", "beau"},    {"bad", "mauvais"},
    {"awful", "mauvais"}, {"terrible", "mauvais"}, {"horrible", "mauvais"}, {"cold", "froid"},
    {"freezing", "froid"}, {"hot", "chaud"},    {"warm", "chaud"},    {"cool", "frais"},
    {"chilly", "frais"}, {"mild", "doux"},      {"grey", "gris"},     {"gray", "gris"},
};

// True when any reading of the unit is tagged "vbser", whatever its tense.
bool IsBe(const LexicalUnit& unit) {
  for (const std::string& r : unit.readings)
    if (StartsWithTags(r, {"vbser"})) return true;
  return false;
}

// Any reading tagged "vbmod" or "vaux" counts, so "will" and "would" before "be" are skipped.
bool IsModal(const LexicalUnit& unit) {
  for (const std::string& r : unit.readings)
    if (StartsWithTags(r, {"vbmod"}) || StartsWithTags(r, {"vaux"})) return true;
  return false;
}

// Only adjective readings are tried, in order; the first whose lemma is in the table decides, and
// an empty view means none matched.
std::string_view FrenchOfWeather(const LexicalUnit& unit) {
  for (const std::string& r : unit.readings) {
    if (!IsAdjectiveReading(r)) continue;
    const std::string lemma = LowerWord(LemmaOf(r));
    for (const WeatherWord& word : kWeatherWords)
      if (word.english == lemma) return word.french;
  }
  return {};
}

// The reading must carry a noun tag as well as the lemma, so another word spelled "temps" does not
// count.
bool IsWeatherNoun(std::string_view r) {
  const std::string lemma = LowerWord(LemmaOf(r));
  return IsNounTagged(r) && (lemma == "temps" || lemma == "météo");
}

// The tense tag of a finite verb reading ("pri" of "être<vbser><pri><p3><sg>"),
// "" for a participle, an infinitive or no verb.
std::string TenseOf(std::string_view r) {
  // For "être<vbser><pri><p3><sg>", the first '>' closes "<vbser", the next '<' opens "pri", and
  // "pri" is returned; a reading not in a person gives "" here.
  if (!IsVerbInPerson(r)) return {};
  const std::size_t first = r.find('>');
  const std::size_t open = r.find('<', first);
  const std::size_t close = r.find('>', open);
  if (open == std::string_view::npos || close == std::string_view::npos) return {};
  return std::string(r.substr(open + 1, close - open - 1));
}

}  // namespace

std::string ReadWeatherAdjective(const LexicalStream& english) {
  const auto& units = english.units;
  // Leaves room for "weather", a verb and an adjective after it.
  for (std::size_t i = 0; i + 2 < units.size(); ++i) {
    // Matched on the surface word, so "weather" counts only where the unit has a surface.
    if (!units[i].hasSurface || LowerWord(units[i].surface) != "weather") continue;
    std::size_t be = i + 1;
    while (be < units.size() && IsModal(units[be])) ++be;  // "will be", "would be"
    // A "weather" that is not followed by "be" is passed over, and a later one may still match.
    if (be == units.size() || !IsBe(units[be])) continue;
    std::size_t adjective = be + 1;
    while (adjective < units.size() && OnlyAdverbs(units[adjective])) ++adjective;
    // When adverbs run to the end of the line there is no adjective, and the search stops with "".
    if (adjective == units.size()) return {};
    // The first "weather ... be" decides: an adjective not in the table gives "" without looking
    // at later lines.
    return std::string(FrenchOfWeather(units[adjective]));
  }
  return {};
}

int IlFaitForWeather(LexicalStream& french, const std::string& adjective) {
  if (adjective.empty()) return 0;
  auto& units = french.units;
  for (std::size_t noun = 0; noun + 1 < units.size(); ++noun) {
    if (!IsWeatherNoun(FirstReadingOf(units[noun]))) continue;
    std::size_t verb = noun + 1;
    // One "ne" may stand between the noun and the verb: "le temps n'est pas bon".
    if (verb < units.size() && IsNe(FirstReadingOf(units[verb]))) ++verb;
    if (verb >= units.size() || LowerWord(LemmaOf(FirstReadingOf(units[verb]))) != "être") continue;
    const std::string tense = TenseOf(FirstReadingOf(units[verb]));
    // A participle or infinitive of "être" has no tense tag here, so compound tenses are left
    // alone.
    if (tense.empty()) continue;
    std::size_t said = verb + 1;
    // The pivots give "good" of weather as the adverb "bien".
    const auto isSaid = [&](std::size_t at) {
      const std::string& r = FirstReadingOf(units[at]);
      const std::string lemma = LowerWord(LemmaOf(r));
      return IsAdjectiveReading(r) || (IsAdverbReading(r) && (lemma == "bien" || lemma == "très bien"));
    };
    while (said < units.size() && !isSaid(said) && IsAdverbReading(FirstReadingOf(units[said]))) ++said;
    if (said == units.size() || !isSaid(said)) continue;
    // The capital is taken from the word that opens the subject: the determiner when there is one,
    // or else the noun.
    const bool determiner = noun > 0 && IsDeterminerReading(FirstReadingOf(units[noun - 1]));
    const std::size_t subject = determiner ? noun - 1 : noun;
    const bool capital = StartsWithCapital(FirstReadingOf(units[subject]));
    // The adjective travels as text in the blanks: the generator copies blanks
    // as they are, and its post-generation would make "beau" "bel" before a
    // vowel ("il fait bel aujourd'hui"), which is right only before a noun.
    const bool very = LowerWord(LemmaOf(FirstReadingOf(units[said]))) == "très bien";
    // The adjective, plus the blank that followed the erased unit, goes into the blank before it;
    // "très bien" becomes "très " plus the adjective, e.g. "très beau".
    french.blanks[said] += (very ? "très " : "") + adjective + french.blanks[said + 1];
    units.erase(units.begin() + static_cast<std::ptrdiff_t>(said));
    french.blanks.erase(french.blanks.begin() + static_cast<std::ptrdiff_t>(said) + 1);
    // The tense tag copied from "être" keeps "est" as "fait", "était" as "faisait", and so on; the
    // person is always third singular.
    units[verb].readings = {"faire<vblex><" + tense + "><p3><sg>"};
    units[noun].readings = {WithCapital("il", capital) + "<prn><tn><p3><m><sg>"};
    if (determiner) {
      // The determiner goes with the blank before it; the pronoun takes its place.
      units.erase(units.begin() + static_cast<std::ptrdiff_t>(subject));
      // blanks[noun] was the blank between the determiner and the noun; the blank before the
      // determiner now stands before "il".
      french.blanks.erase(french.blanks.begin() + static_cast<std::ptrdiff_t>(noun));
    }
    // Acts on only one group per line.
    return 1;
  }
  return 0;
}

}  // namespace vokabino
