#pragma once
// The English progressive made the simple present before translating, since
// French has no progressive form. One of the English
// rewrites.
//
// Pure functions over Windows-1252 text.
#include "server/french/english_french_dictionary.h"
#include "text/text.h"

namespace vokabino {

// French has no progressive form; the pivots render it "être en train de", which
// French speech rarely uses. So a statement in the English present progressive
// becomes the simple present before translating ("I am telling" -> "I tell",
// "she is not working" -> "she does not work", "he's reading" -> "he reads").
// The base form comes from English spelling rules, checked against the
// dictionary's headwords where it has them; "going to" and a verb (the near
// future), "being", "-ing" nouns ("something", "morning") and questions are left.
Text SimplePresentForProgressive(const Text& english, const EnglishFrenchDictionary& dictionary);

// A question already in statement order, in the present progressive, takes the
// simple present as a statement does ("Where you are going?" -> "Where you go?",
// "You are working?" -> "You work?"). Run after StatementForQuestion.
Text SimplePresentForAskedProgressive(const Text& english,
                                      const EnglishFrenchDictionary& dictionary);

}  // namespace vokabino
