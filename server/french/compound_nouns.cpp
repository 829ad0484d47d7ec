/*
 * The English pass finds adjacent modifier-and-head pairs listed in kCompounds and returns their
 * table indices. The French pass takes those indices and rebuilds one noun phrase per compound. It
 * puts the compound's noun right after the determiner and drops the rest of the phrase. The
 * compound's trailing words go into the following blank, so the indices must come from this same
 * table.
 */
#include "server/french/compound_nouns.h"

#include <initializer_list>
#include <string_view>

#include "server/french/french_unit_words.h"

namespace vokabino {
namespace {

struct CompoundNoun {
  std::string_view first;   // the English modifier, as written
  std::string_view head;    // the English head noun's lemma
  std::string_view noun;    // the French noun
  std::string_view gender;  // "m" or "f"
  std::string_view after;   // French words after it ("d'espace"), or ""
  std::initializer_list<std::string_view> pivotNouns;  // French nouns the pivots give
};

// ReadCompoundNouns returns positions in this array, so the order of its entries is what
// FrenchCompoundNouns reads back.
const CompoundNoun kCompounds[] = {
    {"space", "bar", "barre", "f", "d'espace", {"bar", "barre", "barreau"}},
    {"remote", "control", "télécommande", "f", "", {"contrôle", "commande", "commandement"}},
    {"phone", "number", "numéro", "m", "de téléphone", {"nombre", "numéro", "chiffre"}},
    {"telephone", "number", "numéro", "m", "de téléphone", {"nombre", "numéro", "chiffre"}},
    {"phone", "call", "appel", "m", "", {"appel", "coup", "appelle"}},
    {"bus", "stop", "arrêt", "m", "de bus", {"arrêt", "halte", "stop"}},
    {"credit", "card", "carte", "f", "de crédit", {"carte", "fiche"}},
    {"train", "station", "gare", "f", "", {"station", "gare"}},
    {"police", "station", "commissariat", "m", "", {"station", "gare", "poste", "commissariat"}},
    {"swimming", "pool", "piscine", "f", "", {"piscine", "étang", "mare", "pool", "bassin"}},
    {"living", "room", "salon", "m", "", {"chambre", "pièce", "salle", "place", "espace"}},
    {"birthday", "party", "fête", "f", "d'anniversaire", {"partie", "fête", "parti"}},
    {"high", "school", "lycée", "m", "", {"école", "collège"}},
    {"ice", "cream", "glace", "f", "", {"crème"}},
    {"post", "office", "poste", "f", "", {"bureau", "office"}},
    {"parking", "lot", "parking", "m", "", {"lot", "beaucoup", "terrain"}},
    {"car", "park", "parking", "m", "", {"parc"}},
    {"seat", "belt", "ceinture", "f", "de sécurité", {"ceinture", "courroie"}},
    {"fire", "engine", "camion", "m", "de pompiers", {"moteur", "machine"}},
    {"wedding", "ring", "alliance", "f", "", {"anneau", "bague"}},
};

bool HasNounLemma(const LexicalUnit& unit, std::string_view lemma) {
  for (const std::string& r : unit.readings)
    if (StartsWithTags(r, {"n"}) && LowerWord(LemmaOf(r)) == lemma) return true;
  return false;
}

// May stand in the noun phrase after its determiner.
bool InPhrase(std::string_view r) {
  return IsNounTagged(r) || IsAdjectiveReading(r) || IsPreposition(r, "de");
}

}  // namespace

std::vector<int> ReadCompoundNouns(const LexicalStream& english) {
  std::vector<int> found;
  const auto& units = english.units;
  for (std::size_t i = 0; i + 1 < units.size(); ++i) {
    // The modifier is matched as written, on its surface, not on a lemma, so a unit without a
    // surface cannot start a compound.
    if (!units[i].hasSurface) continue;
    const std::string first = LowerWord(units[i].surface);
    for (std::size_t c = 0; c < std::size(kCompounds); ++c) {
      // In "my phone number", "phone" followed by a unit with a noun reading of lemma "number"
      // records index 2.
      if (kCompounds[c].first == first && HasNounLemma(units[i + 1], kCompounds[c].head))
        found.push_back(static_cast<int>(c));
    }
  }
  return found;
}

int FrenchCompoundNouns(LexicalStream& french, const std::vector<int>& compounds) {
  int changed = 0;
  auto& units = french.units;
  for (int index : compounds) {
    const CompoundNoun& compound = kCompounds[index];
    for (std::size_t det = 0; det + 1 < units.size(); ++det) {
      if (!IsDeterminerReading(FirstReadingOf(units[det]))) continue;
      std::size_t end = det + 1;
      while (end < units.size() && InPhrase(FirstReadingOf(units[end]))) ++end;
      // A phrase with no word after its determiner, or one that ends on "de", is not taken.
      if (end == det + 1 || IsPreposition(FirstReadingOf(units[end - 1]), "de")) continue;
      std::size_t head = end;
      for (std::size_t i = det + 1; i < end; ++i) {
        const std::string& r = FirstReadingOf(units[i]);
        // When several nouns of the phrase are pivot nouns, the last one is the head.
        if (IsNounTagged(r) && IsOneOf(compound.pivotNouns, LowerWord(LemmaOf(r)))) head = i;
      }
      if (head == end) continue;
      const std::string number = HasTag(FirstReadingOf(units[head]), "pl") ? "pl" : "sg";
      std::string& determiner = units[det].readings.front();
      // A determiner tagged m, f or mf is retagged with the compound's gender, so "le" for "bar"
      // becomes feminine for "barre".
      for (std::string_view from : {"m", "f", "mf"})
        if (HasTag(determiner, from)) determiner = ReplaceTag(determiner, from, compound.gender);
      std::string noun(compound.noun);
      noun += "<n><";
      noun += compound.gender;
      noun += "><" + number + ">";
      // The noun replaces the unit right after the determiner, whichever unit was the head; the
      // head gave only the number.
      units[det + 1].readings = {std::move(noun)};
      // Its own words travel as text after it: the generator copies blanks.
      std::string after;
      if (!compound.after.empty()) {
        after = ' ';
        after += compound.after;
      }
      // For "le bar spatial" (det 0, end 3), "spatial" is erased and unit 1 becomes
      // barre<n><f><sg>. The blank then following the noun takes " d'espace" in front of what it
      // held.
      units.erase(units.begin() + static_cast<std::ptrdiff_t>(det) + 2, units.begin() + static_cast<std::ptrdiff_t>(end));
      french.blanks.erase(french.blanks.begin() + static_cast<std::ptrdiff_t>(det) + 2,
                          french.blanks.begin() + static_cast<std::ptrdiff_t>(end));
      french.blanks[det + 2].insert(0, after);
      ++changed;
      // Only the first matching phrase takes each compound.
      break;
    }
  }
  return changed;
}

}  // namespace vokabino
