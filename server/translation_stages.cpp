/*
 * Runs a line through two fixed tables of rewrite stages, one on the English before the routes and
 * one on the French after the chooser, all sharing one LineInWork that each stage reads and
 * overwrites in place. Each stage pairs a name with a test of the line's TranslationSteps (and,
 * for one, the line itself) and an action. A stage runs only when its test passes, and stages run
 * in table order, so each sees every earlier stage's output. Stages that dereference the chosen
 * route or the judge need them set whenever their step is on.
 */
#include "server/translation_stages.h"

#include "server/french/english_spelling.h"
#include "server/french/english_turns.h"
#include "server/french/form_of_address.h"
#include "server/french/french_idioms.h"
#include "server/french/french_typography.h"
#include "server/french/french_word_order.h"
#include "server/french/grammar_repairs.h"
#include "server/french/leftover_words.h"
#include "server/french/paired_rewrites.h"
#include "server/french/question_rewrites.h"
#include "server/french/subject_repairs.h"
#include "server/french/word_choice_repairs.h"

namespace vokabino {
namespace {

using Steps = TranslationSteps;
using Line = LineInWork;

// Gates the statement-for-question stage, so a missing dictionary, or one with no renderings,
// skips that stage instead of being dereferenced.
bool HasDictionary(const Line& line) {
  return line.dictionary != nullptr && !line.dictionary->renderings.empty();
}

// Before the routes. The order matters: a question's tag goes before the
// statement order is made, contractions are spelled out after the rewrites that
// read them, and a command's capital goes last.
constexpr TranslationStage kEnglishStages[] = {
    {"question tag off", [](const Steps& s, const Line&) { return s.questions; },
     [](Line& l) { l.english = WithoutQuestionTag(l.english); }},
    {"polite word off", [](const Steps& s, const Line&) { return s.grammar; },
     [](Line& l) { l.english = WithoutPoliteWord(l.english); }},
    {"statement for question",
     [](const Steps& s, const Line& l) { return s.questions && HasDictionary(l); },
     [](Line& l) { l.english = StatementForQuestion(l.english, *l.dictionary); }},
    {"plain English", [](const Steps& s, const Line&) { return s.informal || s.contractions; },
     [](Line& l) { l.english = WantForWouldLike(PlainEnglish(l.english, l.steps->contractions)); }},
    {"plainer turns", [](const Steps& s, const Line&) { return s.turns; },
     [](Line& l) { l.english = WeForLetUs(PlainerEnglishTurns(l.english)); }},
    {"small letter for command", [](const Steps& s, const Line&) { return s.subject; },
     [](Line& l) { l.english = SmallLetterForCommand(l.english); }},
};

// After the chooser. The French follows the English as it was sent (questions
// turned statements); the stages that put back what the English lost (the
// tag, "please") read the line as it came.
constexpr TranslationStage kFrenchStages[] = {
    {"leftover words", [](const Steps& s, const Line&) { return s.leftovers; },
     [](Line& l) { l.french = TranslateLeftoverWords(l.english, *l.chosen, *l.judge); }},
    {"subject restored", [](const Steps& s, const Line&) { return s.subject; },
     [](Line& l) { l.french = RestoreSubject(l.english, l.french); }},
    {"ne after a negative subject", [](const Steps& s, const Line&) { return s.grammar; },
     [](Line& l) { l.french = NeAfterNegativeSubject(l.english, l.french); }},
    {"what-is questions", [](const Steps& s, const Line&) { return s.grammar; },
     [](Line& l) { l.french = RepairWhatIsQuestions(l.english, l.french, *l.judge); }},
    {"grammar", [](const Steps& s, const Line&) { return s.grammar; },
     [](Line& l) { l.french = RepairGrammar(l.english, l.french); }},
    {"pronouns before the infinitive", [](const Steps& s, const Line&) { return s.grammar; },
     [](Line& l) { l.french = PronounsBeforeTheInfinitive(l.french); }},
    {"direct object pronouns", [](const Steps& s, const Line&) { return s.grammar; },
     [](Line& l) { l.french = DirectObjectPronouns(l.english, l.french); }},
    {"negative command", [](const Steps& s, const Line&) { return s.grammar; },
     [](Line& l) { l.french = RepairNegativeCommand(l.english, l.french, *l.judge); }},
    {"question word before the infinitive", [](const Steps& s, const Line&) { return s.grammar; },
     [](Line& l) { l.french = QuestionWordBeforeInfinitive(l.french); }},
    {"avoir for states of being", [](const Steps& s, const Line&) { return s.grammar; },
     [](Line& l) { l.french = AvoirForStatesOfBeing(l.english, l.french); }},
    {"joined pronouns after a command", [](const Steps& s, const Line&) { return s.grammar; },
     [](Line& l) { l.french = JoinedPronounsAfterCommand(l.french); }},
    {"about before a noun", [](const Steps& s, const Line&) { return s.grammar; },
     [](Line& l) { l.french = AboutBeforeANoun(l.french); }},
    {"needs and some", [](const Steps& s, const Line&) { return s.grammar; },
     [](Line& l) { l.french = RepairNeedsAndSome(l.french, *l.judge); }},
    {"partir for leaving", [](const Steps& s, const Line&) { return s.grammar; },
     [](Line& l) { l.french = PartirForLeaving(l.english, l.french); }},
    {"second person command", [](const Steps& s, const Line&) { return s.grammar; },
     [](Line& l) { l.french = SecondPersonCommand(l.english, l.french); }},
    {"ce que in statements", [](const Steps& s, const Line&) { return s.grammar; },
     [](Line& l) { l.french = CeQueInStatements(l.french); }},
    {"subject-verb agreement", [](const Steps& s, const Line&) { return s.grammar; },
     [](Line& l) { l.french = SubjectVerbAgreement(l.french); }},
    {"form of address", [](const Steps& s, const Line&) { return s.grammar; },
     [](Line& l) { l.french = RepairFormOfAddress(l.french, *l.judge); }},
    {"polite word back", [](const Steps& s, const Line&) { return s.grammar; },
     [](Line& l) { l.french = WithPoliteWord(l.clean, l.french, l.chosen && l.chosen->signs.speaksAsTu); }},
    {"nous imperative for let us", [](const Steps& s, const Line&) { return s.turns; },
     [](Line& l) { l.french = NousImperativeForLetUs(l.clean, l.french); }},
    {"question tag back", [](const Steps& s, const Line&) { return s.questions; },
     [](Line& l) { l.french = WithQuestionTag(l.clean, l.french); }},
    {"punctuation", [](const Steps& s, const Line&) { return s.punctuation; },
     [](Line& l) { l.french = RepairPunctuation(l.clean, l.french); }},
    {"elision", [](const Steps& s, const Line&) { return s.elision; },
     [](Line& l) { l.french = RepairElision(l.french); }},
    {"casing", [](const Steps& s, const Line&) { return s.casing; },
     [](Line& l) { l.french = RepairCasing(l.clean, l.french, *l.judge); }},
    {"space before double marks", [](const Steps& s, const Line&) { return s.punctuation; },
     [](Line& l) { l.french = SpaceBeforeDoubleMarks(l.french); }},
};

// N comes from the array, so the whole of each table runs; line.steps must be non-null, as every
// stage's test dereferences it.
template <std::size_t N>
void RunStages(const TranslationStage (&stages)[N], LineInWork& line) {
  for (const TranslationStage& stage : stages) {
    // A stage whose test fails is simply skipped, and the next one reads whatever the earlier
    // stages left.
    if (stage.wanted(*line.steps, line)) stage.run(line);
  }
}

}  // namespace

void RunEnglishStages(LineInWork& line) {
  // The English is rebuilt from the cleaned line on each call, so running the English stages again
  // starts over instead of rewriting their own output.
  line.english = line.clean;
  RunStages(kEnglishStages, line);
}

// No reset here: the French stages start from whatever l.french holds. Elision, casing and spacing
// come after every stage that inserts words, such as RestoreSubject's "que je ai", so those
// inserts are elided and cased too. "polite word back" is the only French stage that checks
// l.chosen for null before using it.
void RunFrenchStages(LineInWork& line) { RunStages(kFrenchStages, line); }

}  // namespace vokabino
