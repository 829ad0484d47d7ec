#pragma once
// "before", "after", "until" and "since" are prepositions, conjunctions or
// adverbs in English; French says "avant" / "avant que", "après" / "après
// que". The pivots' taggers read a conjunction before a clause as the
// preposition ("before it gets dark" -> "devant lui obscurcit"), and an
// adverb at the end of the line as the conjunction ("I've been here before"
// -> "J'ai été ici avant que."). The English readings settle the first; the
// French units mend the second.
//
// Pure functions over LexicalStreams (lexical_units.h).
#include "server/apertium/lexical_units.h"

namespace vokabino {

// "before", "after", "until", "till", "since" followed by a subject that
// starts a clause (a pronoun that can only be a subject: "I", "he", "she",
// "we", "they"; or "you" / "it" with a word after it that can only be a verb
// in a tense) keep only their conjunction readings. Before a noun, a
// determiner, an object ("after him"), or "you" / "it" not followed by such a
// verb they are left alone. Returns the number of units narrowed.
int ConjunctionsBeforeClauses(LexicalStream& english);

// "avant que" or "après que" with nothing after it but the line's or a
// clause's punctuation (or the line's end) becomes the adverb "avant" /
// "après". Before anything else it is left alone. Returns the number mended.
int AdverbForClauseEndingConjunction(LexicalStream& french);

// True when the English line says "unless".
bool SaysUnless(const LexicalStream& english);

// With unless, a conjunction the pivots gave for it ("sauf que", "sauf si",
// "excepté que", "excepté si") becomes "à moins que", which then takes the
// subjunctive (subjunctive_units.h). Returns the number changed.
int AMoinsQueForUnless(LexicalStream& french, bool unless);

}  // namespace vokabino
