#pragma once
// Compound nouns English writes as two words and French as one noun with its
// own words after it: "space bar" is "barre d'espace", "remote control"
// "télécommande", "phone number" "numéro de téléphone". The pivots translate
// each word ("le bar spatial"). The English readings find the compounds our
// lexicon of them holds; the French units then take its noun, with its gender
// for the determiner, in place of what the pivot made of the two words.
//
// Pure functions over LexicalStreams (lexical_units.h).
#include <string>
#include <vector>

#include "server/apertium/lexical_units.h"

namespace vokabino {

// The compounds of the line, in order, each as its place in the lexicon.
std::vector<int> ReadCompoundNouns(const LexicalStream& english);

// For each compound: the French noun phrase (after its determiner: nouns,
// adjectives, "de" and a noun) that holds a noun the pivots give for the
// compound's head becomes the compound's French noun in the phrase's number,
// its words after it, and the determiner takes its gender. Returns how many
// compounds changed.
int FrenchCompoundNouns(LexicalStream& french, const std::vector<int>& compounds);

}  // namespace vokabino
