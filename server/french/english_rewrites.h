#pragma once
// Rewrites of the English line made before translating, so that the Apertium
// routes get English they render well: spoken forms spelled out, a command's
// capital made small, and turns and tenses the pivots render word by word said
// the plain way. Every rule here is a rule of English writing, never of a
// particular line. The French is mended after in french_repairs.h and
// french_typography.h; rules with a half on each side are in paired_rewrites.h.
//
// Pure functions over Windows-1252 text.
#include "server/french/english_french_dictionary.h"
#include "text/text.h"

namespace vokabino {

// Informal spellings and contractions of spoken English made plain, since the
// analysers know only the written forms: typographic apostrophes inside words
// become "'"; "gonna", "wanna", "gotta", "'cause", "dunno", "lemme", "y'all",
// dropped g's ("nothin'") and the like are spelled out. With contractions also
// set, "n't", "'re", "'ll", "'ve", "'m" and "'d" are spelled out too ("won't" ->
// "will not", "I'd better" -> "I had better"). The first letter keeps its case.
Text PlainEnglish(const Text& english, bool contractions);

// A line that opens with a command has its first letter made small before
// translating: the analysers take a capital verb for a name ("Tell me your
// name" is left in English); the French takes the line's case back in
// RepairCasing. A vocative opening keeps its capital.
Text SmallLetterForCommand(const Text& english);

// "Would like" says a wish, the conditional of "vouloir" in French, but the
// pivots read "like" as "plaire" and lose the person ("Je me plairait"); "would
// want", which they render "voudrais", "voudrait", "voudrions" and so on in the
// subject's person, takes its place ("I'd like tea" -> "I'd want tea", "would
// not like" -> "would not want").
Text WantForWouldLike(const Text& english);

// Two English turns the pivots render word by word, made plain: "would rather"
// (or "'d rather") before a verb becomes "would prefer to" ("I'd rather go" ->
// "I'd prefer to go", "would rather not" -> "would prefer not to"); and "look"
// saying how something seems, a subject before it and an adjective closing the
// clause after it (perhaps after "very", "so", "really", "too", "quite" or
// "pretty"), becomes "seem" ("He looks tired." -> "He seems tired.", "You
// looked so happy today" -> "You seemed so happy today"). "Look at", "look
// for", "look up" and a command's "Look!" stay; "Look," opening the line asks
// for attention and becomes "Listen,". And "wait for" becomes "await",
// one verb as French has it ("attendre"), where the pivots give "for" a word of
// its own ("J'attends puisque te"). "The hell" or "on earth" after a question
// word goes ("What the hell is this?" -> "What is this?"). "Have got to" and
// "got to" after a subject are "have to" ("You've got to go", "I gotta go").
// "Try" with no object, closing its clause or before "again" or "harder", is
// "attempt" ("I tried." -> "I attempted."), which the pivots do not take for
// tasting. "Car" is "auto", which both routes render "voiture" (through
// Catalan "car" comes out "char", a tank).
Text PlainerEnglishTurns(const Text& english);

// French has no progressive form; the pivots render it "être en train de", which
// French speech rarely uses. So a statement in the English present progressive
// becomes the simple present before translating ("I am telling" -> "I tell",
// "she is not working" -> "she does not work", "he's reading" -> "he reads").
// The base form comes from English spelling rules, checked against the
// dictionary's headwords where it has them; "going to" and a verb (the near
// future), "being", "-ing" nouns ("something", "morning") and questions are left.
Text SimplePresentForProgressive(const Text& english, const EnglishFrenchDictionary& dictionary);

// A question asked by inverting subject and auxiliary becomes the statement with
// a question mark, which is how spoken French asks, and which the pivots render
// far better than the inversion ("Can I keep this?" -> "I can keep this?", "Are
// you their mother?" -> "You are their mother?", "Why don't you quit?" -> "Why you
// do not quit?"). With "do", "does" and "did" the auxiliary goes and the verb takes
// its tense ("Do you like fish?" -> "You like fish?", "Does he know?" -> "He
// knows?", "Did you hear it?" -> "You heard it?"), unless the word after the
// subject is an adverb ("Do you really ..."). Only questions opening with the auxiliary or with "why", "where", "when"
// or "how" before it, and with a one-word subject: a pronoun or a name.
Text StatementForQuestion(const Text& english, const EnglishFrenchDictionary& dictionary);

// A question already in statement order, in the present progressive, takes the
// simple present as a statement does ("Where you are going?" -> "Where you go?",
// "You are working?" -> "You work?"). Run after StatementForQuestion.
Text SimplePresentForAskedProgressive(const Text& english,
                                      const EnglishFrenchDictionary& dictionary);

}  // namespace vokabino
