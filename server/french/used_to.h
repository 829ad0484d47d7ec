#pragma once
// "used to" + a verb says what was done again and again, or how things were,
// in the past: French says it with the imparfait ("I used to wear glasses" ->
// "Je portais des lunettes"). The pivots give it word for word ("J'ai utilisé
// pour porter", "J'ai eu l'habitude de porter"). The English readings say
// whether the line has it; the French units then lose the auxiliary and its
// helper words, and the verb takes the imparfait in the auxiliary's person.
//
// Pure functions over LexicalStreams (lexical_units.h).
#include "server/apertium/lexical_units.h"

namespace vokabino {

// True when the English line has "used to" (one unit, or "used" in the past
// and "to") right before a verb's base form. "be used to", "get used to"
// (a multi-word "be ... used to", or "used" after a form of "be" or "get":
// to be accustomed) and "used to" before a noun ("used to it") are false.
// The verb after "used to" keeps only its base-form readings (the taggers
// read "work", "smoke", "like" there as nouns).
bool ReadUsedTo(LexicalStream& english);

// With usedTo, each "avoir" in the present right before the pivot's rendering
// of "used" (the participle of "utiliser" then "pour", or "avoir ...
// l'habitude de") and then an infinitive (object pronouns between stay
// before it) becomes that infinitive in the
// imparfait, in the person and number of "avoir". Anything between the
// auxiliary and the participle (a negation) leaves the line alone. Returns
// the number of verbs made imparfait.
int ImparfaitForUsedTo(LexicalStream& french, bool usedTo);

}  // namespace vokabino
