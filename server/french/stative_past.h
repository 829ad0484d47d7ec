#pragma once
// The English simple past of a verb of state ("I knew", "we were ready", "she
// had a car", "I didn't want to") is the French imparfait ("je savais", "nous
// étions prêts", "elle avait une voiture", "je ne voulais pas"); the pivots
// give every simple past as the passé composé ("j'ai su", "nous avons été").
// Verbs of action keep the passé composé ("I called" -> "j'ai appelé"), and so
// does a passive ("I was arrested" -> "j'ai été arrêté").
//
// The English side reads the line's simple pasts in order; the French side
// finds its past tenses in order and, only when the two counts agree, gives
// the imparfait to those paired with a verb of state. When they do not agree
// nothing is touched: a wrong pairing would turn a verb of action.
//
// Pure functions over LexicalStreams (lexical_units.h).
#include <vector>

#include "server/apertium/lexical_units.h"

namespace vokabino {

// One simple past of the English line: true when it says a state.
using EnglishPasts = std::vector<bool>;

// The English analyser's units (readings as the analyser or its tagger left
// them) read for their simple pasts, in order: a verb with a past reading,
// not after a "have", "be" or a modal (those make other tenses), and "did" as
// the past of the verb after it ("didn't know" says "know"). A past is a state
// when its verb is one of be (not before a participle that cannot be an
// adjective, which makes a passive, nor before an -ing form), have (not "had
// to", "had better", "had someone do", "had some soup", nor with a meal or
// an event: "had dinner", "had a shower"), know, think, believe, want, need,
// seem, like, love, hate, hope, wish, mean.
EnglishPasts ReadEnglishPasts(const LexicalStream& english);

// The French units' past tenses in order (an "avoir" or "être" in the present
// with a participle after it, or a verb in the imparfait or passé simple);
// when there are as many as in pasts, each passé composé made with "avoir"
// whose English is a state becomes the imparfait of its participle's verb, in
// the auxiliary's person and number, where the auxiliary stood ("je n'ai pas
// su" -> "je ne savais pas"); and "être allé" whose English is a state is
// "être" in the imparfait: the pivot took the past of "be" for the past of "go"
// ("Où tu es allé hier soir ?" for "Where were you last night?").
void StatesInTheImparfait(LexicalStream& french, const EnglishPasts& pasts);

}  // namespace vokabino
