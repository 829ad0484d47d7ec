#pragma once
// The subjunctive after "que" where French asks for it: after verbs of wanting
// and doubting ("je veux que tu viennes", "je doute qu'il soit là"), after
// "penser" and "croire" denied ("je ne pense pas qu'il puisse"), and after the
// conjunctions "avant que", "pour que", "bien que", "sans que", "à moins que",
// "afin que", "jusqu'à ce que". Neither English nor the pivots mark it, so
// their clause comes with the indicative ("avant qu'il part").
//
// Pure functions over the French units before generation (lexical_units.h).
#include "server/apertium/lexical_units.h"

namespace vokabino {

// The first verb in the present or the imparfait of the indicative in each
// clause opened by such a "que" (before the next punctuation or "que") takes
// the present subjunctive in its own person and number; the generator spells
// it ("partes", "soit", "aies", "puisse"). "que" after any other verb ("je sais
// que", "je pense que"), a relative "que" after a noun, and a clause whose
// verb is in another tense are left alone.
void SubjunctiveAfterQue(LexicalStream& french);

}  // namespace vokabino
