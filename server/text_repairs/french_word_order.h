#pragma once
// French word order and object pronouns the pivots get wrong, mended after
// translating. Pure functions over Windows-1252 text; elision ("me aider" ->
// "m'aider") and capitals are left to the repairs that run after these.
#include "server/routes/route_chooser.h"
#include "text/text.h"

namespace vokabino {

// An object pronoun belongs to the infinitive a modal verb governs, not to the
// modal ("Tu me peux aider" -> "Tu peux me aider", "Il le veut manger" -> "Il
// veut le manger"); a negation's "pas" (or "plus", "jamais") stays with the
// modal ("Je ne te peux pas aider" -> "Je ne peux pas te aider"). The modals
// are "pouvoir", "vouloir", "devoir", "savoir" and "aller", which takes no
// "à" before its infinitive ("Je vais à le tuer" -> "Je vais le tuer"). "Nous"
// and "vous" count as objects only after a subject pronoun or "ne", since
// either may be the subject itself ("Nous pouvons partir").
Text PronounsBeforeTheInfinitive(const Text& french);

// "What" inside a statement ("It's not what you think") is "ce que"; the
// pivots give the question's "qu'est-ce que" ("Ce n'est pas qu'est-ce que tu
// penses." -> "Ce n'est pas ce que tu penses."). Only in a sentence that does
// not end with "?", and not where it opens the sentence.
Text CeQueInStatements(const Text& french);

// Questions about what something is, which the pivots ask word by word, in the
// form French gives them; only in a line that ends with "?":
// - "Où", "Quand" or "Comment" before "il est" or "c'est" (or "était") and a
//   determiner asks with the verb alone, plural after a plural determiner ("Où il est mon
//   argent ?" -> "Où est mon argent ?", "Où est mes clés ?" -> "Où sont mes
//   clés ?");
// - "Ce qui est" (or "Qu'est-ce qui est", "Qu'est-ce qu'est", or "était") and a
//   determiner, for an English "What is" / "What's" / "What are" / "What was",
//   is "Quel est" in the noun's gender and number ("Ce qui est votre problème ?"
//   -> "Quel est votre problème ?", "Ce qui est sa maison ?" -> "Quelle est sa
//   maison ?"); the gender comes from the determiner, else from the judge,
//   else masculine;
// - "Qui est-ce qui est" is "Qui est".
Text RepairWhatIsQuestions(const Text& english, const Text& french, const FrenchJudge& judge);

}  // namespace vokabino
