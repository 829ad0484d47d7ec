#pragma once
// English "before" says when far more often than where; French says "avant"
// for the one and "devant" for the other. The Catalan pivot gives "before" as
// "davant" (in front of), which reaches French as "devant" ("devant la fin",
// "devant moi"). The English line says whether it spoke of time.
//
// Pure functions over LexicalStreams (lexical_units.h).
#include "server/apertium/lexical_units.h"

namespace vokabino {

// True when the English line has "before" and no word of place that French
// would give as "devant" ("front", "ahead", "facing", "opposite").
bool SaysBeforeInTime(const LexicalStream& english);

// With beforeInTime, each "devant" (preposition or adverb) becomes "avant".
// Returns the number changed.
int AvantForBefore(LexicalStream& french, bool beforeInTime);

}  // namespace vokabino
