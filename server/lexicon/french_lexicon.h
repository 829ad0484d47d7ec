#pragma once
// The French spelling dictionary (hunspell-fr) as a judge of Apertium's output:
// a word it does not know is most often English or Spanish or Catalan left in
// by a route. Loaded once at start.
//
// Threading: KnowsFrenchWord takes the lexicon's own lock (Hunspell keeps
// scratch state per call); any thread may call.
#include <hunspell/hunspell.hxx>

#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "text/text.h"

namespace vokabino {

// Where Debian's hunspell-fr installs the dictionary ("fr.aff" and "fr.dic").
inline constexpr std::string_view kFrenchHunspellStem = "/usr/share/hunspell/fr";

struct FrenchLexicon {
  std::mutex lock;
  std::unique_ptr<Hunspell> hunspell;  // null until loaded
};

// Loads "<stem>.aff" and "<stem>.dic". Returns an empty string on success, else
// one line naming the missing file.
std::string LoadFrenchLexicon(FrenchLexicon& lexicon, std::string_view stem = kFrenchHunspellStem);

// True when the Windows-1252 word is French as the dictionary spells it (in any
// case the dictionary allows: "Paris", "paris" not). Elided forms such as "l'homme"
// and "aujourd'hui" count as the dictionary has them. A lexicon not loaded knows
// every word, so the judge then stays neutral.
bool KnowsFrenchWord(FrenchLexicon& lexicon, const Text& word);

enum class FrenchGender { Unknown, Masculine, Feminine };

// The gender the dictionary gives the word as a noun ("voiture": feminine);
// Unknown when it gives none, or both, or the lexicon is not loaded.
FrenchGender FrenchNounGender(FrenchLexicon& lexicon, const Text& word);

}  // namespace vokabino
