#pragma once
// Verbs whose English meaning lies in the verb and a particle or preposition
// together ("come back", "look at", "give up"), and verbs whose French takes a
// different frame ("trust" -> "faire confiance à"), read as one meaning.
//
// The English side (ReadParticleVerbs) joins the verb and its particle into one
// unit and gives it a stand-in verb that both pivots carry through as a plain
// transitive verb with every tense and person. The French side
// (ParticleVerbsInFrench) finds the stand-in in the French units and makes it
// the French verb, keeping the tags the pivot gave, so the generator inflects
// it. Around it, the French frame is built: "être" in compound tenses, the
// reflexive pronoun of a pronominal verb, a fixed noun ("confiance") and the
// preposition French puts before a noun object ("monter dans").
//
// Pure functions over LexicalStreams.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "server/apertium/lexical_units.h"

namespace vokabino {

struct ParticleVerb {
  std::string_view english;      // the English verb's lemma
  std::string_view particle;     // the word after it, "" for a verb alone
  std::string_view french;       // the French infinitive
  std::string_view noun = {};    // a fixed noun after the French verb ("confiance")
  std::string_view before = {};  // French preposition put before a noun object
  bool pronominal = false;       // with no object, "se réveiller"
  bool etre = false;             // compound tenses take "être"
};

// One particle verb found in the English line, in the line's order.
struct ParticleVerbUse {
  std::size_t entry = 0;  // index into ParticleVerbs()
  bool object = false;    // the English verb has an object ("wake him up")
  std::string agreement = "<m><sg>";  // gender and number of its English subject
  bool operator==(const ParticleVerbUse&) const = default;
};

// The lexicon of particle verbs.
const std::vector<ParticleVerb>& ParticleVerbs();

// The lemma standing in for a particle verb between the two sides, English and French.
// A rare regular verb whose every tense and person both pivots tell apart.
inline constexpr std::string_view kStandInEnglish = "absorb";
inline constexpr std::string_view kStandInFrench = "absorber";

// Finds the particle verbs of the analysed English line ("^Pick/pick<vblex><inf>$
// ^up/up<adv>$", "^Pick up/pick<vblex><sep><inf># up$", "^Turn/...$ ^it/...$
// ^off/...$"), joins each into one unit read as the stand-in verb with the
// verb's own tags, and returns them in order. A word that is not used as a verb
// there ("a look at it", "my trust") is left alone, and so is every word of a
// line that already holds the stand-in.
std::vector<ParticleVerbUse> ReadParticleVerbs(LexicalStream& english);

// Makes the stand-ins in the French units the French verbs of uses, in order.
// command says the line is a command to "you" (a pronominal verb with no
// person of its own takes the second person singular).
void ParticleVerbsInFrench(LexicalStream& french, const std::vector<ParticleVerbUse>& uses,
                           bool command);

}  // namespace vokabino
