#pragma once
// Rules on the French lexical units the pivot's transfer made, before the French
// generator inflects them: a rule changes what a word is (its tags), and the
// generator spells the form, so every verb class and every irregular verb comes
// out right without a list of endings here.
//
// Pure functions over a LexicalStream read from the units before generation.
#include "server/apertium/lexical_units.h"
#include "server/french/english_readings.h"

namespace vokabino {

// In a command (see EnglishFacts), the first verb is the imperative of the second
// person singular, the form of address the rest of the French uses; a subject
// pronoun the pivot put before it goes. In a positive command the object
// pronouns before the verb follow it, joined ("me donner" -> "donne-moi", direct
// object first: "le-moi"); in a negative one they stay before it ("ne le touche
// pas").
void CommandAsImperative(LexicalStream& french, const EnglishFacts& english);

}  // namespace vokabino
