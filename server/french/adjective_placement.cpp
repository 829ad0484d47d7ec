#include "server/french/adjective_placement.h"

#include "server/french/french_unit_words.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

namespace vokabino {
namespace {

constexpr std::string_view kBefore[] = {"grand", "petit",  "bon",  "mauvais", "beau",
                                        "joli",  "jeune",  "vieux", "gros",   "long",
                                        "vrai",  "nouveau", "meilleur"};

// Those whose masculine singular changes before a vowel.
constexpr std::string_view kJoinedForms[] = {"beau", "vieux", "nouveau"};

// A unit after the adjective that makes it the head of a phrase ("grand de
// taille", "bon pour la santé", "long comme le bras").
bool IsComplement(std::string_view r) {
  return StartsWithTags(r, {"pr"}) || LowerWord(LemmaOf(r)) == "comme";
}

}  // namespace

bool GoesBeforeNoun(std::string_view adjectiveLemma) {
  const std::string lemma = LowerWord(adjectiveLemma);
  return std::find(std::begin(kBefore), std::end(kBefore), lemma) != std::end(kBefore);
}

void AdjectivesBeforeTheirNoun(LexicalStream& french) {
  auto& units = french.units;
  for (std::size_t i = 1; i + 1 < units.size(); ++i) {
    const std::string& noun = FirstReadingOf(units[i]);
    const std::string& adjective = FirstReadingOf(units[i + 1]);
    if (!StartsWithTags(noun, {"n"}) || !StartsWithTags(adjective, {"adj"})) continue;
    // The determiner's form before the adjective comes from its gender ("l'aide"
    // -> "la meilleure aide"): one with none shown stays as the pivot made it.
    const std::string& determiner = FirstReadingOf(units[i - 1]);
    if (!StartsWithTags(determiner, {"det"}) || !(HasTag(determiner, "m") || HasTag(determiner, "f")))
      continue;
    if (!GoesBeforeNoun(LemmaOf(adjective))) continue;
    // A determiner of the other gender than the adjective (the pivot's noun had
    // the other gender) would show its fault once elision no longer hides it.
    const bool agree = HasTag(adjective, "mf") ||
                       (HasTag(determiner, "m") ? HasTag(adjective, "m") : HasTag(adjective, "f"));
    if (!agree) continue;
    if (i + 2 < units.size() && IsComplement(FirstReadingOf(units[i + 2]))) continue;
    const std::string lemma = LowerWord(LemmaOf(adjective));
    if (std::find(std::begin(kJoinedForms), std::end(kJoinedForms), lemma) != std::end(kJoinedForms) &&
        StartsWithVowelSound(LemmaOf(noun)))
      continue;
    std::swap(units[i], units[i + 1]);  // the blank between them stays between them
    ++i;
  }
}

}  // namespace vokabino
