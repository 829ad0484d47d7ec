#pragma once
// A question asked by inverting subject and auxiliary, put in statement order
// before translating. One of the English rewrites.
//
// Pure function over Windows-1252 text.
#include "server/lexicon/english_french_dictionary.h"
#include "text/text.h"

namespace vokabino {

// A question asked by inverting subject and auxiliary becomes the statement with
// a question mark, which is how spoken French asks, and which the pivots render
// far better than the inversion ("Can I keep this?" -> "I can keep this?", "Are
// you their mother?" -> "You are their mother?", "Why don't you quit?" -> "Why you
// do not quit?"). With "do", "does" and "did" the auxiliary goes and the verb takes
// its tense ("Do you like fish?" -> "You like fish?", "Does he know?" -> "He
// knows?", "Did you hear it?" -> "You heard it?"), unless the word after the
// subject is an adverb ("Do you really ..."). Only questions opening with the
// auxiliary or with "why", "where", "when" or "how" before it, and with a
// one-word subject: a pronoun or a name.
Text StatementForQuestion(const Text& english, const EnglishFrenchDictionary& dictionary);

}  // namespace vokabino
