#pragma once
// Verbs that make an idiom with a bare noun, which French says with another
// verb: "make sense" is "avoir du sens" (not "faire sens"), "take place"
// "avoir lieu", "pay attention" "faire attention". The English readings find
// the pair, keep the verb's verb readings and the noun's noun readings (the
// taggers read "makes sense" as two nouns), and the French units then take
// the idiom's verb, with the article it wants where the noun has none.
//
// Pure functions over LexicalStreams (lexical_units.h).
#include <vector>

#include "server/apertium/lexical_units.h"

namespace vokabino {

// The idioms of the line, each as its place in the table; their readings
// narrowed as above.
std::vector<int> ReadVerbNounIdioms(LexicalStream& english);

// For each: the verb the pivots gave before the idiom's French noun takes the
// idiom's verb in the same tense and person; the noun with no determiner gets
// the idiom's article. Returns how many idioms changed.
int FrenchVerbNounIdioms(LexicalStream& french, const std::vector<int>& idioms);

}  // namespace vokabino
