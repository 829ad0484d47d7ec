#pragma once
// French negation on the lexical units before generation. French says a
// negative word with "ne" and without "pas" ("Je n'ai aucun frère", "Personne
// n'est venu", "Je n'ai rien vu"); the pivots translate English "no" + noun as
// "ne ... pas aucun", leave "ne" out where English has no "not" ("Rien est
// passé"), and put "rien" and "jamais" after the participle ("J'ai vu rien").
//
// Pure functions over LexicalStreams (lexical_units.h).
#include "server/apertium/lexical_units.h"

namespace vokabino {

// True when the English analyser's units say "no longer", or "any more" /
// "any longer" in a line that also has "not" or "never": the French
// negation is then "ne ... plus".
bool SaysNoLonger(const LexicalStream& english);

// Within each clause (cut at punctuation, conjunctions and relative pronouns):
// - "ne ... pas" with "n'importe qui" / "n'importe quoi" after it says
//   "personne" / "rien";
// - with noLonger, "ne ... pas" becomes "ne ... plus", and the pivot's own
//   rendering of "longer" goes ("déjà" before, "plus" after);
// - "pas" goes where a negative word (aucun, rien, personne, jamais) is in
//   the clause;
// - a negative word with no "ne" in its clause gets one, before the finite
//   verb and the object pronouns that stand before it; a negative word after a
//   preposition, "sans" or "si" ("de rien", "si jamais") asks for none, nor
//   does a clause with no finite verb ("plus que jamais");
// - "rien" and "jamais" after a participle or an infinitive that follows the
//   finite verb go before it.
void MendNegation(LexicalStream& french, bool noLonger);

}  // namespace vokabino
