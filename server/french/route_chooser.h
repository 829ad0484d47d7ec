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

#include "server/french/english_french_dictionary.h"
#include "server/french/french_lexicon.h"
#include "text/text.h"

namespace vokabino {

// One route's French for the line.
struct RouteCandidate {
  Text french;                 // Windows-1252, marks removed
  std::vector<Text> unknown;   // words the route marked as unknown ("*")
  int marks = 0;               // all its unknown-word marks ("*", "#", "@")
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
                            // French counterpart: a pro-drop pivot lost the subject
  int extraSubjects = 0;    // French subject pronouns beyond the English ones: a
                            // route that invented a subject ("Tu il seulement")
  int renderedWords = 0;    // English content words one of whose dictionary
                            // renderings stands in the French
  int Penalty() const {
    return 2 * marks + strangeWords + missingSubjects + extraSubjects - 2 * renderedWords;
  }
};

CandidateScore ScoreCandidate(const Text& english, const RouteCandidate& candidate,
                              const FrenchJudge& judge);

// Index of the candidate with the lowest penalty; on a tie the earlier one, so
// callers list the routes best first. candidates must not be empty.
std::size_t ChooseCandidate(const Text& english, const std::vector<RouteCandidate>& candidates,
                            const FrenchJudge& judge);

}  // namespace vokabino
