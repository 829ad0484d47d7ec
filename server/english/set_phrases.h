#pragma once
// Set phrases of spoken English: the formulae films are full of ("Shut up!",
// "What's going on?", "Take care.", "Never mind."), which French says in words
// of its own and which the pivots, translating word by word, get wrong ("Ferme
// dessus !", "Jamais esprit."). A clause of a line that is one of them, whole,
// takes its French from the phrasebook; the rest of the line is translated as
// usual. The French says "tu", as the routes' French does by default.
//
// Pure functions over Windows-1252 text. The phrasebook is built on first use
// (a function-local static, so safe from any thread) and only read after.
#include <optional>
#include <vector>

#include "text/text.h"

namespace vokabino {

// The French of a clause that is a set phrase, matched whole on its words,
// whatever its case, contractions or informal spelling ("What's going on?",
// "what is going on" -> "qu'est-ce qui se passe"); lower case, no punctuation.
// A clause asked as a question ("Sorry?") may have a French of its own
// ("pardon"). nullopt when the clause is no set phrase.
std::optional<Text> SetPhraseFrench(const Text& clause);

// Builds the phrasebook now (a few thousand word splits), so that no line's
// time pays for it. Safe to call from any thread, any number of times.
void LoadPhrasebook();

// One stretch of a line: a clause that is a set phrase, with its French; or a
// run of clauses that are not, left to be translated.
struct LinePart {
  Text english;                // as in the line, with its punctuation and spaces
  std::optional<Text> french;  // a set phrase's French, with the clause's marks
                               // before and after and its first letter cased for
                               // its place; nullopt: to be translated
  bool sentenceStart = true;   // it opens the line or follows ".", "!" or "?"
};

// The English opens with the pronoun "I" ("I", "I'm", "I'll"), whose capital
// says nothing of the sentence's start.
bool OpensWithFirstPerson(const Text& english);

// The line cut into parts. A clause ends at a run of ".", "!", "?", ";" or ","
// (and closing quotes) followed by a space or the line's end; a dash or quote
// opening it stays with it. Clauses that are no set phrase, one after another,
// make one part, so a line with none is one part, the line itself; and the
// parts' English, joined, give the line back. A set phrase's French opens with
// a capital at the line's start or after ".", "!" or "?", else as its English
// does (but "I" gives no capital inside a sentence).
std::vector<LinePart> SplitAtSetPhrases(const Text& line);

}  // namespace vokabino
