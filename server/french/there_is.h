#pragma once
// "There is" is "il y a": the pivots drop the impersonal subject, as they drop
// every subject pronoun ("Y a un problème.", "N'y a pas de temps."). On the
// French units, before the generator: "y" and a form of "avoir" that no
// subject opens get "il" before them. The generator makes "il y a", "il y
// avait", "il y aura" in whatever tense the pivot gave.
//
// Pure function over LexicalStreams (lexical_units.h).
#include "server/apertium/lexical_units.h"

namespace vokabino {

// Before "y" + "avoir" in person (or the one unit "y avoir" some pivots give),
// with "ne" between them or before them, goes "il" (third person singular),
// where the clause has no subject yet: at the line's start, after a mark
// (".", ",", "?"...) or a conjunction. The capital of the first word moves to
// "il". After a subject ("qu'il y a", "Il y a") or an object pronoun it is
// left alone. Returns the number of "il" put in.
int IlForThereIs(LexicalStream& french);

}  // namespace vokabino
