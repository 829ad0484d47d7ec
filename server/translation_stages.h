#pragma once
// The offline translator's rules in the order they run, in one place: the
// English stages make the line easier for the pivots before it goes into both
// routes; the French stages mend the chosen route's French after. (The rules
// on Apertium's own analyses run inside each route: english_readings.h,
// french_units.h.) Each stage is named, switched by one of TranslationSteps,
// and takes the line in work and gives it back.
//
// Pure functions over Windows-1252 text; nothing fails.
#include <string_view>

#include "server/french/english_french_dictionary.h"
#include "server/french/route_chooser.h"
#include "server/translation_steps.h"
#include "text/text.h"

namespace vokabino {

struct LineInWork {
  Text clean;    // the line as the player sent it, cleaned
  Text english;  // the English as the routes get it
  Text french;   // the chosen route's French, once there is one
  const TranslationSteps* steps = nullptr;
  const EnglishFrenchDictionary* dictionary = nullptr;  // null when none was loaded
  const FrenchJudge* judge = nullptr;                   // for the French stages
  const RouteCandidate* chosen = nullptr;               // the route's French with its marks
};

struct TranslationStage {
  std::string_view name;
  bool (*wanted)(const TranslationSteps& steps, const LineInWork& line);
  void (*run)(LineInWork& line);
};

// line.english from line.clean.
void RunEnglishStages(LineInWork& line);
// line.french mended; line.french and line.chosen set by the caller.
void RunFrenchStages(LineInWork& line);

}  // namespace vokabino
