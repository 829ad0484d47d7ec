#pragma once
// "What to do", "where to go", "when to leave": French puts the infinitive
// straight after the question word ("quoi faire", "où aller", "quand
// partir"); the pivots put "pour" between and say "what" as "ce que" ("ce que
// pour faire"). On the French units, before the generator.
//
// Pure function over LexicalStreams (lexical_units.h).
#include "server/apertium/lexical_units.h"

namespace vokabino {

// A question word ("où", "quand", "comment", of any tags) or the pivots' "what"
// ("ce que", "celui que", "qu'est-ce que") followed by "pour" and an
// infinitive loses the "pour"; "what" becomes "quoi", written after the unit
// before it as the command rule writes its joined pronouns (the Spanish
// route's generator has no "quoi"). Left alone: "pour" before anything but an
// infinitive, and other words before "pour" ("là pour travailler"). Returns
// the number mended.
int InfinitiveAfterQuestionWord(LexicalStream& french);

}  // namespace vokabino
