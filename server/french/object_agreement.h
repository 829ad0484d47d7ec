#pragma once
// A past participle after "avoir" agrees with a direct object pronoun that
// stands before it: "la" makes it feminine, "les" plural ("Je l'ai appelée",
// "Je les ai vus", "Je ne l'ai pas vue"), and never with the subject. The
// pivots give the participle in the masculine singular whatever the object,
// or agree it with the subject ("Ils l'ont aidés", "Nous avons mangés").
// "faire" and "laisser" before an infinitive do not agree ("Je l'ai fait
// venir").
//
// Pure function over LexicalStreams (lexical_units.h), run after
// DirectObjectPronouns has turned a pivot's "lui"/"leur" into "la"/"les".
#include <string>

#include "server/apertium/lexical_units.h"

namespace vokabino {

// Each participle after a finite "avoir" (adverbs between) takes:
// - after "le"/"la"/"les" right before "avoir": that pronoun's gender and
//   number; a singular one whose gender the pivot may have lost ("l'") takes
//   the gender of English's one direct "him"/"her" (directObjects, as
//   EnglishFacts holds it);
// - after "nous"/"vous" (direct or not, gender unseen), or in a clause opened
//   by a relative "que" (its antecedent may be the object): left as it is;
// - otherwise (no object before it, "me", "lui", "leur", "faire"/"laisser"):
//   the masculine singular.
// A multi-word participle is only ever made masculine singular. Returns the
// number of participles it changed.
int ParticipleAgreesWithObjectPronoun(LexicalStream& french, const std::string& directObjects = {});

}  // namespace vokabino
