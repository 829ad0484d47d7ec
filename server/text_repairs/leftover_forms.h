#pragma once
// The forms of a word both routes left in English: the English word cut to the
// headword the English-French dictionary has ("bathtubs" -> "bathtub", "lied" ->
// "lie", "snowing" -> "snow"), what its ending said (a plural or third person,
// a past, an "-ing" form), and the French rendering given that form (a plural
// noun, a participle, a present or an infinitive). Used by leftover_words.h.
//
// Pure functions over lower-case Windows-1252 words; the judge's callbacks must
// be safe on the calling thread.
#include <vector>

#include "server/lexicon/english_french_dictionary.h"
#include "server/routes/route_chooser.h"
#include "text/text.h"

namespace vokabino {

// What the English word's ending said.
enum class EnglishEnding {
  None,    // the headword as written ("bathtub")
  S,       // "-s": a noun's plural or a verb's third person ("bathtubs", "eludes")
  Past,    // "-ed": a past or a participle ("mugged", "vaccinated")
  Ing,     // "-ing": the verb's "-ing" form ("snowing")
};

struct EnglishHeadword {
  Text headword;                                 // empty when the dictionary has none
  EnglishEnding ending = EnglishEnding::None;
  const std::vector<Text>* renderings = nullptr;  // the headword's, most usual first
};

// The headword of a lower-case English word: as written when the dictionary has
// it, else by the spelling of its ending ("-ies" -> "-y", a doubled consonant
// undone, a lost "e" put back, "-cked" -> "-c").
EnglishHeadword EnglishHeadwordOf(const Text& lower, const EnglishFrenchDictionary& dictionary);

// A single French word that reads as an infinitive ("neiger", "mentir", "vendre"),
// and that the lexicon does not give as a noun.
bool LooksLikeFrenchInfinitive(const Text& word, const FrenchJudge& judge);

// The plural of a French noun or noun group ("théière" -> "théières", "chapeau"
// -> "chapeaux", "cheval" -> "chevaux", "pomme de terre" -> "pommes de terre"),
// the lexicon settling between "-aux" and "-als" and the like; a form it does not
// know gives the plain "-s".
Text FrenchPluralOf(const Text& noun, const FrenchJudge& judge);

// The past participle of a French infinitive ("neiger" -> "neigé", "finir" ->
// "fini", "vendre" -> "vendu") when the lexicon knows the form; else empty.
Text FrenchParticipleOf(const Text& infinitive, const FrenchJudge& judge);

// A regular "-er" verb in the present (imperfect: false) or the imperfect, person
// 1 to 3, plural or not ("neiger", 3, false -> "neige"; "manger", 1, true, imperfect
// -> "mangions"), when the lexicon knows the form; else empty.
Text FrenchErVerbForm(const Text& infinitive, int person, bool plural, bool imperfect,
                      const FrenchJudge& judge);

}  // namespace vokabino
