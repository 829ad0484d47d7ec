#pragma once
// "like" as "aimer". Both pivots say "like" the Romance way, the one who likes
// as the object of "plaire" and the thing liked as its subject ("me gusta el
// tenis"), and French keeps that shape ("Je me plais le tennis", "Lui plaît
// les chiens" for "She likes dogs"). French says it with "aimer" and the one
// who likes as its subject ("J'aime le tennis", "Elle aime les chiens").
//
// Pure functions over the French units before generation (lexical_units.h).
#include "server/apertium/lexical_units.h"

namespace vokabino {

// True when the English analyser's units hold a reading of "like" as a verb
// ("I like it", "likes", "I'd like", and the ambiguous "like" of "runs like a
// deer", whose French has no "plaire" for the rule below to turn).
bool SaysLike(const LexicalStream& english);

// When the English line has the verb "like" (likes), each "plaire" with an
// object pronoun right before it (or before its auxiliary) is turned:
// "plaire" becomes "aimer" in the tense it had (its infinitive, the present)
// and in the person and number of that pronoun ("me" -> je,
// "lui" -> il or elle by subjectGender), and so does an auxiliary "avoir". The
// subject pronoun before ("ne" between) takes that person and the pronoun
// goes; where the old subject was the thing liked and nothing follows the
// verb, the pronoun stays as its object ("il te plaira" -> "tu l'aimeras").
// With no subject before, the pronoun becomes the subject (before a "ne"
// that opened the clause: "ne me plaît pas" -> "je n'aime pas"); after a name or a
// noun, it goes. Left alone: a line whose English has no "like", a "plaire"
// with no such pronoun before it ("Ce livre plaît", "se plaire").
void LikingAsAimer(LexicalStream& french, bool englishLikes, char subjectGender);

}  // namespace vokabino
