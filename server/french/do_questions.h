#pragma once
// Questions asked with "do", "does" or "did" ("What does your brother want?",
// "Where do the children sleep?", "What does that mean?", "Does your sister
// like cats?"). English puts the auxiliary before the subject and the verb in
// its base form after it; the pivots' taggers read the auxiliary as the verb
// "do" ("faire") and the verb as a noun or adjective ("work", "mean", "cost"),
// and the pro-drop pivot loses a pronoun subject ("Qu'est-ce que veux ?").
// The English readings are narrowed to the question's shape, and the French
// verb then agrees with the subject in the order the statement has
// ("Qu'est-ce que votre frère veut ?", "Où les enfants dorment ?"), as the
// questions with a pronoun subject already read ("Où il travaille ?").
//
// Pure functions over LexicalStreams (lexical_units.h).
#include "server/apertium/lexical_units.h"

namespace vokabino {

// What the English question says of its subject.
struct DoQuestion {
  bool asks = false;     // the line is such a question, positive, ending in "?"
  bool past = false;     // asked with "did"
  bool negative = false; // "doesn't", "didn't", "don't"
  bool pronoun = false;  // the subject is a personal pronoun ("he", "you")
  char person = 0;       // '1', '2', '3'
  char number = 0;       // 's', 'p' ("you" counts as one person)
  char gender = 0;       // 'f' for "she" and "they" of women only where shown, else 'm'
  bool operator==(const DoQuestion&) const = default;
};

// Reads a question made with "do": an optional question word (with up to two
// words of its own: "how much", "what time"), then "do", "does" or "did" with
// "not" joined ("doesn't") or next to it ("does not"), then a subject (a personal pronoun; "this", "that", "someone" and
// other pronouns standing alone; names; a noun group with or without a
// determiner), then a verb in its base form, in a line that ends with "?".
// The auxiliary keeps only its auxiliary readings, the verb its base-form
// readings, the noun group its noun and adjective readings, and "what" before
// the auxiliary its pronoun reading. Anything else reads as no question and
// leaves the line alone.
DoQuestion ReadDoQuestion(LexicalStream& english);

// The statement order the English questions with a pronoun subject are given
// ("Why you do not quit?", "Where you work?"): "you" or "it" right after an
// opening "why", "where", "when" or "how" and before a word that can be a verb
// keeps only its subject readings (the taggers read it as the object: "Pourquoi
// te ne laisse pas"). Returns 1 when it narrowed, 0 otherwise.
int SubjectAfterAskingAdverb(LexicalStream& english);

// With question.asks: the first French verb after the question word takes the
// present in the subject's person and number (the pivots leave it in the
// infinitive, or make it an imperative). A pronoun subject the pivot dropped
// comes back before the verb's object pronouns; a pronoun the pivot added
// after a noun subject ("ce mot il signifie") goes. In a negative question the
// pivot's "ne" (wherever it stands before the verb) moves after the subject,
// and "pas" follows the verb unless a word of negation already does (a "pas"
// before the verb goes); asked with "did", the verb takes the passé composé
// with "pas" after its auxiliary. With no "ne" to move, the line is left alone. A verb already in another
// tense, or followed by a participle, is left alone. Returns 1 when it acted.
int VerbAgreesInDoQuestion(LexicalStream& french, const DoQuestion& question);

}  // namespace vokabino
