#pragma once
// "want someone to do": English puts the one who is to act as the object of
// "want" and an infinitive after it ("I want you to leave"); French says it
// with a clause in the subjunctive ("je veux que tu partes"). The pivots
// translate the English word for word ("Je te veux pour laisser"). So the
// English readings are made into the clause French needs ("I want that you
// leave"), which both pivots translate as "vouloir que" and a verb in the
// present; the French side then gives it the subjunctive (subjunctive_units.h).
//
// Pure functions over the English analyser's units (lexical_units.h).
#include "server/apertium/lexical_units.h"

namespace vokabino {

// Where "want" (any form), or "like" after "would" / "'d", is followed by a
// personal pronoun or a name, then "to" and a verb that can be an infinitive,
// a unit "^that/that<cnjsub>$" goes before the pronoun or name, the pronoun
// keeps only its subject reading ("me" reads as "I"), "to" goes, and the verb
// becomes its present in the person of its new subject. Left alone: "want to
// leave" (no one between), "want you here" (no "to"), "want something to eat"
// (a noun, which French says with "pour" or "à"). Returns the number of
// clauses made.
int MakeWantedClauses(LexicalStream& english);

}  // namespace vokabino
