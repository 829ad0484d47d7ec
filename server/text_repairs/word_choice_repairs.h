#pragma once
// Words the pivots choose wrongly, or drop, mended after translating: "vouloir"
// for "love", "ici c'est" for "here is", object pronouns where French wants
// stressed ones, "puisque" and "environ" before a pronoun, and the "il" of "il
// y a". Each is a rule of the French text in the table (rule_table.h).
//
// Pure functions over Windows-1252 text.
#include "text/text.h"

namespace vokabino {

// English "love" comes out of both pivots as "vouloir" ("Je te veux" for "I
// love you"): in a line that says "love" and no "want", "would" or "wish", each
// form of "vouloir" becomes "aimer" in the same person and tense, its indirect
// object made direct ("Lui veux" -> "L'aime").
Text AimerForLove(const Text& english, const Text& french);

// Two more: "Here is" / "Here's" / "Here are" opening
// the line is "Voici" ("Ici c'est votre chien" -> "Voici votre chien"); "me"
// and "te" ending a clause take their stressed forms ("plus jeune que me" ->
// "plus jeune que moi"), as no object pronoun ends one.
Text VoiciForHereIs(const Text& english, const Text& french);
Text StressedPronounsAtClauseEnd(const Text& french);
// And before a stressed pronoun, the pivots' "puisque" (English "for" read as
// "because") is "pour", and their "environ" ("about" read as "approximately")
// is "à propos de": "C'est puisque toi" -> "C'est pour toi".
Text PrepositionsBeforePronouns(const Text& french);

}  // namespace vokabino
