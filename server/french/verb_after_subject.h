#pragma once
// The word right after a subject pronoun is its verb. English words that can
// be a verb or something else ("like", "saw", "mean", "hope", "need") lose
// their verb reading in the pivots' taggers ("I like tennis" -> "Je comme
// tennis", "Do you like fish?" -> "Tu comme des poissons ?"); a subject
// pronoun settles it.
//
// Pure functions over the English analyser's units (lexical_units.h).
#include "server/apertium/lexical_units.h"

namespace vokabino {

// After a pronoun that can only be a subject ("I", "he", "she", "we",
// "they"), or after "you" or "it" at the start of a clause or after "do" /
// "does" / "did" ("Do you like it?"), the next unit (adverbs between: "I
// really like") keeps only its verb readings when it has any, bar the
// imperative. Units with no verb reading ("I alone", "we all", "he himself"),
// a comma between, and "you" or "it" after a verb ("I saw you like...") are
// left alone. Returns the number of units narrowed.
int VerbAfterSubjectPronoun(LexicalStream& english);

}  // namespace vokabino
