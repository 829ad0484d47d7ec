#pragma once
// Clauses after verbs of saying, thinking and believing. English drops "that"
// ("I think you're right", "She said she was tired"); French never drops
// "que". Both pivots translate an explicit "that" into a subordinate clause,
// and the Catalan one then keeps the second clause's subject, which it loses
// (or reads as the first verb's object: "you") when "that" is missing. So the
// clause's start is found in the English readings and marked there with the
// conjunction, and the French side only makes sure "que" is said once.
//
// Pure functions over LexicalStreams (lexical_units.h).
#include "server/apertium/lexical_units.h"

namespace vokabino {

// Where a verb of saying, thinking, believing, knowing or hoping ("say",
// "think", "believe", "know", "hope", "guess", "tell" + its object...) is
// followed directly by a subject (a subject pronoun, "there", "this", a name,
// or a determiner and its noun) and then a verb in a tense, a unit
// "^that/that<cnjsub>$" is put before the subject; the subject keeps only its
// subject readings and its verb only its finite ones ("you" is not the
// object of "believe" in "I can't believe you said that"). An explicit "that"
// there keeps only its conjunction reading. Verbs of perception ("I saw you
// leave") and lines with no verb in a tense after the subject ("I know you
// well", "I think so") are left alone. Returns the number of clauses marked.
int MarkReportedClauses(LexicalStream& english);

// Two "que<cnjsub>" in a row (a pivot that adds "que" of its own after the
// marked "that") become one.
void SayQueOnce(LexicalStream& french);

}  // namespace vokabino
