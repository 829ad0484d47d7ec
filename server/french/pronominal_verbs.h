#pragma once
// French verbs that take a reflexive pronoun where English has none ("They were
// arguing" -> "Ils se disputaient", "You're making a mistake" -> "Tu te
// trompes", "I remember" -> "Je me souviens"), on the French units before
// generation. The pivots often drop the pronoun (Catalan and Spanish carry it in
// a form transfer loses), or keep it but build the compound tense with "avoir"
// ("Ils s'ont mariés"). The generator then spells the pronoun in the verb's
// person and the postgenerator elides it ("s'est", "m'inquiète").
//
// Pure functions over LexicalStreams (lexical_units.h).
#include <string>
#include <string_view>
#include <vector>

#include "server/apertium/lexical_units.h"

namespace vokabino {

struct PronominalVerb {
  std::string_view french;  // the French infinitive, used with "se"
  // English lemmas whose translation it must be; empty when the French verb
  // without its pronoun and without an object is so rare that any English will do
  // ("demander" alone is "to ask", "se demander" only "to wonder").
  std::vector<std::string_view> english = {};
};

// The lexicon.
const std::vector<PronominalVerb>& PronominalVerbs();

// The lemmas (lower case) of the words the English analyser read as a lexical
// verb, in the line's order, but for those an object follows ("meet him").
std::vector<std::string> EnglishVerbLemmas(const LexicalStream& english);

// For each verb of the lexicon with no object (no noun phrase right after it,
// no object pronoun before it) and no reflexive pronoun: the reflexive of its
// person goes before it (after "ne", before "y" and "en"), or joined after a
// positive imperative ("repose-toi"); an infinitive takes the person of the
// finite verb that governs it ("J'ai besoin de me reposer"). A verb whose
// entry names English lemmas acts only when one of them is among englishVerbs.
// Then every compound tense with a reflexive pronoun before its auxiliary takes
// "être" ("Ils se sont mariés"); participle_agreement.h agrees the participle.
// A participle with no auxiliary ("marié", an adjective) is left alone.
// command says the line is a command to "you".
void ReflexiveForPronominalVerbs(LexicalStream& french, const std::vector<std::string>& englishVerbs,
                                 bool command);

// "se" before a verb of the first or second person (past the clitics between
// them) becomes that person's reflexive: a rule that changed the verb's person
// after the reflexive was put ("tu se lèves" -> "tu te lèves", "nous se sommes
// levés" -> "nous nous sommes levés"). A verb of the third person, or none,
// keeps "se". Returns the number changed.
int ReflexiveAgreesWithVerb(LexicalStream& french);

}  // namespace vokabino
