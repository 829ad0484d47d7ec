#include "server/french/apostrophe_s.h"

#include "server/french/french_unit_words.h"

namespace vokabino {
namespace {

bool Any(const LexicalUnit& unit, bool (*test)(std::string_view)) { return AnyReading(unit, test); }

bool IsVbser(std::string_view r) { return StartsWithTags(r, {"vbser"}); }
bool IsGenitive(std::string_view r) { return StartsWithTags(r, {"gen"}); }
bool IsProperNoun(std::string_view r) { return StartsWithTags(r, {"np"}); }

}  // namespace

int IsForApostropheS(LexicalStream& english) {
  auto& units = english.units;
  int changed = 0;
  for (std::size_t i = 1; i + 1 < units.size(); ++i) {
    LexicalUnit& unit = units[i];
    if (!Any(unit, IsGenitive) || !Any(unit, IsVbser)) continue;
    if (!Any(units[i - 1], IsProperNoun) && !Any(units[i - 1], IsEnglishNoun)) continue;
    // Before a participle alone it is as often "has" ("John's been there").
    if (!Any(units[i + 1], IsAdjectiveReading)) continue;
    // "Tom's old car": the adjective is the noun's, the "'s" a genitive.
    if (i + 2 < units.size() && Any(units[i + 2], IsEnglishNoun) && !IsPunctuation(units[i + 2])) continue;
    std::vector<std::string> kept;
    for (const std::string& r : unit.readings)
      if (IsVbser(r)) kept.push_back(r);
    unit.readings = std::move(kept);
    // Written out as "is", apart from the name: the transfer joins a "'s"
    // written against its name to it.
    unit.surface.assign("is", 2);
    if (english.blanks[i].empty()) english.blanks[i].push_back(' ');
    ++changed;
  }
  return changed;
}

}  // namespace vokabino
