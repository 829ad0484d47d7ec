#pragma once
// One form of address per line, on the French units: a line that speaks to one
// person as "tu" (its pronoun, or a verb of the second person singular, as in
// a command: "Finis ta soupe") says "ton" / "ta" / "tes", not "votre" / "vos".
// The units know the noun's gender, so this holds where no "tu" is written,
// which the repair on the French text (form_of_address.h) cannot see.
//
// Pure function over LexicalStreams (lexical_units.h).
#include "server/apertium/lexical_units.h"

namespace vokabino {

// When some unit is of the second person singular (a pronoun or a verb) and
// none of the second person plural, each "votre" becomes "ton" in the gender
// of the noun that follows it (adjectives between; masculine before a vowel or
// a mute h: "ton amie"), and each "vos" becomes "tes". A "votre" with no noun
// after it is left alone. Returns the number changed.
int PossessivesOfTheFormOfAddress(LexicalStream& french);

}  // namespace vokabino
