#pragma once
// How the repaired French is written, mended last: spacing and punctuation,
// the no-break space before the double marks, elision and case. Rules of French
// writing that hold for any sentence, never for a particular line.
//
// Pure functions over Windows-1252 text; the judge's callbacks must be safe on
// the calling thread.
#include "server/routes/route_chooser.h"
#include "text/text.h"

namespace vokabino {

// Spacing and punctuation: Spanish opening marks ("¿", "¡") go, white space is
// single, no space before "," "." ")" or after "(", and a line whose English ends
// in ".", "?" or "!" ends in it too when the French lost it.
Text RepairPunctuation(const Text& english, const Text& french);

// French typography: a no-break space (0xA0) before "?", "!", ";" and ":"
// (the double marks), so that a line breaks never leaves the mark alone at a
// row's start; an ordinary space there becomes one. A run of marks ("?!")
// takes one space, and a colon inside a word ("10:30", "http://") none.
Text SpaceBeforeDoubleMarks(const Text& french);

// French elision before a vowel: "je ai" -> "j'ai", "que il" -> "qu'il", "de un"
// -> "d'un", "si il" -> "s'il", "ce est" -> "c'est" (also me, te, se, le, la, ne).
// A pronoun after a hyphen ("donne-le à") is left alone.
Text RepairElision(const Text& french);

// Case: the first letter follows the English line's first letter; a capital
// inside the sentence goes when it is a function word ("Comment Nous"), follows
// an apostrophe or hyphen ("J'Ai"), is a whole word in capitals the English did
// not shout ("LA"), or is a common word that took the English first word's
// capital (the English has no other capital, and the French word is no
// dictionary rendering of that first word: "Chine" for "China" stays). A
// sentence that starts inside the line, after ".", "?" or "!", starts with a
// capital ("... ? - Je ne sais pas"); after "..." the case stays.
Text RepairCasing(const Text& english, const Text& french, const FrenchJudge& judge);

}  // namespace vokabino
