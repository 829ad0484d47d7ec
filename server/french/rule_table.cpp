/*
 * Holds every translation rule in one constant table, in run order, and the runner that applies
 * one layer of them to a line. Each row pairs a name and a layer with a predicate over
 * TranslationSteps and a lambda that rewrites the LineInWork it is handed. RunRuleLayer walks the
 * whole table and runs only the rows of the asked layer whose predicate holds and whose name is
 * not in steps.rulesOff. When counts or a trace are given, it snapshots the layer's state once,
 * compares after each rule, and re-snapshots only after a change. The EnglishReadings layer fills
 * the EnglishFacts that the FrenchUnits rows read, so a caller runs it first on the same facts.
 */
#include "server/french/rule_table.h"

#include "server/french/address_possessives.h"
#include "server/french/adjective_placement.h"
#include "server/french/adverb_placement.h"
#include "server/french/adverb_senses.h"
#include "server/french/alone_as_seul.h"
#include "server/french/apostrophe_s.h"
#include "server/french/before_in_time.h"
#include "server/french/clause_conjunctions.h"
#include "server/french/command_pronouns.h"
#include "server/french/compound_nouns.h"
#include "server/french/dictionary_nouns.h"
#include "server/french/dictionary_verbs.h"
#include "server/french/direct_objects.h"
#include "server/french/do_questions.h"
#include "server/english/english_spelling.h"
#include "server/english/english_turns.h"
#include "server/text_repairs/form_of_address.h"
#include "server/text_repairs/french_idioms.h"
#include "server/typography/french_typography.h"
#include "server/french/french_units.h"
#include "server/text_repairs/french_word_order.h"
#include "server/text_repairs/grammar_repairs.h"
#include "server/french/infinitive_prepositions.h"
#include "server/french/leaving_verb.h"
#include "server/text_repairs/leftover_words.h"
#include "server/french/liked_objects.h"
#include "server/french/liking_verbs.h"
#include "server/french/negated_article.h"
#include "server/french/negation_units.h"
#include "server/french/object_agreement.h"
#include "server/french/object_senses.h"
#include "server/english/paired_rewrites.h"
#include "server/french/participle_agreement.h"
#include "server/french/particle_verbs.h"
#include "server/french/progressive_units.h"
#include "server/french/pronominal_verbs.h"
#include "server/french/question_infinitive.h"
#include "server/french/question_past.h"
#include "server/english/question_rewrites.h"
#include "server/french/reported_clauses.h"
#include "server/french/sentence_subjects.h"
#include "server/french/stative_past.h"
#include "server/text_repairs/subject_repairs.h"
#include "server/french/subjunctive_units.h"
#include "server/french/top_and_bottom.h"
#include "server/french/used_to.h"
#include "server/french/verb_after_preposition.h"
#include "server/french/verb_after_subject.h"
#include "server/french/verb_constructions.h"
#include "server/french/verb_noun_idioms.h"
#include "server/french/wanted_clauses.h"
#include "server/french/there_is.h"
#include "server/french/weather.h"
#include "server/french/what_time.h"
#include "server/text_repairs/word_choice_repairs.h"

#include <optional>

#include "text/codepage.h"

