#pragma once
// A verb's sense by its object, and an object's by its verb: "move the
// pointer" is "déplacer" (moving a thing), not "remuer" (stirring it) nor
// "mouvoir"; "take a picture" is "prendre une photo", not "porter un tableau".
// The English readings list each lexical verb with the noun of its object; the
// French units then take the verb, and the noun, the table gives that pair.
//
// Pure functions over LexicalStreams (lexical_units.h).
#include <string>
#include <vector>

#include "server/apertium/lexical_units.h"

namespace vokabino {

// A lexical verb of the English and the noun of its object ("move" +
// "pointer" in "move the pointer"; the object: determiners, possessives and
// adjectives may stand before its noun).
struct VerbObject {
  std::string verb;    // the verb's lemma
  std::string object;  // the object noun's lemma
  bool operator==(const VerbObject&) const = default;
};

std::vector<VerbObject> ReadVerbObjects(const LexicalStream& english);

// For each pair the table knows, the French verb the pivots chose for it (a
// sense of theirs) takes the table's lemma in the same tense and person, and
// the object noun they chose takes the table's noun, its determiner agreeing.
// Returns how many words changed.
int SensesByObject(LexicalStream& french, const std::vector<VerbObject>& pairs);

}  // namespace vokabino
