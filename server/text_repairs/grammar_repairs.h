#pragma once
// French grammar the pivots miss, mended after translating: "c'est", the
// negatives and indefinites of English "any" words, "so" taken for "as soon
// as", the article after a negation and the adjectives that stand before the
// noun. One of the French repairs.
//
// Pure functions over Windows-1252 text.
#include "text/text.h"

namespace vokabino {

// "il est" / "elle est" before a determiner, and "cela est" / "ceci est",
// become "c'est" ("ils sont" before a determiner "ce sont"), as does "il est"
// for an English "it's" / "that's" that tells no time.
Text RepairCEst(const Text& english, Text french);
// English "any" words, rendered "n'importe ...", take the French negative in a
// negative clause ("ne ... pas n'importe qui" -> "ne ... personne", "... quoi"
// -> "rien", "... quel" -> "aucun") and the indefinite in a question or after
// "si" ("quelqu'un", "quelque chose", "un", "une", "des").
Text RepairAnyWords(const Text& english, Text french);
// "aussitôt que" where the English has no "as soon as" was "so": "si" before a
// word, "ainsi" at the end.
Text RepairSoAsSoonAs(const Text& english, Text french);
// The few adjectives that go before the noun go there ("mon ami meilleur" ->
// "mon meilleur ami", "un ami vieux" -> "un vieil ami", "un tanker nouvel" ->
// "un nouveau tanker").
Text RepairAdjectiveOrder(Text french);


}  // namespace vokabino
