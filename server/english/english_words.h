#pragma once
// English words as the rewrites of the English need them: the determiners, and
// the forms of a verb made from one another by English spelling rules (the base
// form of an "-ing" form, the third person singular, the simple past). One of
// the English rewrites.
//
// Pure functions over lower-case Windows-1252 words.
#include "server/lexicon/english_french_dictionary.h"
#include "text/text.h"

namespace vokabino {

// "the", "a", "an", the possessives, "this", "that" and "some".
bool IsEnglishDeterminer(const Text& lower);

// The base form of an "-ing" word: "telling" -> "tell", "running" -> "run",
// "lying" -> "lie", and "making" -> "make" (a short stem of consonant, single
// vowel, consonant lost its silent "e"; "opening", "visiting" did not). The
// dictionary, where it knows a candidate, settles it. Empty for a word that is
// no such form: too short, not "-ing", or an "-ing" noun ("morning",
// "something").
Text BaseOfIngForm(const Text& lower, const EnglishFrenchDictionary& dictionary);

// Verbs whose "-ing" form after "be" is an adjective ("it is boring"), by their
// base form.
bool IsFeelingVerb(const Text& base);

// "tell" -> "tells", "watch" -> "watches", "try" -> "tries", "have" -> "has".
Text ThirdPersonSingular(const Text& base);

// The simple past of the commonest irregular verbs ("go" -> "went"); the rest
// take "-ed" ("try" -> "tried", "like" -> "liked").
Text SimplePast(const Text& base);

}  // namespace vokabino
