#pragma once
// Questions that open with a question word and ask with "did" ("What did you
// hear?", "Which way did they choose?", "Who did you see?"). The pivots lose
// the past there and give the verb in the present after its subject ("Qu'est-ce
// que tu écoutes ?"). The English readings say whether the line is such a
// question; the French units then get the passé composé, its auxiliary in the
// present verb's person and number, and the generator spells both.
//
// Pure functions over LexicalStreams (lexical_units.h).
#include <string>

#include "server/apertium/lexical_units.h"

namespace vokabino {

// True when the English line opens with a question word ("what", "which",
// "who", "whom", "whose", with at most two words of its noun after it:
// "which way", "what kind of") followed by "did" (no "not" joined: "didn't"
// keeps the pivots' own negation), then a subject (a subject pronoun, a name,
// or a determiner with at most two words of its noun) and a verb's base form.
// "do"/"does", "did" as the line's verb ("What did you do?" has "do" after the
// subject and counts; "What did you?" has none and does not), and lines that
// open otherwise are false. subject, when given, gets the subject's reading
// when that is a pronoun or a name (the gender of "she" and of names is there).
bool AsksWithDid(const LexicalStream& english, std::string* subject = nullptr);

// With asksWithDid, the French line's first verb in the present, when a
// subject (a subject pronoun, a noun or a name; object pronouns between)
// stands right before it, becomes "avoir" in that present's person and number
// and the verb's past participle; verbs of motion and state that take "être"
// ("aller", "venir", "partir"...) get "être". A verb with a reflexive pronoun
// before it, a verb already in another tense, and a present with no subject
// before it are left alone. Returns 1 when it acted, else 0.
int PasseComposeForDidQuestion(LexicalStream& french, bool asksWithDid);

// "Qui est-ce qui" and "Qu'est-ce qui" ask for a subject; right before a
// subject pronoun of their own they ask for an object ("Qui est-ce qui tu as
// vu ?" -> "Qui est-ce que tu as vu ?", "qu'il" before a vowel). Words of
// either kind before a verb ("Qui est-ce qui vient ?") or inside the line
// are left alone. Returns 1 when it acted, else 0.
int ObjectQuestionWordBeforeSubject(LexicalStream& french);

}  // namespace vokabino
