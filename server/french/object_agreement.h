#pragma once
// A past participle after "avoir" agrees with a direct object pronoun that
// stands before it: "la" makes it feminine, "les" plural ("Je l'ai appelée",
// "Je les ai vus", "Je ne l'ai pas vue"). The pivots give the participle in the
// masculine singular whatever the object. "faire" and "laisser" before an
// infinitive do not agree ("Je l'ai fait venir"), so they are left as they are.
//
// Pure function over LexicalStreams (lexical_units.h), run after
// DirectObjectPronouns has turned a pivot's "lui"/"leur" into "la"/"les".
#include "server/apertium/lexical_units.h"

namespace vokabino {

// Returns the number of participles it made agree.
int ParticipleAgreesWithObjectPronoun(LexicalStream& french);

}  // namespace vokabino
