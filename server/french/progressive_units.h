#pragma once
// The English progressive on lexical units. French has no progressive: the
// pivots render "is sleeping" as "être en train de dormir" (or "être en
// dormant"), which French speech keeps for insistence; the tense of "be" belongs
// on the verb itself ("dorment", "dormaient"). The English side makes sure the
// "-ing" word after "be" is read as the verb it is, so that no route takes it
// for a noun ("is sleeping" is not "is sleep").
//
// Pure functions over LexicalStreams (see lexical_units.h).
#include "server/apertium/lexical_units.h"

namespace vokabino {

// What the English line's progressives are, for the French side.
struct EnglishProgressive {
  bool found = false;  // a form of "be" and a verb's "-ing" form
  bool past = false;   // ... "be" in the past ("was -ing", "had been -ing")
  bool operator==(const EnglishProgressive&) const = default;
};

// English analyser's readings: after a form of "be" (and any adverbs: "not",
// "always"), a word that has a gerund reading loses its noun readings (and the
// verb's noun use, "<subs>"); the "be" unit loses its other readings ("he's" as
// "he has", "'s" as a genitive), and a pronoun just before "be" ("you are") is
// its subject, not an object. The "-ing" form of a verb of feeling with nothing after it to act on
// is the adjective where the analyser has one ("is boring.", "was amazing at
// first"); other adjective readings stay for the tagger.
EnglishProgressive KeepProgressiveVerbReadings(LexicalStream& english);

// French units before generation: "être" in a tense, then "en train de" and an
// infinitive, "en" and a gerund, or an infinitive alone, becomes that verb in
// the tense, person and number of "être" ("sont en train de dormir" ->
// "dorment", "était en revenant" -> "revenait"; a past simple of "être" gives
// the imparfait). Object and reflexive pronouns before the verb move before its
// new finite form ("n'est pas en train de me regarder" -> "ne me regarde pas"),
// and an adverb between the subject and "être" goes after the verb ("elle
// toujours est en train de" -> "elle ... toujours"). "avoir été en train de"
// (the English "have been -ing") takes the tense of "avoir": what has been
// going on and still is ("j'ai été en train d'attendre" -> "j'attends"). A
// plural noun right after the verb, which the pivots leave with no article
// after an infinitive, takes "des" ("de" after a negation). Left
// alone: "être en train d'être" (the passive), "être" with no verb after ("il
// est en ville"), and every line whose English has no progressive (nothing is
// done when english.found is false). The pivots put some English past
// progressives in the French compound past ("a été en train de"): with
// english.past, a present of "avoir" before "été" gives the imparfait.
void SimpleTenseForProgressive(LexicalStream& french, const EnglishProgressive& english);

}  // namespace vokabino
