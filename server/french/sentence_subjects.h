#pragma once
// A line of two sentences or more: each sentence after the first that opens
// with its own subject pronoun ("Where were you? We waited for you.") keeps
// that subject in French. The pivots carry one sentence's person into the next
// (the Spanish tagger reads "We awaited you" as "Te aguardasteis": "Vous t'avez
// attendu"). The first sentence is AgreeWithSubject's (participle_agreement.h).
//
// Pure functions over LexicalStreams (lexical_units.h).
#include <string>
#include <vector>

#include "server/apertium/lexical_units.h"

namespace vokabino {

// For each sentence of the English analyser's units (ended by "<sent>"), the
// subject pronoun reading it opens with ("prpers<prn><subj><p1><mf><pl>"), or ""
// where it opens otherwise or with "you", whose number English does not say;
// none at all when no sentence after the first opens with one.
std::vector<std::string> ReadSentenceSubjects(const LexicalStream& english);

// Where the French units have as many sentences as subjects, each sentence
// after the first whose opening subject pronoun differs in person or number
// (or, in the third person, gender) from the English one takes the English person, number and gender, and so
// does its first verb in a tense after it. Returns how many sentences changed.
int SubjectOfEachSentence(LexicalStream& french, const std::vector<std::string>& subjects);

}  // namespace vokabino
