/*
 * Replaces French adverbs that are false friends of an English adverb with the table's French. The
 * English pass yields one table index per matching English word, in line order. The French pass
 * uses each index once, changing only the first pivot adverb that matches, so two "usually" in the
 * English change at most two French adverbs.
 */
#include "server/french/adverb_senses.h"

#include <initializer_list>
#include <string_view>

#include "server/french/french_unit_words.h"

namespace vokabino {
namespace {

struct AdverbSense {
  std::string_view english;
  std::initializer_list<std::string_view> pivotAdverbs;  // what the pivots give
  std::string_view french;
};

const AdverbSense kAdverbSenses[] = {
    {"usually", {"usuellement", "normalement"}, "d'habitude"},
    {"actually", {"actuellement"}, "en fait"},
    {"eventually", {"éventuellement"}, "finalement"},
};

}  // namespace

std::vector<int> ReadFalseFriendAdverbs(const LexicalStream& english) {
  std::vector<int> found;
  for (const LexicalUnit& unit : english.units) {
    if (!unit.hasSurface) continue;
    const std::string word = LowerWord(unit.surface);
    for (std::size_t i = 0; i < std::size(kAdverbSenses); ++i)
      if (kAdverbSenses[i].english == word) found.push_back(static_cast<int>(i));
  }
  return found;
}

int AdverbsWithoutFalseFriends(LexicalStream& french, const std::vector<int>& adverbs) {
  int changed = 0;
  for (int index : adverbs) {
    const AdverbSense& sense = kAdverbSenses[index];
    auto& units = french.units;
    for (std::size_t i = 0; i < units.size(); ++i) {
      const std::string& r = FirstReadingOf(units[i]);
      if (!IsAdverbReading(r) || !IsOneOf(sense.pivotAdverbs, LowerWord(LemmaOf(r)))) continue;
      // As text in the blanks: the generator copies them as they are.
      std::string text = WithCapital(sense.french, StartsWithCapital(r));
      // Worked example: units "Je usuellement mange" with blanks "", " ", " ", "". blanks[1]
      // becomes " d'habitude ", then the unit and blanks[2] are removed, leaving "Je" and "mange"
      // joined by that one blank.
      french.blanks[i] += text + french.blanks[i + 1];
      units.erase(units.begin() + static_cast<std::ptrdiff_t>(i));
      french.blanks.erase(french.blanks.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      ++changed;
      break;
    }
  }
  return changed;
}

}  // namespace vokabino
