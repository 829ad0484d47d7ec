#pragma once
// English turns the pivots render word by word, said the plain way before
// translating: "would like", "would rather", "look" for "seem", "wait for",
// "the hell", "got to", an intransitive "try" and "car". One of the English
// rewrites.
//
// Pure functions over Windows-1252 text.
#include "text/text.h"

namespace vokabino {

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
// looked so happy today" -> "You seemed so happy today", "You're looking
// well" -> "You're seeming well"). "Look at", "look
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

}  // namespace vokabino
