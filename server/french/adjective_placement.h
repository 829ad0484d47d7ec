#pragma once
// Where a French adjective stands. Most follow their noun, as the pivots put
// every adjective; a few short, common ones of size, age, worth and beauty go
// before it ("un grand pays", "une bonne idée", "ce gros chien", "une longue
// vie"), and the pivots leave them after ("un pays grand").
//
// Pure functions over the French units before generation (lexical_units.h).
#include <string_view>

#include "server/apertium/lexical_units.h"

namespace vokabino {

// True for the adjectives that stand before their noun (by lemma).
bool GoesBeforeNoun(std::string_view adjectiveLemma);

// A noun right after a determiner, then right after it one of those
// adjectives, trade places ("^le<det>$ ^pays<n>$ ^grand<adj>$" -> "le grand
// pays"). Left alone: an adjective with an adverb before it ("un pays très
// grand") or a complement after it ("un homme grand de taille"), an adjective
// after "être" ("le pays est grand"), a noun with no determiner, or with one
// whose gender is not shown or not the adjective's, and "beau",
// "vieux", "nouveau" before a vowel or "h", whose joined forms ("bel",
// "vieil", "nouvel") one of the French generators lacks.
void AdjectivesBeforeTheirNoun(LexicalStream& french);

}  // namespace vokabino
