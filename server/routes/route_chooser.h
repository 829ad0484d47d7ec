#pragma once
// Picks, for one English line, the French most likely right among what the
// Apertium routes gave. Nothing here knows any particular sentence: each
// candidate is scored by general signs of a bad rendering, and the lowest
// penalty wins.
//
// Pure functions; the judge's callbacks must be safe to call from the calling
// thread.
#include <cstddef>
#include <functional>
#include <vector>

#include "server/lexicon/english_french_dictionary.h"
#include "server/lexicon/french_lexicon.h"
#include "text/text.h"

namespace vokabino {

// What a route's own lexical units say of its French (route_signs.h reads them
// from the English analysis and the French units before generation).
struct UnitSigns {
  bool read = false;           // false when the route's units were not read:
                               // the counts below then say nothing
  bool englishFinite = false;  // the English has a verb in a tense, or is a command
  int finiteVerbs = 0;         // French verbs in a tense, the imperative included
  int englishVerbs = 0;        // words that can only be verbs of meaning ("eat", "went";
                               // not "be", "have", "do")
  int frenchVerbs = 0;         // verbs of meaning and modals in the French
  int englishSubjects = 0;     // personal pronouns before a verb in a tense ("I", "they";
                               // not "it", which French often gives as "ce")
  int frenchSubjects = 0;      // the same in the French ("je", "ils")
  int infinitivesAfterSubject = 0;  // a subject pronoun then an infinitive ("je souvenir")
  int strandedDeterminers = 0;      // "le", "son", "ce" with no word after ("avec son.")
  int bareNouns = 0;  // a noun right after a verb with no determiner ("regarder télévision")
  int inventedNames = 0;  // proper nouns beyond those the English could hold: a
                          // pivot word read as a name ("Mai" for "never")
  int unlistedVerbs = 0;  // French verbs of meaning none of whose English verb's
                          // dictionary renderings they are (dictionary_verbs.h)
  int idioms = 0;         // changes the rules of idiom made to the route's units
                          // ("il fait beau" for "le temps est bon")
  std::vector<Text> lemmas;  // the French lemmas, small letters, Windows-1252
  bool speaksAsTu = false;   // a pronoun or verb of the second person singular, none
                             // of the plural: "tu" even where no "tu" is written
                             // ("Amène les autres")
};

// One route's French for the line.
struct RouteCandidate {
  Text french;                 // Windows-1252, marks removed
  std::vector<Text> unknown;   // words the route marked as unknown ("*")
  int marks = 0;               // all its unknown-word marks ("*", "#", "@")
  UnitSigns signs;
};

// What the chooser consults.
struct FrenchJudge {
  std::function<bool(const Text& word)> knowsWord;  // a French spelling dictionary
  const EnglishFrenchDictionary* dictionary = nullptr;  // may be null
  std::function<FrenchGender(const Text& noun)> genderOf;  // may be empty
};

struct CandidateScore {
  int marks = 0;            // Apertium's own marks: words it could not translate
  int strangeWords = 0;     // words the French dictionary does not know (English or
                            // pivot-language words left in, broken forms)
  int missingSubjects = 0;  // English subject pronouns ("I", "she", ...) with no
                            // French counterpart, or fewer French subjects before
                            // verbs than English ones: a pro-drop pivot lost them
  int extraSubjects = 0;    // French subject pronouns beyond the English ones: a
                            // route that invented a subject ("Tu il seulement")
  int renderedWords = 0;    // English content words one of whose dictionary
                            // renderings stands in the French (or among its lemmas)
  int lostVerb = 0;         // 1 when the English has a verb in a tense and the
                            // French none ("Tom un travail assez bon.")
  int lostMeaningVerbs = 0; // English verbs of meaning beyond the French ones: a
                            // verb rendered as a noun ("trop fatigué par repas")
  int brokenUnits = 0;      // infinitives after a subject, stranded determiners,
                            // bare nouns, invented names (UnitSigns)
  int unlistedVerbs = 0;    // verbs in a sense the dictionary does not give (UnitSigns)
  int idioms = 0;           // idioms made right on the units (UnitSigns): each outweighs
                            // the word's rendering and the subject it takes away
  int Penalty() const {
    return 2 * marks + strangeWords + missingSubjects + extraSubjects - 2 * renderedWords +
           2 * lostVerb + lostMeaningVerbs + brokenUnits + unlistedVerbs - 4 * idioms;
  }
};

CandidateScore ScoreCandidate(const Text& english, const RouteCandidate& candidate,
                              const FrenchJudge& judge);

// Index of the candidate with the lowest penalty; on a tie the earlier one, so
// callers list the routes best first. candidates must not be empty.
std::size_t ChooseCandidate(const Text& english, const std::vector<RouteCandidate>& candidates,
                            const FrenchJudge& judge);

}  // namespace vokabino
