#pragma once
// The word between a French verb and the infinitive it governs. English says
// "to" after every verb ("forgot to lock", "seems to be", "taught me to
// paint"); French says "de" after some verbs ("oublier de"), "à" after others
// ("apprendre à") and nothing after others still ("sembler être"). The pivots
// give "to" as "pour", the word of purpose, or drop it ("refuse répondre").
//
// Pure functions over the French units before generation (lexical_units.h).
#include "server/apertium/lexical_units.h"

namespace vokabino {

// The word a French verb takes before an infinitive: "de", "à", "" (nothing),
// or nullptr when the verb is not one we know to govern an infinitive (verbs of
// motion, "arrêter", whose "pour" says a purpose: "il s'est arrêté pour fumer").
const char* PrepositionBeforeInfinitive(std::string_view frenchLemma);

// Where a verb we know (any form: "oublie", "oublié", "oublier") is followed
// (adverbs between) by "pour" or by nothing, and then by an infinitive (its
// object pronouns before it), the word between becomes the one the verb asks
// for: "pour" goes, changes, or "de"/"à" comes in before the pronouns. A "de"
// or "à" already there stays, and so does "pour" after any other verb.
void InfinitivesTakeTheirPreposition(LexicalStream& french);

}  // namespace vokabino
