#pragma once
// The weather: English says "the weather is nice", French "il fait beau". The
// pivots give it word for word ("Le temps est bon"). The English readings say
// which adjective the weather has; the French units then make the subject "il"
// and the verb "faire" in the tense "être" had, with the adjective French uses
// of weather ("beau", "mauvais", "froid", "chaud", "frais", "doux", "gris").
//
// Pure functions over LexicalStreams (lexical_units.h).
#include <string>

#include "server/apertium/lexical_units.h"

namespace vokabino {

// The French adjective of "the weather" + a form of "be" + (adverbs) + an
// adjective of weather ("nice", "fine", "lovely", "bad", "awful", "cold",
// "hot", "warm", "cool", "mild", "grey"), or "" when the line says none.
std::string ReadWeatherAdjective(const LexicalStream& english);

// With adjective given: "le temps" (or "la météo") as the subject of "être" in
// a simple tense, the adjective after it (adverbs such as "pas", "très" may
// stand between), becomes "il" + "faire" in that tense + adjective. Returns 1
// when it acted, else 0.
int IlFaitForWeather(LexicalStream& french, const std::string& adjective);

}  // namespace vokabino
