#pragma once
// Words the chosen route left in English, looked up in the English-French
// dictionary after translating. One of the French repairs.
//
// Pure function over Windows-1252 text; the judge's callbacks must be safe on
// the calling thread.
#include "server/routes/route_chooser.h"
#include "text/text.h"

namespace vokabino {

// Words the chosen route left in English (marked unknown, or unknown to the
// French dictionary, and standing in the English line) replaced by their first
// dictionary rendering, when the dictionary has one. Capitalised words inside the
// English line are taken for names and left.
Text TranslateLeftoverWords(const Text& english, const RouteCandidate& chosen,
                            const FrenchJudge& judge);

}  // namespace vokabino
