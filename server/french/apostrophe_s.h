#pragma once
// "'s" after a name or a noun is "is" where a word that can be an adjective follows with
// no noun after it ("Tom's good at his job", "Mary's tired"), and the genitive
// where a noun follows ("Tom's car", "Tom's old car"); before a participle
// alone it may be "has" ("John's been there") and is left to the taggers. The analyser gives
// both readings; the taggers take the genitive and the verb is lost ("Tom bon
// dans son travail").
//
// Pure functions over LexicalStreams (lexical_units.h).
#include "server/apertium/lexical_units.h"

namespace vokabino {

// Where such a "'s" stands after a name or a noun, only its reading of "be" is
// kept, and it is written "is", apart from its noun. Returns how many changed.
int IsForApostropheS(LexicalStream& english);

}  // namespace vokabino
