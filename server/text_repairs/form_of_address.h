#pragma once
// One form of address per line, mended after translating: the pivots may say
// "tu" in one place and "votre" in another. One of the French
// repairs.
//
// Pure function over Windows-1252 text; the judge's callbacks must be safe on
// the calling thread.
#include "server/routes/route_chooser.h"
#include "text/text.h"

namespace vokabino {

// One form of address per line: French that says "tu" (or "te", "toi") and never
// "vous" says "ton" / "ta" / "tes", not "votre" / "vos" ("Tu aimes votre voiture"
// -> "Tu aimes ta voiture"); the noun's gender comes from the judge, and "ton"
// stands before a vowel. Left alone when the gender is unknown.
Text RepairFormOfAddress(const Text& french, const FrenchJudge& judge);

}  // namespace vokabino
