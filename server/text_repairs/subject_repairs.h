#pragma once
// The subject a pro-drop pivot lost (the Spanish and Catalan pivots leave the
// subject pronoun out, as those languages may), restored in the French after
// translating, with the verb's ending where the pivot gave it another person's.
// One of the French repairs.
//
// Pure functions over Windows-1252 text.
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

}  // namespace vokabino
