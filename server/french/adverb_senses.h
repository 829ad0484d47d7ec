#pragma once
// English adverbs whose look-alike French adverb says something else, or says
// it stiffly: "usually" is "d'habitude" (not "usuellement"), "actually" "en
// fait" (not "actuellement": now), "eventually" "finalement" (not
// "éventuellement": possibly). The English readings list the line's adverbs;
// the French units then give each the French its table holds, in the pivot's
// adverb's place.
//
// Pure functions over LexicalStreams (lexical_units.h).
#include <string>
#include <vector>

#include "server/apertium/lexical_units.h"

namespace vokabino {

// The places in the table of the English adverbs of the line that it holds.
std::vector<int> ReadFalseFriendAdverbs(const LexicalStream& english);

// For each: the French adverb the pivots gave for it becomes the table's
// French, as text in the unit's place (the generators do not all know it).
// Returns how many changed.
int AdverbsWithoutFalseFriends(LexicalStream& french, const std::vector<int>& adverbs);

}  // namespace vokabino
