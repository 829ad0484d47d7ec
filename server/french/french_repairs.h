#pragma once
// Repairs of the chosen route's French made after translating: the subject a
// pivot lost, French grammar the pivots miss, one form of address per line, and
// words left in English. Every rule here is a rule of French writing, never of a
// particular line. The English was rewritten before in english_rewrites.h; the
// French is written out last in french_typography.h.
//
// Pure functions over Windows-1252 text; the judge's callbacks must be safe on
// the calling thread.
#include "server/french/route_chooser.h"
#include "text/text.h"

namespace vokabino {

// The subject a pro-drop pivot lost: when the English line opens with a subject
// pronoun ("I", "you", "he", "she", "we", "they") and the French holds no
// counterpart, the French pronoun goes in front ("Lui demanderai demain." ->
// "je Lui demanderai demain.", casing and elision follow later); a French line
// that opens with "il" for another person gets the right pronoun instead. "You"
// becomes "vous" when a verb ends in "-ez", else "tu". An "I" inside the line
// that the French lost goes before a verb form only the first person has ("ce
// qu'ai senti" -> "ce que je ai senti"). After a word or two and a comma
// opening both lines ("Listen, I ...", "Écoute, ne te ..."), the subject goes
// after the French comma ("Écoute, je ne te ..."), and a command there loses
// a made-up "il" the same way.
// A line that opens with a command (a base-form verb, perhaps after "please",
// "just", "now" or a vocative and a comma, or "let's" / "don't") gets no subject
// back, and loses an "il" the pivot made up for it ("Il presse le bouton." ->
// "presse le bouton.").
Text RestoreSubject(const Text& english, const Text& french);
// The opening subject alone, as RestoreSubject mends it at the line's start.
Text RestoreOpeningSubject(const Text& english, const Text& french);

// French grammar the pivots miss: "il est" / "elle est" before a determiner, and
// "cela est" / "ceci est", become "c'est" ("ils sont" before a determiner "ce
// sont"), as does "il est" for an English "it's" / "that's" that tells no time;
// English "any" words, rendered "n'importe ...", take the French negative in a
// negative clause ("ne ... pas n'importe qui" -> "ne ... personne", "... quoi" ->
// "rien", "... quel" -> "aucun") and the indefinite in a question or after "si"
// ("quelqu'un", "quelque chose", "un", "une", "des"); "aussitôt que" where the
// English has no "as soon as" was "so": "si" before a word, "ainsi" at the end;
// after "ne ... pas" the indefinite article becomes "de" ("pas une famille" ->
// "pas de famille"), except after "être"; the few adjectives that go before the
// noun go there ("mon ami meilleur" -> "mon meilleur ami", "un ami vieux" -> "un
// vieil ami", "un tanker nouvel" -> "un nouveau tanker").
Text RepairGrammar(const Text& english, const Text& french);

// English "love" comes out of both pivots as "vouloir" ("Je te veux" for "I
// love you"): in a line that says "love" and no "want", "would" or "wish", each
// form of "vouloir" becomes "aimer" in the same person and tense, its indirect
// object made direct ("Lui veux" -> "L'aime"). Part of RepairGrammar.
Text AimerForLove(const Text& english, const Text& french);

// Three more, part of RepairGrammar: "Here is" / "Here's" / "Here are" opening
// the line is "Voici" ("Ici c'est votre chien" -> "Voici votre chien"); "me"
// and "te" ending a clause take their stressed forms ("plus jeune que me" ->
// "plus jeune que moi"), as no object pronoun ends one; and a sentence that
// opens with "y a" gets the "il" a pivot dropped ("Y a un problème" -> "Il y a
// un problème").
Text VoiciForHereIs(const Text& english, const Text& french);
Text StressedPronounsAtClauseEnd(const Text& french);
Text IlYaForYa(const Text& french);
// And before a stressed pronoun, the pivots' "puisque" (English "for" read as
// "because") is "pour", and their "environ" ("about" read as "approximately")
// is "à propos de": "C'est puisque toi" -> "C'est pour toi".
Text PrepositionsBeforePronouns(const Text& french);

// One form of address per line: French that says "tu" (or "te", "toi") and never
// "vous" says "ton" / "ta" / "tes", not "votre" / "vos" ("Tu aimes votre voiture"
// -> "Tu aimes ta voiture"); the noun's gender comes from the judge, and "ton"
// stands before a vowel. Left alone when the gender is unknown.
Text RepairFormOfAddress(const Text& french, const FrenchJudge& judge);

// Words the chosen route left in English (marked unknown, or unknown to the
// French dictionary, and standing in the English line) replaced by their first
// dictionary rendering, when the dictionary has one. Capitalised words inside the
// English line are taken for names and left.
Text TranslateLeftoverWords(const Text& english, const RouteCandidate& chosen,
                            const FrenchJudge& judge);

}  // namespace vokabino