namespace vokabino {
namespace {

using Steps = TranslationSteps;
using Line = LineInWork;
using enum RuleLayer;

// The parts of the work a rule belongs to (TranslationSteps), as --steps named
// them before each rule had a name of its own; both switches hold.
bool Questions(const Steps& s) { return s.questions; }
// Each predicate is stored in a row's wanted pointer and is called by SwitchedOn with the line's
// steps; a row runs only while its predicate returns true.
bool Grammar(const Steps& s) { return s.grammar; }
// Either switch turns Plain on, so plain-english runs for contractions alone; its row passes
// steps->contractions so the rule itself decides whether contractions are spelled out.
bool Plain(const Steps& s) { return s.informal || s.contractions; }
bool Turns(const Steps& s) { return s.turns; }
bool Subject(const Steps& s) { return s.subject; }
bool Readings(const Steps& s) { return s.readings; }
// The particle-verb reader needs units as well as readings and particles: the facts it reads are
// used by the particle-verbs row, which runs under Units, so without units nothing would use them.
bool ParticleReadings(const Steps& s) { return s.readings && s.particles && s.units; }
bool Progressive(const Steps& s) { return s.progressive; }
bool Units(const Steps& s) { return s.units; }
// Both dictionary predicates also need units, because their rows run in the FrenchUnits layer and
// rewrite units.
bool DictionaryVerbs(const Steps& s) { return s.units && s.dictionaryVerbs; }
bool DictionaryNouns(const Steps& s) { return s.units && s.dictionaryNouns; }
bool Leftovers(const Steps& s) { return s.leftovers; }
bool Punctuation(const Steps& s) { return s.punctuation; }
bool Elision(const Steps& s) { return s.elision; }
bool Casing(const Steps& s) { return s.casing; }

// Short hands for the rows: E the English text, F the French text, EU and FU a
// route's units, X its facts.
#define E l.english
// The macros name the lambda's parameter, so every row's lambda must call its parameter l for them
// to expand.
#define F l.french
// EU, FU and X dereference the line's pointers without a check, so a row may use them only in a
// layer whose caller sets those pointers; the text layers leave the unit pointers null.
#define EU (*l.englishUnits)
#define FU (*l.frenchUnits)
#define X (*l.facts)

// clang-format off
constexpr TranslationRule kRules[] = {
  // English text, once per line, before the routes. A question's tag goes
  // before the statement order is made; contractions are spelled out after the
  // rewrites that read them; a command's capital goes last.
  {"question-tag-off", EnglishText, "", "a question tag (\", isn't it?\") taken off, put back in French at the end",
   Questions, [](Line& l) { E = WithoutQuestionTag(E); }},
  {"polite-word-off", EnglishText, "", "\"please\" taken off, put back in the line's form of address at the end",
   Grammar, [](Line& l) { E = WithoutPoliteWord(E); }},
  {"statement-for-question", EnglishText, "dictionary", "a question made with do or an auxiliary said as a statement",
   Questions, [](Line& l) { if (l.dictionary && !l.dictionary->renderings.empty()) E = StatementForQuestion(E, *l.dictionary); }},
  {"plain-english", EnglishText, "", "informal spellings made plain; contractions spelled out",
   Plain, [](Line& l) { E = PlainEnglish(E, l.steps->contractions); }},
  {"want-for-would-like", EnglishText, "", "\"would like\" said with want",
   Plain, [](Line& l) { E = WantForWouldLike(E); }},
  {"plainer-turns", EnglishText, "", "turns the pivots miss said plainer (\"would rather\", \"looks tired\", \"have got to\")",
   Turns, [](Line& l) { E = PlainerEnglishTurns(E); }},
  {"we-for-let-us", EnglishText, "", "\"let's\" said with we, made the nous imperative after",
   Turns, [](Line& l) { E = WeForLetUs(E); }},
  {"small-letter-for-command", EnglishText, "", "a command's first word in small letters, so no tagger takes it for a name",
   Subject, [](Line& l) { E = SmallLetterForCommand(E); }},

  // English readings, in each route: the analyser's readings chosen where the
  // line says which is right, and the facts the French rules read.
  {"command-readings", EnglishReadings, "", "a line opening with a bare verb is a command: its command readings kept; the first subject's gender read",
   Readings, [](Line& l) { X = ChooseCommandReadings(EU); }},
  {"is-for-apostrophe-s", EnglishReadings, "", "\"'s\" after a name or a noun, before an adjective, read as \"is\" (\"Tom's good\")",
   Readings, [](Line& l) { IsForApostropheS(EU); }},
  {"verb-noun-idioms", EnglishReadings, "", "a verb and a bare noun that make an idiom (\"make sense\") read as verb and noun, before the question readers",
   Readings, [](Line& l) { X.verbNounIdioms = ReadVerbNounIdioms(EU); }},
  {"like-before-demonstrative", EnglishReadings, "", "\"like this\" before a noun where a verb must stand read as a verb and a determiner",
   Readings, [](Line& l) { LikeBeforeDemonstrative(EU); }},
  {"do-question", EnglishReadings, "", "a question made with do read: its tense, person and negation",
   Readings, [](Line& l) { X.doQuestion = ReadDoQuestion(EU); }},
  {"subject-after-asking-adverb", EnglishReadings, "", "the word after \"where does\" kept as the subject",
   Readings, [](Line& l) { SubjectAfterAskingAdverb(EU); }},
  {"before-in-time", EnglishReadings, "", "\"before\" with no word of place noted",
   Readings, [](Line& l) { X.beforeInTime = SaysBeforeInTime(EU); }},
  {"leaves-alone", EnglishReadings, "", "\"leave\" with no object noted",
   Readings, [](Line& l) { X.leavesAlone = LeavesWithoutObject(EU); }},
  {"what-time", EnglishReadings, "", "\"what time\" asking the hour noted",
   Readings, [](Line& l) { X.whatTime = ReadWhatTime(EU); }},
  {"unless", EnglishReadings, "", "\"unless\" noted",
   Readings, [](Line& l) { X.unless = SaysUnless(EU); }},
  {"alone", EnglishReadings, "", "\"alone\" meaning by oneself noted",
   Readings, [](Line& l) { X.alone = SaysAloneOnly(EU); }},
  {"subject-person", EnglishReadings, "", "the first subject pronoun's person and number read",
   Readings, [](Line& l) { ReadSubjectPerson(EU, X); }},
  {"did-question", EnglishReadings, "do-question", "a question asked with did noted, with its subject's gender",
   Readings, [](Line& l) { ReadDidQuestion(EU, X); }},
  {"used-to", EnglishReadings, "", "\"used to\" before a verb read as a habit",
   Readings, [](Line& l) { X.usedTo = ReadUsedTo(EU); }},
  {"conjunctions-before-clauses", EnglishReadings, "", "\"so\", \"since\"... before a clause read as conjunctions",
   Readings, [](Line& l) { ConjunctionsBeforeClauses(EU); }},
  {"infinitive-after-do", EnglishReadings, "", "the verb after do and not read as the infinitive",
   Readings, [](Line& l) { InfinitiveAfterDo(EU); }},
  {"verb-after-subject-pronoun", EnglishReadings, "", "the word after a subject pronoun keeps its verb readings",
   Readings, [](Line& l) { VerbAfterSubjectPronoun(EU); }},
  {"verb-objects", EnglishReadings, "", "each verb with the noun of its object read",
   Readings, [](Line& l) { X.verbObjects = ReadVerbObjects(EU); }},
  {"false-friend-adverbs", EnglishReadings, "", "adverbs whose French look-alike says otherwise (\"usually\", \"actually\") read",
   Readings, [](Line& l) { X.falseFriendAdverbs = ReadFalseFriendAdverbs(EU); }},
  {"compound-nouns", EnglishReadings, "", "compound nouns of two English words (\"space bar\") our lexicon holds read",
   Readings, [](Line& l) { X.compoundNouns = ReadCompoundNouns(EU); }},
  {"to-the-bottom", EnglishReadings, "", "\"to the bottom\" or \"to the top\" with no \"of\" after it read",
   Readings, [](Line& l) { X.toTheBottom = ReadToTheBottom(EU); }},
  {"weather", EnglishReadings, "", "\"the weather is\" and its adjective of weather read",
   Readings, [](Line& l) { X.weather = ReadWeatherAdjective(EU); }},
  {"sentence-subjects", EnglishReadings, "", "each sentence's opening subject pronoun read",
   Readings, [](Line& l) { X.sentenceSubjects = ReadSentenceSubjects(EU); }},
  {"likes", EnglishReadings, "", "\"like\" as a verb noted",
   Readings, [](Line& l) { X.likes = SaysLike(EU); }},
  {"wanted-clauses", EnglishReadings, "", "\"want someone to do\" made a clause",
   Readings, [](Line& l) { MakeWantedClauses(EU); }},
  {"english-pasts", EnglishReadings, "", "the simple pasts read, each a state or an event",
   Readings, [](Line& l) { X.pasts = ReadEnglishPasts(EU); }},
  {"particle-verbs-read", EnglishReadings, "", "particle verbs (\"wake up\", \"give up\") joined into one meaning",
   ParticleReadings, [](Line& l) { X.particleVerbs = ReadParticleVerbs(EU); }},
  {"reported-clauses", EnglishReadings, "", "clauses after verbs of saying and thinking marked",
   Readings, [](Line& l) { X.reportedClauses = MarkReportedClauses(EU); }},
  {"no-longer", EnglishReadings, "", "\"no longer\", \"not ... any more\" noted",
   Readings, [](Line& l) { X.noLonger = SaysNoLonger(EU); }},
  {"verb-lemmas", EnglishReadings, "", "every English lexical verb listed",
   Readings, [](Line& l) { X.verbLemmas = EnglishVerbLemmas(EU); }},
  {"direct-objects-read", EnglishReadings, "", "\"him\", \"her\", \"them\" as direct objects noted",
   Readings, [](Line& l) { X.directObjects = ReadDirectObjects(EU); }},
  {"construction-verbs", EnglishReadings, "", "verbs French builds otherwise (\"press\", \"enter\") listed",
   Readings, [](Line& l) { X.constructionVerbs = ReadConstructionVerbs(EU); }},
  {"progressive-readings", EnglishReadings, "", "the progressive's -ing read as a verb",
   Progressive, [](Line& l) { X.progressive = KeepProgressiveVerbReadings(EU); }},

  // French units, in each route, before generation: a rule changes what a word
  // is, and the generator spells it.
  {"simple-tense-for-progressive", FrenchUnits, "progressive", "\"être en train de\" made the verb's own tense",
   Units, [](Line& l) { SimpleTenseForProgressive(FU, X.progressive); }},
  {"particle-verbs", FrenchUnits, "particleVerbs, command", "a particle verb's French verb in place of the pivot's word for word",
   Units, [](Line& l) { ParticleVerbsInFrench(FU, X.particleVerbs, X.command); }},
  {"direct-object-pronouns", FrenchUnits, "directObjects", "\"lui\"/\"leur\" of a direct object made \"le\"/\"la\"/\"les\", before a command joins its pronouns",
   Units, [](Line& l) { DirectObjectPronouns(FU, X.directObjects); }},
  {"command-as-imperative", FrenchUnits, "command", "a command's verb in the imperative, its pronouns joined after it",
   Units, [](Line& l) { CommandAsImperative(FU, X); }},
  {"reflexive-for-pronominal-verbs", FrenchUnits, "verbLemmas, command", "a pronominal verb takes its reflexive",
   Units, [](Line& l) { ReflexiveForPronominalVerbs(FU, X.verbLemmas, X.command); }},
  {"verb-agrees-in-do-question", FrenchUnits, "doQuestion", "the verb of a question made with do takes its subject's person",
   Units, [](Line& l) { VerbAgreesInDoQuestion(FU, X.doQuestion); }},
  {"quelle-heure-for-what-time", FrenchUnits, "whatTime", "\"what time\" asks \"quelle heure\"",
   Units, [](Line& l) { QuelleHeureForWhatTime(FU, X.whatTime); }},
  {"liking-as-aimer", FrenchUnits, "likes, subjectGender", "\"like\" said with aimer",
   Units, [](Line& l) { LikingAsAimer(FU, X.likes, X.subjectGender); }},
  {"aimer-for-plaire-with-direct-object", FrenchUnits, "likes", "plaire with a direct object turned to aimer",
   Units, [](Line& l) { AimerForPlaireWithDirectObject(FU, X.likes); }},
  {"french-compound-nouns", FrenchUnits, "compoundNouns", "a compound noun's French noun in place of its words translated one by one (barre d'espace)",
   Units, [](Line& l) { FrenchCompoundNouns(FU, X.compoundNouns); }, true},
  {"senses-by-object", FrenchUnits, "verbObjects", "a verb's sense by its object, an object's by its verb (move the pointer: déplacer; take a picture: prendre une photo)",
   Units, [](Line& l) { SensesByObject(FU, X.verbObjects); }},
  {"en-bas-for-to-the-bottom", FrenchUnits, "toTheBottom", "\"to the bottom\" of no thing is \"en bas\", of the top \"en haut\"",
   Units, [](Line& l) { EnBasForToTheBottom(FU, X.toTheBottom); }},
  {"il-for-there-is", FrenchUnits, "", "\"y a\" with no subject is \"il y a\", in any tense",
   Units, [](Line& l) { IlForThereIs(FU); }},
  {"il-fait-for-weather", FrenchUnits, "weather", "\"le temps est bon\" is \"il fait beau\", in the same tense",
   Units, [](Line& l) { IlFaitForWeather(FU, X.weather); }, true},
  {"states-in-the-imparfait", FrenchUnits, "pasts", "a past that says a state in the imparfait",
   Units, [](Line& l) { StatesInTheImparfait(FU, X.pasts); }},
  {"infinitives-take-their-preposition", FrenchUnits, "", "an infinitive after a verb takes the preposition its verb asks",
   Units, [](Line& l) { InfinitivesTakeTheirPreposition(FU); }},
  {"passe-compose-for-did-question", FrenchUnits, "asksWithDid", "a question asked with did in the passé composé",
   Units, [](Line& l) { PasseComposeForDidQuestion(FU, X.asksWithDid); }},
  {"object-question-word-before-subject", FrenchUnits, "", "a question word of the object before the subject",
   Units, [](Line& l) { ObjectQuestionWordBeforeSubject(FU); }},
  {"imparfait-for-used-to", FrenchUnits, "usedTo", "\"used to\" in the imparfait",
   Units, [](Line& l) { ImparfaitForUsedTo(FU, X.usedTo); }},
  {"adverb-for-clause-ending-conjunction", FrenchUnits, "", "a conjunction that ends its clause made an adverb",
   Units, [](Line& l) { AdverbForClauseEndingConjunction(FU); }},
  {"a-moins-que-for-unless", FrenchUnits, "unless", "\"unless\" is \"à moins que\"",
   Units, [](Line& l) { AMoinsQueForUnless(FU, X.unless); }},
  {"avant-for-before", FrenchUnits, "beforeInTime", "\"before\" of time is \"avant\"",
   Units, [](Line& l) { AvantForBefore(FU, X.beforeInTime); }},
  {"partir-for-laisser", FrenchUnits, "leavesAlone", "\"leave\" with no object is partir",
   Units, [](Line& l) { PartirForLaisser(FU, X.leavesAlone); }},
  {"verb-forms-after-prepositions", FrenchUnits, "", "a verb after a preposition in the form French gives it",
   Units, [](Line& l) { VerbFormsAfterPrepositions(FU); }},
  {"french-verb-constructions", FrenchUnits, "constructionVerbs, directObjects", "a verb takes the construction French gives its object",
   Units, [](Line& l) { FrenchVerbConstructions(FU, X.constructionVerbs, X.directObjects); }},
  {"participle-agrees-with-object-pronoun", FrenchUnits, "directObjects", "a participle agrees with a direct object before avoir",
   Units, [](Line& l) { ParticipleAgreesWithObjectPronoun(FU, X.directObjects); }},
  {"agree-with-subject", FrenchUnits, "subjectGender, subjectPerson, subjectNumber", "verbs, participles and adjectives agree with the English subject",
   Units, [](Line& l) { AgreeWithSubject(FU, X); }},
  {"subject-of-each-sentence", FrenchUnits, "sentenceSubjects", "each sentence after the first keeps its own subject and its verb's person",
   Units, [](Line& l) { SubjectOfEachSentence(FU, X.sentenceSubjects); }},
  {"reflexive-agrees-with-verb", FrenchUnits, "", "a reflexive takes its verb's person",
   Units, [](Line& l) { ReflexiveAgreesWithVerb(FU); }},
  {"say-que-once", FrenchUnits, "", "one \"que\" after a verb of saying",
   Units, [](Line& l) { SayQueOnce(FU); }},
  {"subjunctive-after-que", FrenchUnits, "", "the subjunctive after the verbs and conjunctions that ask it",
   Units, [](Line& l) { SubjunctiveAfterQue(FU); }},
  {"adjectives-before-their-noun", FrenchUnits, "", "the adjectives French puts before the noun go there",
   Units, [](Line& l) { AdjectivesBeforeTheirNoun(FU); }},
  {"adverbs-after-the-verb", FrenchUnits, "", "adverbs of time, frequency and degree after the verb",
   Units, [](Line& l) { AdverbsAfterTheVerb(FU); }},
  {"french-verb-noun-idioms", FrenchUnits, "verbNounIdioms", "\"make sense\" is \"avoir du sens\", \"take place\" \"avoir lieu\"",
   Units, [](Line& l) { FrenchVerbNounIdioms(FU, X.verbNounIdioms); }, true},
  {"adverbs-without-false-friends", FrenchUnits, "falseFriendAdverbs", "\"usually\" is \"d'habitude\", \"actually\" \"en fait\", not their look-alikes",
   Units, [](Line& l) { AdverbsWithoutFalseFriends(FU, X.falseFriendAdverbs); }, true},
  {"seul-for-alone", FrenchUnits, "alone, subjectGender, subjectNumber", "\"alone\" is seul, agreeing with its subject",
   Units, [](Line& l) { SeulForAlone(FU, X.alone, X.subjectGender, X.subjectNumber); }},
  {"possessives-of-the-form-of-address", FrenchUnits, "", "possessives in the line's form of address (ton/votre)",
   Units, [](Line& l) { PossessivesOfTheFormOfAddress(FU); }},
  {"mend-negation", FrenchUnits, "noLonger", "ne before the verb; \"plus\" for no longer",
   Units, [](Line& l) { MendNegation(FU, l.facts->noLonger); }},
  {"joined-pronouns-of-a-command", FrenchUnits, "", "a command's \"à moi\", \"à lui\" joined after its object (Donne-le-moi)",
   Units, [](Line& l) { JoinedPronounsOfACommand(FU); }},
  {"infinitive-after-question-word", FrenchUnits, "", "\"où pour aller\" is \"où aller\", \"ce que pour faire\" \"quoi faire\"",
   Units, [](Line& l) { InfinitiveAfterQuestionWord(FU); }},
  {"de-after-negation", FrenchUnits, "", "the object's \"un\", \"une\", \"des\" after a negation is \"de\" (pas de voiture)",
   Units, [](Line& l) { DeAfterNegation(FU); }},
  // Only the Catalan route's generator knows verbs as common as "entendre":
  // on the other a new lemma may come out bare.
  {"verbs-by-dictionary", FrenchUnits, "English units, dictionary, lexicon", "a verb whose sense the pivot lost takes the dictionary's one verb",
   DictionaryVerbs, [](Line& l) {
     // Verbs are rendered by dictionary only on the cat route; with no dictionary or lexicon
     // loaded the row leaves the units as they are.
     if (l.route != "cat" || l.dictionary == nullptr || l.lexicon == nullptr) return;
     // The lexicon pointer is copied so the predicate can capture it by value;
     // RenderVerbsByDictionary is handed that predicate as its test of whether a candidate word is
     // a French infinitive.
     FrenchLexicon* lexicon = l.lexicon;
     RenderVerbsByDictionary(EU, FU, *l.dictionary,
                             [lexicon](const Text& word) { return IsFrenchInfinitive(*lexicon, word); });
   }},
  {"nouns-by-dictionary", FrenchUnits, "English units, dictionary, lexicon", "a noun whose sense the pivot lost takes the dictionary's one noun",
   DictionaryNouns, [](Line& l) {
     // Unlike the verb row, this one runs on any route; it only needs a dictionary and a lexicon.
     if (l.dictionary == nullptr || l.lexicon == nullptr) return;
     FrenchLexicon* lexicon = l.lexicon;
     // The predicate passed here asks the lexicon for a candidate noun's gender rather than a
     // yes/no test.
     RenderNounsByDictionary(EU, FU, *l.dictionary,
                             [lexicon](const Text& word) { return FrenchNounGender(*lexicon, word); });
   }},

  // French text, once per line, after the chooser. The French follows the
  // English as it was sent (questions turned statements); the rules that put
  // back what the English lost (the tag, "please") read the line as it came.
  {"leftover-words", FrenchText, "chosen route's unknown words, dictionary", "words left in English looked up in the dictionary",
   Leftovers, [](Line& l) { F = TranslateLeftoverWords(E, *l.chosen, *l.judge); }},
  {"subject-restored", FrenchText, "English text", "a subject pronoun the pivot dropped put back",
   Subject, [](Line& l) { F = RestoreSubject(E, F); }},
  {"what-is-questions", FrenchText, "English text", "\"what is\" questions as French asks them",
   Grammar, [](Line& l) { F = RepairWhatIsQuestions(E, F, *l.judge); }},
  {"aimer-for-love", FrenchText, "English text", "\"love\" as aimer",
   Grammar, [](Line& l) { F = AimerForLove(E, F); }},
  {"c-est", FrenchText, "English text", "\"il est\" before a determiner is \"c'est\"",
   Grammar, [](Line& l) { F = RepairCEst(E, F); }},
  {"any-words", FrenchText, "English text", "\"any\" words in negations and questions",
   Grammar, [](Line& l) { F = RepairAnyWords(E, F); }},
  {"so-as-soon-as", FrenchText, "English text", "\"so\" taken for \"as soon as\" undone",
   Grammar, [](Line& l) { F = RepairSoAsSoonAs(E, F); }},
  {"adjective-order", FrenchText, "", "adjectives that go before the noun, in text",
   Grammar, [](Line& l) { F = RepairAdjectiveOrder(F); }},
  {"voici-for-here-is", FrenchText, "English text", "\"here is\" as voici",
   Grammar, [](Line& l) { F = VoiciForHereIs(E, F); }},
  {"stressed-pronouns-at-clause-end", FrenchText, "", "a pronoun ending its clause in the stressed form",
   Grammar, [](Line& l) { F = StressedPronounsAtClauseEnd(F); }},
  {"prepositions-before-pronouns", FrenchText, "", "a preposition before a pronoun",
   Grammar, [](Line& l) { F = PrepositionsBeforePronouns(F); }},
  {"pronouns-before-the-infinitive", FrenchText, "", "object pronouns before the infinitive",
   Grammar, [](Line& l) { F = PronounsBeforeTheInfinitive(F); }},
  {"avoir-for-states-of-being", FrenchText, "English text", "hunger, thirst, fear and age with avoir",
   Grammar, [](Line& l) { F = AvoirForStatesOfBeing(E, F); }},
  {"about-before-a-noun", FrenchText, "", "\"about\" before a noun",
   Grammar, [](Line& l) { F = AboutBeforeANoun(F); }},
  {"needs-and-some", FrenchText, "", "\"avoir besoin de\" and \"du/de la\"",
   Grammar, [](Line& l) { F = RepairNeedsAndSome(F, *l.judge); }},
  {"ce-que-in-statements", FrenchText, "", "\"ce que\" in statements",
   Grammar, [](Line& l) { F = CeQueInStatements(F); }},
  {"form-of-address", FrenchText, "", "one form of address (tu or vous) through the line",
   Grammar, [](Line& l) { F = RepairFormOfAddress(F, *l.judge); }},
  {"polite-word-back", FrenchText, "the line as sent, speaksAsTu", "\"please\" put back in the line's form of address",
   Grammar, [](Line& l) { F = WithPoliteWord(l.clean, F, l.chosen && l.chosen->signs.speaksAsTu); }},
  {"nous-imperative-for-let-us", FrenchText, "the line as sent", "\"let's\" as the nous imperative",
   Turns, [](Line& l) { F = NousImperativeForLetUs(l.clean, F); }},
  {"question-tag-back", FrenchText, "the line as sent", "the question tag put back",
   Questions, [](Line& l) { F = WithQuestionTag(l.clean, F); }},
  {"punctuation", FrenchText, "the line as sent", "spacing and closing punctuation",
   Punctuation, [](Line& l) { F = RepairPunctuation(l.clean, F); }},
  {"elision", FrenchText, "", "\"je ai\" is \"j'ai\"",
   Elision, [](Line& l) { F = RepairElision(F); }},
  {"casing", FrenchText, "the line as sent", "first letter and capitals inside the sentence",
   Casing, [](Line& l) { F = RepairCasing(l.clean, F, *l.judge); }},
  {"space-before-double-marks", FrenchText, "", "a space before ; : ! ?",
   Punctuation, [](Line& l) { F = SpaceBeforeDoubleMarks(F); }},
};
// clang-format on

#undef E
#undef F
#undef EU
#undef FU
#undef X

// The part-of-work predicate is checked first, then rulesOff is scanned for an exact name match.
// For example, with steps.grammar on and "c-est" in rulesOff, the c-est row is off; a name in
// rulesOff that matches no row simply never matches.
bool SwitchedOn(const TranslationRule& rule, const Steps& steps) {
  if (!rule.wanted(steps)) return false;
  for (const std::string& off : steps.rulesOff)
    if (off == rule.name) return false;
  return true;
}

// What rules of one layer read and change, as the last rule left it: each rule
// is compared against it in place, and it is copied again only when a rule
// changed something (a few rules a line), never once per rule. Copy-assigning
// over it reuses its strings' storage.
struct LayerState {
  // Filled only for the text layers; the unit layers leave it empty.
  Text text;
  // Engaged for EnglishReadings and FrenchUnits, empty for the text layers; TakeState and
  // UnitsUnchanged dereference it only for the unit layers.
  std::optional<LexicalStream> units;
  // Engaged only for EnglishReadings. The trace uses its presence to know the layer reads facts.
  std::optional<EnglishFacts> facts;
};

// Takes a full copy of what the given layer reads and changes. RunRuleLayer calls it at most once
// per layer run, and only when changes are watched.
LayerState StateOf(RuleLayer layer, const Line& l) {
  LayerState state;
  switch (layer) {
    case EnglishText: state.text = l.english; break;
    case FrenchText: state.text = l.french; break;
    case EnglishReadings: state.units = *l.englishUnits; state.facts = *l.facts; break;
    case FrenchUnits: state.units = *l.frenchUnits; break;
  }
  return state;
}

// Returns null for the text layers, which have no units; UnitsUnchanged and the after side of
// Shown rely on that to tell the two kinds apart.
const LexicalStream* UnitsOf(RuleLayer layer, const Line& l) {
  if (layer == EnglishReadings) return l.englishUnits;
  if (layer == FrenchUnits) return l.frenchUnits;
  return nullptr;
}

// Any layer other than EnglishText yields the French text; it is called only for the two text
// layers.
const Text& TextOf(RuleLayer layer, const Line& l) {
  return layer == EnglishText ? l.english : l.french;
}

// A layer with no units counts as unchanged here. Otherwise the whole stream is compared with the
// snapshot, which StateOf has engaged for both unit layers.
bool UnitsUnchanged(const LayerState& seen, RuleLayer layer, const Line& l) {
  const LexicalStream* units = UnitsOf(layer, l);
  return units == nullptr || *seen.units == *units;
}

// For EnglishReadings, a change to the facts alone or to the units alone counts as a change;
// FrenchUnits compares units only, and the text layers compare the text.
bool Unchanged(const LayerState& seen, RuleLayer layer, const Line& l) {
  switch (layer) {
    case EnglishText:
    case FrenchText: return seen.text == TextOf(layer, l);
    case EnglishReadings: return *seen.facts == *l.facts && UnitsUnchanged(seen, layer, l);
    case FrenchUnits: return UnitsUnchanged(seen, layer, l);
  }
  // Reached only by a value outside the four enumerators; it is treated as unchanged, so nothing
  // is counted or traced.
  return true;
}

// Copy-assigns into the snapshot's existing fields so their storage is reused. seen must come from
// StateOf for the same layer, so that the optionals assigned through are engaged.
void TakeState(LayerState& seen, RuleLayer layer, const Line& l) {
  switch (layer) {
    case EnglishText:
    case FrenchText: seen.text = TextOf(layer, l); break;
    // Both units and facts are taken, because the next rule is compared on both.
    case EnglishReadings: *seen.units = *l.englishUnits; *seen.facts = *l.facts; break;
    case FrenchUnits: *seen.units = *l.frenchUnits; break;
  }
}

// Gives the trace's before side: units written as a stream when the snapshot holds them, else the
// snapshot's text converted from Windows-1252 to UTF-8.
std::string Shown(const LayerState& state) {
  if (state.units) return WriteLexicalStream(*state.units);
  return Cp1252ToUtf8(state.text);
}

// Gives the after side from the line itself, choosing units or text the same way as the snapshot
// overload, so before and after print alike.
std::string Shown(RuleLayer layer, const Line& l) {
  if (const LexicalStream* units = UnitsOf(layer, l)) return WriteLexicalStream(*units);
  return Cp1252ToUtf8(TextOf(layer, l));
}

}  // namespace

// These names appear in the trace entries; a value outside the enumerators gets an empty name.
std::string_view RuleLayerName(RuleLayer layer) {
  switch (layer) {
    case EnglishText: return "English text";
    case EnglishReadings: return "English readings";
    case FrenchUnits: return "French units";
    case FrenchText: return "French text";
  }
  return "";
}

// A span over the static table, valid for the whole run of the program, in the same order and
// indices as RuleCounts::changed.
std::span<const TranslationRule> TranslationRules() { return kRules; }

// A linear scan that returns the first row whose name matches exactly. An unknown name, such as
// "no-such-rule", gives -1.
int RuleIndex(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kRules); ++i)
    if (kRules[i].name == name) return static_cast<int>(i);
  return -1;
}

