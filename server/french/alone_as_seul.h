#pragma once
// English "alone" is "seul", an adjective that agrees with the one who is
// alone ("Elle vit seule"). The Spanish pivot makes it "solo", which also
// means "only", and French gets "seulement" ("J'ai l'habitude d'habiter
// seulement").
//
// Pure functions over LexicalStreams (lexical_units.h).
#include "server/apertium/lexical_units.h"

namespace vokabino {

// True when the English line says "alone" and neither "only" nor "just".
bool SaysAloneOnly(const LexicalStream& english);

// With alone, each adverb "seulement" becomes "seul" in the gender ('f' or
// anything else for masculine) and number ('p' or anything else for singular)
// of the line's subject. Returns the number changed.
int SeulForAlone(LexicalStream& french, bool alone, char subjectGender, char subjectNumber);

}  // namespace vokabino
