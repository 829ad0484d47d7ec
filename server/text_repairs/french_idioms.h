#pragma once
// French idioms the pivots render word for word, mended after translating:
// states said with "avoir" ("avoir faim", "avoir raison"), "à propos de" for
// "about", "besoin de", the partitive for "some". Pure functions over
// Windows-1252 text; elision and capitals are left to the repairs that run
// after these (french_typography.h).
#include "server/routes/route_chooser.h"
#include "text/text.h"

namespace vokabino {

// States English says with "be" and French with "avoir" and a noun: "be
// right", "be wrong", "be hungry", "be thirsty", "be afraid" or "scared", "be
// sleepy" are "avoir raison", "tort", "faim", "soif", "peur", "sommeil"; the
// pivots say "être bien", "être mauvais", "être affamé", "être effrayé" ("Tu
// étais bien." -> "Tu avais raison.", "Je ne suis pas affamé." -> "Je ne ai pas
// faim."). When the English has a subject pronoun, a form of "be", perhaps
// "not", and the state closing the clause ("afraid" and "scared" may go on with
// "of"), the French "être" form (same tense and person) and the adjective
// after it become "avoir" and the noun.
Text AvoirForStatesOfBeing(const Text& english, const Text& french);

// English "about" (concerning) comes out as "environ" (approximately) before a
// noun: before a definite or possessive determiner it is "à propos de" ("Dis-
// moi environ votre famille" -> "Dis-moi à propos de votre famille", "environ
// le livre" -> "à propos du livre"), and "environ le" closing a clause, "about
// it", is "à propos de ça". "Environ une heure" keeps its meaning.
Text AboutBeforeANoun(const Text& french);

// "Avoir besoin" takes "de" before what is needed ("Tu as besoin quelque chose
// ?" -> "Tu as besoin de quelque chose ?"); English "some" before a singular
// noun is the partitive ("quelque eau" -> "de l'eau", "quelque pain" -> "du
// pain", in the noun's gender from the judge; "quelque chose", "quelque part"
// stay); "aller" (or "rentrer") before a bare "maison" goes "à la maison"; and
// "plus soir", English "later" read as "late evening", is "plus tard".
Text RepairNeedsAndSome(const Text& french, const FrenchJudge& judge);

}  // namespace vokabino