bool RuleSwitchedOn(std::string_view name, const TranslationSteps& steps) {
  const int index = RuleIndex(name);
  // The index is checked before it is used, so an unknown name gives false rather than reading
  // outside the table.
  return index >= 0 && SwitchedOn(kRules[index], steps);
}

// The trailing () value-initialises the array, so each counter starts at zero; there is one
// counter per table row, at the row's own index.
RuleCounts::RuleCounts() : changed(new std::atomic<std::uint64_t>[std::size(kRules)]()) {}

int RunRuleLayer(RuleLayer layer, LineInWork& line, RuleCounts* counts,
                 std::vector<std::string>* trace) {
  // With neither counts nor a trace, no state is copied or compared, so idiom rows are not counted
  // and the result stays 0.
  const bool watched = counts != nullptr || trace != nullptr;
  // The snapshot is taken lazily, just before the first rule of the layer runs, so a layer with
  // every rule switched off copies nothing.
  std::optional<LayerState> seen;
  int idioms = 0;
  // The whole table is scanned on each call; rows of other layers are skipped. Within a layer,
  // table order is run order, which the rows' ordering comments depend on.
  for (std::size_t i = 0; i < std::size(kRules); ++i) {
    const TranslationRule& rule = kRules[i];
    if (rule.layer != layer || !SwitchedOn(rule, *line.steps)) continue;
    if (watched && !seen) seen = StateOf(layer, line);
    rule.run(line);
    // When nothing changed, the snapshot still equals the line, so no copy is made; copies happen
    // only after rules that changed something.
    if (!watched || Unchanged(*seen, layer, line)) continue;
    // An idiom row counts toward the result only when it actually changed the line.
    if (rule.idiom) ++idioms;
    // Relaxed order is enough: each counter is an independent tally that other threads only add
    // to, and no other memory is published through it.
    if (counts != nullptr) counts->changed[i].fetch_add(1, std::memory_order_relaxed);
    if (trace != nullptr) {
      // An entry starts as, for example, "  is-for-apostrophe-s (English readings, cat"; the route
      // is appended only when the line has one, which the text layers leave empty.
      std::string entry = "  " + std::string(rule.name) + " (" + std::string(RuleLayerName(layer));
      if (!line.route.empty()) entry += ", " + std::string(line.route);
      // Facts in the snapshot mean the EnglishReadings layer. If its units are the same, only the
      // facts changed, so the entry says so instead of printing two equal unit streams.
      if (seen->facts && UnitsUnchanged(*seen, layer, line)) {
        entry += "): facts read, units unchanged";
      } else {
        entry += ")\n    before: ";
        entry += Shown(*seen);
        entry += "\n    after:  ";
        entry += Shown(layer, line);
      }
      trace->push_back(std::move(entry));
    }
    // Re-snapshotting after each change makes the next rule be compared against this rule's
    // output. Without it, every later rule would look like it changed the line and be counted and
    // traced too.
    TakeState(*seen, layer, line);
  }
  return idioms;
}

