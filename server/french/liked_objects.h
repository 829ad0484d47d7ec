#pragma once
// "like" with what is liked as its direct object. The pivots give "like" as
// "plaire", which takes the one who likes as an indirect object ("ça me
// plaît"); where the English order came through instead ("Tu as eu l'habitude
// de le plaire", "Ils plaisaient cet endroit"), French says "aimer". And the
// English analyser joins "like this" and "like that" into one adverb ("in this
// way"), which after a subject or "used to" is the verb and a determiner ("I
// like this song" came out "J'ainsi chanson").
//
// Pure functions over LexicalStreams (lexical_units.h).
#include "server/apertium/lexical_units.h"

namespace vokabino {

// The multi-word adverb "like this" / "like that" followed by a noun (or an
// adjective) and standing where a verb must (after a subject pronoun that
// opens a clause, "to", "used to", a modal or the auxiliary "do", or a subject
// after those: "Would you like this cake?") becomes two units: the verb "like"
// (its present after a subject that opens a clause, its base form elsewhere)
// and the determiner. At the clause's end right after such a subject ("I like
// this.", "You like that?") it becomes the verb and the demonstrative
// pronoun. Elsewhere ("talks like this", "do it like that", "to do it like
// this.") it stays. Returns the number of units split.
int LikeBeforeDemonstrative(LexicalStream& english);

// With englishLikes, each "plaire" with a direct object ("le", "la", "les"
// right before it, or a determiner or noun right after it) becomes "aimer" in
// the same tense, person and number. "plaire" with the one who likes before it
// ("me", "te", "lui"...), "se plaire" and "plaire à" are left alone. Returns
// the number changed.
int AimerForPlaireWithDirectObject(LexicalStream& french, bool englishLikes);

}  // namespace vokabino
