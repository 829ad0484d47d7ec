#pragma once
// "To the bottom" and "to the top" with no "of" after them say where on a
// screen, a page or a stair: "en bas", "en haut". The pivots say "au fond"
// (the bottom of a well) or "jusqu'à en bas". With "of" ("to the bottom of the
// sea") the noun stays.
//
// Pure functions over LexicalStreams (lexical_units.h).
#include "server/apertium/lexical_units.h"

namespace vokabino {

// 'b' for "to the bottom", 't' for "to the top" (also with "at"), with no "of"
// after it; 0 otherwise.
char ReadToTheBottom(const LexicalStream& english);

// With where given, "à le fond" / "au fond" ("sommet", "haut" for the top) or
// "jusqu'à en bas" becomes "en bas" ("en haut"). Returns 1 when it acted.
int EnBasForToTheBottom(LexicalStream& french, char where);

}  // namespace vokabino
