#pragma once
// A noun whose sense two dictionary hops lost ("manners" -> "façons", a
// rendering of "way") is given the noun the English-French dictionary lists
// for its English lemma, when exactly one of its renderings is a noun cognate
// with the English one ("manières"); the French generator then inflects it
// with the number the pivot gave. The dictionary's other nouns are often rare
// or bookish ones ("individu" for "guy", "pupitre" for "desk") and are not
// taken.
//
// The cautions of dictionary_verbs.h hold: nouns are paired by their order,
// only when both sides hold as many; an English word the analyser also reads
// as another part of speech, and a noun beside another noun (compounds such as
// "bank clerk" turn round in French), are left alone; a French noun the
// dictionary gives for no English word is kept, the dictionary merely lacks
// it. When the new noun's gender differs, the determiners and adjectives
// around it in its noun phrase take the new gender.
//
// Pure functions; nothing fails.
#include <functional>

#include "server/apertium/lexical_units.h"
#include "server/lexicon/english_french_dictionary.h"
#include "server/lexicon/french_lexicon.h"

namespace vokabino {

// The gender the French spelling dictionary gives a Windows-1252 noun, small
// letters; Unknown when the word is no noun it knows.
using NounGenderTest = std::function<FrenchGender(const Text& word)>;

// Gives the dictionary's one cognate noun to each French noun that is none of the
// renderings of the English noun it pairs with. english is the English
// analysis after its readings were chosen; french the French units before
// generation (UTF-8). Returns how many nouns it changed.
int RenderNounsByDictionary(const LexicalStream& english, LexicalStream& french,
                            const EnglishFrenchDictionary& dictionary,
                            const NounGenderTest& genderOf);

}  // namespace vokabino
