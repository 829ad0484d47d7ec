#pragma once
// "What time" asks for the hour: "Quelle heure est-il ?", and with any other
// verb "À quelle heure" ("What time do you get up?" -> "À quelle heure tu te
// lèves ?"). The pivots give "time" its sense of weather or duration, "quel
// temps".
//
// Pure functions over LexicalStreams (lexical_units.h).
#include "server/apertium/lexical_units.h"

namespace vokabino {

enum class WhatTime { None, Hour, AtHour };

// Hour when the English line has "what time" followed by "it" or by "is" or
// "was" and "it" ("What time is it?", "I know what time it is"); AtHour when
// it has "what time" followed by anything else; None without "what time".
WhatTime ReadWhatTime(const LexicalStream& english);

// With Hour or AtHour, the first "quel temps" (the interrogative "quel" right
// before the noun "temps") becomes "quelle heure", and with AtHour "à" goes
// before it unless it is there already. Returns the number of units changed
// or put in.
int QuelleHeureForWhatTime(LexicalStream& french, WhatTime whatTime);

}  // namespace vokabino
