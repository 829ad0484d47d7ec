#pragma once
// Verbs whose French object is built otherwise than the English one. English
// says "answer the question", "obey the law", "phone the doctor", "enter the
// room", "press the button" with a direct object, where French asks for a
// preposition ("répondre à la question", "obéir à la loi", "téléphoner au
// docteur", "entrer dans la pièce", "appuyer sur le bouton"); English "pay for
// the tickets" has one where French has none ("payer les billets"); and the
// pivots render English's own preposition where French takes another ("laugh
// at me" -> "rire à moi" for "rire de moi", "depend on" -> "dépendre dans" for
// "dépendre de"). A small table of such verbs, read on the French units before
// generation, puts the French construction back; the generator then joins
// "à le" into "au" and "de les" into "des".
//
// Pure functions over LexicalStreams (lexical_units.h).
#include <string>
#include <vector>

#include "server/apertium/lexical_units.h"

namespace vokabino {

// The English verbs of the line (lemmas, small letters) that some row of the
// table needs to see before it acts ("press", "attend", "enter", "pay",
// "marry", "fail"): their French renderings also stand for other English verbs
// ("presser" for "hurry", "assister" for "assist").
std::vector<std::string> ReadConstructionVerbs(const LexicalStream& english);

// For each French verb of the table (any tense, the imperative, the
// infinitive, the participle after its auxiliary) whose English verb, where
// the row names one, is among englishVerbs:
// - a verb French spells otherwise takes its French lemma, keeping its tags and
//   its capital ("presser" -> "appuyer"; "marier" -> "épouser" only with an
//   object after it or an object pronoun before it, "se marier" stays;
//   "faillir" -> "échouer" unless a pronoun before it is the object, "fail
//   him"), except before an infinitive ("a failli venir");
// - an object right after it (adverbs such as "pas" or "jamais" between) that
//   opens with a determiner, a noun, a name, a number or "cela"/"ça"/"ceci"
//   gets the row's preposition before it; an object pronoun before the verb,
//   an object that already has a preposition, an infinitive, a clause and a
//   verb with no object are left alone, as is "entrer" before what one types
//   ("entre ton mot de passe");
// - a preposition the pivot gave for English's, before such an object or a
//   stressed pronoun ("moi", "lui"), becomes the row's ("rire de moi"); rows
//   that only replace never add one ("parler le français" stays);
// - a row that drops the English preposition takes it away before such an
//   object ("payer pour le repas" -> "payer le repas"), never before a
//   pronoun ("payer pour toi", "payer pour ça" keep it);
// - a verb the pivot already gave, built with a preposition, turns the
//   "le"/"la"/"les" before it (before its auxiliary or modal) into "lui" /
//   "leur" where directObjects (EnglishFacts) says English had "him"/"her"/
//   "them" ("Ne les obéis pas" -> "Ne leur obéis pas"), and a "le" English
//   did not say of a person into "y" (built with "à": "J'y ai répondu") or
//   "en" (with "de": "J'en doute");
// - "à" the pivot gave for English's preposition is replaced only before a
//   stressed pronoun ("rire de moi"; "rire à la table" stays).
// Returns how many verbs it changed.
int FrenchVerbConstructions(LexicalStream& french, const std::vector<std::string>& englishVerbs,
                            const std::string& directObjects);

}  // namespace vokabino
