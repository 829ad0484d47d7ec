/*
 * ReadToTheBottom looks through the English surface forms for "to" or "at" followed by "the
 * bottom" or "the top", given as one unit or as three, and returns 'b', 't' or 0.
 * EnBasForToTheBottom takes that letter and turns the first matching French "à" or "jusqu'à"
 * phrase into the single adverb "en bas" or "en haut". Only the first English match decides the
 * result: an "of" after it gives 0 and no later match is tried.
 */
#include "server/french/top_and_bottom.h"

#include <string>

#include "server/french/french_unit_words.h"

namespace vokabino {
namespace {

// A unit without a surface gives "", which matches none of the phrases.
std::string Surface(const LexicalUnit& unit) { return unit.hasSurface ? LowerWord(unit.surface) : std::string(); }

char WhereOf(const std::string& words) {
  if (words == "bottom") return 'b';
  if (words == "top") return 't';
  return 0;
}

}  // namespace

char ReadToTheBottom(const LexicalStream& english) {
  const auto& units = english.units;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const std::string word = Surface(units[i]);
    char where = 0;
    std::size_t after = i + 1;
    // One analyser reads it as one adverb ("to the bottom"), the other word by word.
    if (word == "to the bottom" || word == "to the top" || word == "at the bottom" || word == "at the top") {
      where = WhereOf(word.substr(word.rfind(' ') + 1));
    } else if ((word == "to" || word == "at") && i + 2 < units.size() && Surface(units[i + 1]) == "the") {
      where = WhereOf(Surface(units[i + 2]));
      // For "to the bottom of the sea", i is at "to" and after is i+3, so the check below sees
      // "of".
      after = i + 3;
    }
    if (where == 0) continue;
    // Returns instead of continuing: the first match alone decides.
    if (after < units.size() && Surface(units[after]) == "of") return 0;
    return where;
  }
  return 0;
}

int EnBasForToTheBottom(LexicalStream& french, char where) {
  if (where == 0) return 0;
  auto& units = french.units;
  const std::string place = where == 'b' ? "en bas" : "en haut";
  for (std::size_t i = 0; i < units.size(); ++i) {
    const std::string& r = FirstReadingOf(units[i]);
    const std::string lemma = LowerWord(LemmaOf(r));
    if (!StartsWithTags(r, {"pr"}) || (lemma != "à" && lemma != "jusqu'à")) continue;
    std::size_t last = i + 1;
    // An optional determiner ("le") may stand between the preposition and the noun or adverb at
    // last.
    if (last < units.size() && IsDeterminerReading(FirstReadingOf(units[last]))) ++last;
    if (last >= units.size()) return 0;
    const std::string& said = FirstReadingOf(units[last]);
    const std::string noun = LowerWord(LemmaOf(said));
    const bool ours = (IsAdverbReading(said) && noun == place) ||
                      (IsNounTagged(said) && (where == 'b' ? noun == "fond" || noun == "bas"
                                                           : noun == "sommet" || noun == "haut"));
    if (!ours) continue;
    // A noun after "fond de" belongs to it: "au fond du jardin".
    if (last + 1 < units.size() && IsPreposition(FirstReadingOf(units[last + 1]), "de")) return 0;
    units[i].readings = {WithCapital(place, StartsWithCapital(r)) + "<adv>"};
    // For [à, le, fond] with i=0 and last=2, units 1 and 2 go, along with their blanks, so blanks
    // stay aligned with units.
    units.erase(units.begin() + static_cast<std::ptrdiff_t>(i) + 1, units.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    french.blanks.erase(french.blanks.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                        french.blanks.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    // Acts at most once per line.
    return 1;
  }
  return 0;
}

}  // namespace vokabino
