#pragma once
// Rules on the English analyser's readings, before the pivot's tagger chooses
// among them: where the sentence as a whole says which reading is right, the
// others are taken away, and what the rules learnt of the line is kept for the
// French side (rule_table.h). The two routes' English analysers differ (one
// has an imperative tag, the other gives a command's verb as the infinitive),
// so each rule looks for either.
//
// Pure functions over a LexicalStream read from the analyser's output.
#include <string>
#include <vector>

#include "server/apertium/lexical_units.h"
#include "server/french/what_time.h"
#include "server/french/do_questions.h"
#include "server/french/object_senses.h"
#include "server/french/particle_verbs.h"
#include "server/french/progressive_units.h"
#include "server/french/stative_past.h"

namespace vokabino {

// What the English line is, as far as the French rules need to know.
struct EnglishFacts {
  bool command = false;          // it opens with a command to "you" ("Open the window.")
  bool negativeCommand = false;  // ... said with "don't" ("Don't touch that.")
  // The gender of the line's first subject where English shows it ("she", "he",
  // a name the analyser knows as a woman's or a man's): 'f', 'm', or 0. The
  // pivots drop subject pronouns and give them back masculine.
  char subjectGender = 0;
  // The person ('1', '2', '3') and number ('s', 'p') of that subject when it is
  // a personal pronoun; 0 otherwise. Pro-drop pivots often give "I" back as "il".
  char subjectPerson = 0;
  char subjectNumber = 0;
  int reportedClauses = 0;       // clauses marked with "that" (reported_clauses.h)
  bool noLonger = false;         // "no longer", "not ... any more" (negation_units.h)
  std::vector<std::string> verbLemmas;  // every English lexical verb (pronominal_verbs.h)
  bool likes = false;            // "like" as a verb (liking_verbs.h)
  bool asksWithDid = false;      // "What did you hear?" (question_past.h)
  bool usedTo = false;           // "I used to wear glasses" (used_to.h)
  DoQuestion doQuestion;         // "Where does your brother work?" (do_questions.h)
  bool beforeInTime = false;     // "before" with no word of place (before_in_time.h)
  bool leavesAlone = false;      // "leave" with no object (leaving_verb.h)
  WhatTime whatTime = WhatTime::None;  // "What time is it?" (what_time.h)
  bool unless = false;           // "unless" (clause_conjunctions.h)
  bool alone = false;            // "alone", and not "only" (alone_as_seul.h)
  std::string directObjects;     // "him", "her", "them" as direct objects (direct_objects.h)
  std::vector<std::string> constructionVerbs;  // "press", "enter"... (verb_constructions.h)
  EnglishPasts pasts;            // the simple pasts, in order (stative_past.h)
  std::vector<ParticleVerbUse> particleVerbs;  // in the line's order (particle_verbs.h)
  std::vector<VerbObject> verbObjects;  // each verb with its object's noun (object_senses.h)
  std::vector<int> verbNounIdioms;  // "make sense", "take place" (verb_noun_idioms.h)
  std::vector<int> falseFriendAdverbs;  // "usually", "actually"... (adverb_senses.h)
  std::vector<int> compoundNouns;  // places in the lexicon of compounds (compound_nouns.h)
  char toTheBottom = 0;          // 'b' "to the bottom", 't' "to the top" (top_and_bottom.h)
  std::string weather;           // French adjective of "the weather is ..." (weather.h)
  std::vector<std::string> sentenceSubjects;   // each sentence's opening subject
                                               // pronoun, or "" (sentence_subjects.h)
  EnglishProgressive progressive;  // "is sleeping", "were arguing": filled in by
                                   // KeepProgressiveVerbReadings
  bool operator==(const EnglishFacts&) const = default;
};

// A line that opens with a verb in its base form, with no subject before it and
// a word after it that cannot be that subject's verb ("Open the window.",
// "Choose one.", "Sit down.", "Help!"), is a command: its first word keeps only
// its command readings (the imperative, or the infinitive where the pair has no
// imperative). "Don't" or "Do not" before such a verb makes a negative command.
// Lines that open otherwise ("Love is blind.", "Open doors help.") are left alone.
// Also reads the first subject's gender. The other readers run after it, in the
// rule table's order (rule_table.h).
EnglishFacts ChooseCommandReadings(LexicalStream& english);

// The verb after "do" and "not" ("does not come", "didn't go") is the
// infinitive, never a participle or a past, which the pivots' taggers otherwise
// read there ("Il ne revenu"). Its other readings stay.
void InfinitiveAfterDo(LexicalStream& english);

// The first subject pronoun's person and number into facts.
void ReadSubjectPerson(const LexicalStream& english, EnglishFacts& facts);

// A question asked with "did" (or a do-question in the past, facts.doQuestion
// read before) into facts.asksWithDid, with its subject's gender where the
// line had none.
void ReadDidQuestion(const LexicalStream& english, EnglishFacts& facts);


// The gender of the first subject of the line (see EnglishFacts::subjectGender).
char FirstSubjectGender(const LexicalStream& english);

// The first subject's reading, when the line opens with one before any verb;
// empty otherwise.
std::string FirstSubjectReading(const LexicalStream& english);

}  // namespace vokabino
