#pragma once
// Rules in two halves around the Apertium routes, for turns of English that
// French says in a set way of its own ("let's", "please", a question tag): the
// English is rewritten before translating and the French mended after. Both
// halves read the English line alike, and one comment tells each rule whole, so
// the halves stay together here rather than with the other rewrites
// and repairs.
//
// Pure functions over Windows-1252 text.
#include "text/text.h"

namespace vokabino {

// "Let's" opening a clause is a command to "us", which French says with the
// verb alone in its "nous" form ("Allons !"); the pivots read "let" as "laisser"
// ("Laisse-nous aller"). So "let's" (or "let us") becomes "we" before
// translating ("Let's go!" -> "We go!", "let's not" -> "we do not", "let's be"
// -> "we are"), and the French drops the "nous" before that verb after
// ("Nous allons !" -> "allons !", "nous ne parlons pas" -> "ne parlons pas"),
// "être", "avoir", "savoir" and "vouloir" taking their own forms ("soyons").
Text WeForLetUs(const Text& english);
Text NousImperativeForLetUs(const Text& english, const Text& french);

// "Please" as a word of politeness: opening the line ("Please sit down",
// "Please, sit down") or closing it after a comma ("Sit down, please."). The
// pivots render it "complaire" or "plaire" as often as "s'il vous plaît"; so it
// is taken out of the English before translating and put back in the French
// after: "s'il te plaît" when the French says "tu" (or "te", "toi", "ton", "ta",
// "tes", or speaksAsTu: its words' analyses say so, as a command's verb does)
// and never "vous", else "s'il vous plaît"; at the end after a comma, where
// French puts it. A French line that already says it is left.
enum class PolitePlace { kNone, kStart, kEnd };
PolitePlace PoliteWordPlace(const Text& english);
Text WithoutPoliteWord(const Text& english);
Text WithPoliteWord(const Text& english, const Text& french, bool speaksAsTu = false);

// A question tag closing a statement ("It's cold, isn't it?", "You know her,
// don't you?", "She can swim, can't she?", "You saw it, right?"): French asks
// it with "n'est-ce pas" whatever the verb, and the pivots, which render the tag
// word by word, make nonsense of it ("fois ne te?"). So the tag is taken off the
// English before translating ("It's cold, isn't it?" -> "It's cold.") and
// "n'est-ce pas ?" put at the end of the French after. A command's tag ("Close
// the door, will you?") is not one: it asks a favour, not a confirmation.
bool EndsWithQuestionTag(const Text& english);
Text WithoutQuestionTag(const Text& english);
Text WithQuestionTag(const Text& english, const Text& french);

}  // namespace vokabino