EnglishFacts ChooseEnglishReadings(LexicalStream& english, bool particleVerbs) {
  // A fresh TranslationSteps is used; the header calls this every rule on. Only particles and
  // progressive are set by hand, so the progressive reader is off here and the particle reader
  // depends on the argument.
  TranslationSteps steps;
  steps.particles = particleVerbs;
  steps.progressive = false;
  EnglishFacts facts;
  // The line carries only steps, English units and facts. The route, dictionary and texts stay
  // empty, which is enough because the EnglishReadings rows read only EU and X.
  LineInWork line;
  line.steps = &steps;
  line.englishUnits = &english;
  line.facts = &facts;
  // No counts or trace are given, so changes are not watched and the idiom count returned is
  // ignored.
  RunRuleLayer(EnglishReadings, line);
  // The facts are returned by value, since the line pointed at locals that end with this call.
  return facts;
}

void MendFrenchUnits(LexicalStream& french, const EnglishFacts& english) {
  // Default steps, with no dictionary or lexicon set, so verbs-by-dictionary and
  // nouns-by-dictionary return at their guards.
  const TranslationSteps steps;
  // The facts are copied because X is a non-const pointer and rows may write through it; the
  // caller's const facts stay as they were.
  EnglishFacts facts = english;
  // An empty English stream keeps EU's dereference valid for any FrenchUnits row that reads it; no
  // English is mended here.
  LexicalStream noEnglish;
  LineInWork line;
  line.steps = &steps;
  line.englishUnits = &noEnglish;
  line.frenchUnits = &french;
  line.facts = &facts;
  // The French units are rewritten in place through the caller's reference; nothing is returned,
  // and changes are not watched.
  RunRuleLayer(FrenchUnits, line);
}

}  // namespace vokabino
