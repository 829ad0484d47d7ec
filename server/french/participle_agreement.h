#pragma once
// Agreement with the subject, on the French units before generation: the pivots
// (Catalan and Spanish drop subject pronouns) give a dropped "she" back as "il",
// and leave a participle or adjective after "être" in the masculine singular
// ("Elle est allé", "Les filles sont parti", "Nous sommes prêt"). The generator
// then spells the agreed form ("allée", "parties", "prêts").
//
// Pure functions over a LexicalStream read from the units before generation.
#include "server/apertium/lexical_units.h"
#include "server/french/english_readings.h"

namespace vokabino {

// The line's first subject pronoun of the third person takes the gender English
// gave it ("Il est allé" for "She went" -> "Elle est allée"); then every past
// participle or adjective right after a tense of "être" (adverbs between) takes
// the number of that verb and the gender of the subject pronoun or noun right
// before it (a subject whose gender French cannot see, "je", "nous", gives the
// masculine). A first clause with no subject at all (the pivot dropped it)
// takes English's gender. Anything else before the verb leaves the participle
// as it is, as do participles after "avoir".
void AgreeWithSubject(LexicalStream& french, const EnglishFacts& english);

}  // namespace vokabino
