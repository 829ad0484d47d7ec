#pragma once
// English "leave" with no object is "partir"; with one ("leave the keys",
// "leave me alone") it is "laisser" or "quitter". The pivots give "laisser"
// for both. Made here on the units, the verb keeps the tense and mood the
// other rules gave it ("avant que tu partes", not "pars"), and an adverb
// between the auxiliary and the participle ("Il a déjà laissé") is no
// obstacle.
//
// Pure functions over LexicalStreams (lexical_units.h).
#include "server/apertium/lexical_units.h"

namespace vokabino {

// True when every "leave" of the English line is a verb with no object: the
// line or clause ends after it, or a word that cannot open an object follows
// ("now", "at", "before", "with"...). False when some "leave" has an object,
// or when there is none.
bool LeavesWithoutObject(const LexicalStream& english);

// With leavesAlone, each "laisser" with no object pronoun before it ("je te
// laisse") becomes "partir" in the same tense, mood, person and number; a
// participle after "avoir" (adverbs between) takes "être" instead, in the
// same tense and person. Returns the number changed.
int PartirForLaisser(LexicalStream& french, bool leavesAlone);

}  // namespace vokabino
