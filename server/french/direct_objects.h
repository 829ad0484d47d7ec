#pragma once
// "him", "her" and "them" right after an English verb, with no second object
// after them, are the verb's direct object: French says "le", "la", "les"
// ("I have seen her" -> "Je l'ai vue"). The pivots often give the indirect
// "lui" / "leur" ("Je lui ai vu"), which only verbs built with "à" take
// ("Je lui ai demandé"). The English readings say which pronouns are direct
// objects; the French units then mend the one "lui" or "leur", unless its
// French verb is built with "à".
//
// Pure functions over LexicalStreams (lexical_units.h).
#include <string>

#include "server/apertium/lexical_units.h"

namespace vokabino {

// One letter for each "him" ('m'), "her" ('f') or "them" ('p') that follows a
// lexical verb and is followed by the line's end, punctuation, an adverb, an
// adjective, a preposition or a verb's base form ("made him go") - not by a
// determiner, a noun or a pronoun, which makes it the first of two objects
// ("asked him a question"). "her" before a noun is a determiner, and pronouns
// after a preposition are left out.
std::string ReadDirectObjects(const LexicalStream& english);

// With exactly one direct object read in the English, and exactly one
// "lui" / "leur" before a verb in the French units whose number matches it,
// that pronoun becomes "le" / "la" / "les" unless its verb (the participle
// after an auxiliary) is built with "à" ("demander", "dire", "parler",
// "téléphoner", "donner", ...). With no such pronoun, the one "lui" / "leur"
// joined after a verb ("tuer<vblex><imp>...+lui<prn><enc>...") is mended the
// same way. Returns 1 when it acted, else 0.
int DirectObjectPronouns(LexicalStream& french, const std::string& directObjects);

}  // namespace vokabino
