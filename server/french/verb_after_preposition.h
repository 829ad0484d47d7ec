#pragma once
// The verb after "avant", "après" and "sans". English says "before eating",
// "after eating", "without saying" with the -ing form; French says "avant de
// manger", "après avoir mangé" (the past infinitive), "sans dire". The pivots
// give the gerund after the preposition ("sans en disant"), "avant que" before
// an infinitive ("avant que manger"), the bare infinitive after "après"
// ("après manger"), and "avant de" before a noun ("avant de la fin").
//
// Pure functions over the French units before generation (lexical_units.h).
#include "server/apertium/lexical_units.h"

namespace vokabino {

// In order, over the whole line:
// - a gerund right after a preposition (with or without the pivot's "en"
//   between) becomes the infinitive, and the "en" goes ("sans en disant" ->
//   "sans dire"); "en" + gerund after anything else stays ("en mangeant");
// - "avant que" before an infinitive (its object pronouns between) becomes
//   "avant de"; before a clause it stays;
// - "avant de" before a determiner, noun, name or number loses its "de"
//   ("avant la fin"); before an infinitive or a pronoun it stays;
// - "après" (the preposition) before an infinitive (its object pronouns
//   between) takes the past infinitive: "avoir", or "être" for the verbs that
//   take it and after a reflexive pronoun, then the participle ("après avoir
//   mangé", "après être parti", "après s'être levé"). "après que" and "après"
//   before a noun are left alone.
// Returns the number of changes.
int VerbFormsAfterPrepositions(LexicalStream& french);

}  // namespace vokabino
