#pragma once
// A verb of meaning whose sense two dictionary hops lost ("heard" -> "senti",
// "push" -> "presser") is given back the verb the English-French dictionary
// lists for its English lemma, when it lists one verb, or one cognate of the
// English verb among several; the French generator then inflects it with the
// tags the pivot gave. A French verb the dictionary gives for no English word
// at all is left alone: the dictionary (some 9,000 headwords) merely lacks it.
//
// English and French verbs are paired by their order, and only when each side
// holds as many verbs of meaning as the other: the pivots keep the order of
// verbs, not of all words.
//
// Pure functions; nothing fails.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "server/apertium/lexical_units.h"
#include "server/lexicon/english_french_dictionary.h"
#include "server/lexicon/french_lexicon.h"

namespace vokabino {

// Whether an English and a French word open with the same three letters,
// French accents aside ("donate", "donner"): a cognate is a sense the
// dictionary merely left out.
bool Cognates(std::string_view english, std::string_view french);

// The lemma all the unit's readings share ("saw" read as "see" and as "saw"
// has none); false when they differ or there is no reading.
bool OneLemma(const LexicalUnit& unit, std::string_view& lemma);

// Whether some rendering holds the French lemma as one of its words.
bool ListsLemma(const std::vector<Text>& renderings, const Text& lemma);

// Whether a Windows-1252 French word, small letters, is a verb's infinitive.
using InfinitiveTest = std::function<bool(const Text& word)>;

// True when the French spelling dictionary reads the word as an infinitive
// ("parler", "dîner"; not "loyer", "ouvrier"). A lexicon not loaded knows none.
bool IsFrenchInfinitive(FrenchLexicon& lexicon, const Text& word);

// The one single-word French verb (infinitive, small letters, Windows-1252)
// among renderings, or "" when there is none or more than one.
Text SoleVerbRendering(const std::vector<Text>& renderings, const InfinitiveTest& isInfinitive);

// Gives back the dictionary's verb to each French verb of meaning that is none
// of the renderings of the English verb it pairs with. english is the English
// analysis after its readings were chosen; french the French units before
// generation (UTF-8). Returns how many verbs it changed.
// A French verb that shares its opening letters with the English one ("donner"
// for "donate", "déprimer" for "depress") is kept: a cognate is a sense the
// dictionary merely left out.
int RenderVerbsByDictionary(const LexicalStream& english, LexicalStream& french,
                            const EnglishFrenchDictionary& dictionary,
                            const InfinitiveTest& isInfinitive);

// How many French verbs of meaning are none of the renderings of the English
// verb they pair with (nor its cognates): a sign, for the chooser, of a sense
// lost between the pivots.
int CountUnlistedVerbs(const LexicalStream& english, const LexicalStream& french,
                       const EnglishFrenchDictionary& dictionary);

}  // namespace vokabino
