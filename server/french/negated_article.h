#pragma once
// After a negation the indefinite article of the object is "de": "Je n'ai pas
// de voiture", "Il n'a jamais écrit de lettre". The pivots keep "un", "une",
// "des" ("pas une voiture"). On the French units, before the generator; the
// elision after ("d'arbres") is typography's.
//
// Pure function over LexicalStreams (lexical_units.h).
#include "server/apertium/lexical_units.h"

namespace vokabino {

// In a clause with "ne" and then "pas", "jamais" or "plus", an indefinite
// article ("un", "une", "des") right after the negation, or after the
// participle or infinitive that follows it (adverbs between), becomes "de".
// Left alone where the clause's verb is "être" ("Ce n'est pas un jeu": no
// object, the article stays) and where no "ne" comes first ("pas un mot" said
// alone), and in a question, mostly an offer or a reproach that keeps it ("Tu
// ne devrais pas faire une pause ?"). Returns the number changed.
int DeAfterNegation(LexicalStream& french);

}  // namespace vokabino
