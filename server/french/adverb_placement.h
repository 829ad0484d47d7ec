#pragma once
// French puts an adverb of time, frequency or degree after the verb in a
// tense ("Je mange toujours ici", "Il est déjà parti"), where English puts it
// before ("I always eat here", "He already left"). The pivots give it before
// the subject ("Toujours je mange ici", "Aussi ils savent", which in French
// means "so they know") or between the subject and its verb ("Tu seulement
// habites une fois").
//
// Pure function over LexicalStreams (lexical_units.h).
#include "server/apertium/lexical_units.h"

namespace vokabino {

// Each of the adverbs "toujours", "souvent", "seulement", "aussi", "déjà",
// "vraiment", "réellement", "encore", "rarement", "presque", "habituellement",
// "usuellement", "généralement" goes right after the verb in a tense (after
// the auxiliary in a compound tense; object pronouns before the verb stay)
// when it stands at the line's or a clause's start before a subject (a pronoun
// or a name) or before the verb whose subject the pivot dropped, or right
// between a subject pronoun and its verb. A negated verb ("ne" before it), or
// no verb in a tense where one must stand, leaves the line alone. The capital
// of a moved first word goes to the word that now opens the line. Returns the
// number moved.
int AdverbsAfterTheVerb(LexicalStream& french);

}  // namespace vokabino
