#pragma once
// The offline translator's rules, every one of them in one table in the order
// they run, and the runner that the service, the tests and --explain share.
// A rule has a name (its own switch: --steps no-NAME), a layer (what it reads
// and changes), the facts it reads and one line on what it does. The layers run
// at four places of a line's way:
// - EnglishText: the line's English as text, once, before both routes;
// - EnglishReadings: the English analyser's units of one route, choosing
//   readings and reading the facts the French rules use (EnglishFacts);
// - FrenchUnits: one route's French units before the generator inflects them;
// - FrenchText: the chosen route's French as text, after generation.
//
// Threading: the table is constant. A LineInWork belongs to one thread (each
// route works on its own copy); RuleCounts may be shared between threads.
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "server/apertium/lexical_units.h"
#include "server/lexicon/english_french_dictionary.h"
#include "server/french/english_readings.h"
#include "server/lexicon/french_lexicon.h"
#include "server/routes/route_chooser.h"
#include "server/french/translation_steps.h"
#include "text/text.h"

namespace vokabino {

enum class RuleLayer { EnglishText, EnglishReadings, FrenchUnits, FrenchText };
std::string_view RuleLayerName(RuleLayer layer);

// What a rule is handed. The text fields are Windows-1252; the units UTF-8 as
// Apertium writes them. Pointers are borrowed; null where the layer has none
// (no units in the text layers; no dictionary or lexicon when none was loaded).
struct LineInWork {
  Text clean;    // the line as the player sent it, cleaned
  Text english;  // the English as the routes get it
  Text french;   // the chosen route's French, once there is one
  const TranslationSteps* steps = nullptr;
  const EnglishFrenchDictionary* dictionary = nullptr;
  const FrenchJudge* judge = nullptr;       // for the French text rules
  const RouteCandidate* chosen = nullptr;   // the chosen route's French with its marks
  // One route's work (EnglishReadings and FrenchUnits):
  std::string_view route;                   // "cat" or "spa"
  LexicalStream* englishUnits = nullptr;    // the analyser's units
  EnglishFacts* facts = nullptr;            // read by the EnglishReadings layer
  LexicalStream* frenchUnits = nullptr;     // before generation
  FrenchLexicon* lexicon = nullptr;        // its lookups take its own lock
};

struct TranslationRule {
  std::string_view name;   // its switch: --steps no-NAME
  RuleLayer layer;
  std::string_view reads;  // the facts it reads beyond its layer's own text or units
  std::string_view does;   // one line
  bool (*wanted)(const TranslationSteps& steps);  // the part of the work it belongs to
  void (*run)(LineInWork& line);
  // French says it otherwise than word for word: the words it takes away are
  // not counted against the route by the chooser (UnitSigns::idioms).
  bool idiom = false;
};

// Every rule, in the order they run.
std::span<const TranslationRule> TranslationRules();
// The rule's place in TranslationRules(), or -1 for no such rule.
int RuleIndex(std::string_view name);
// True when the named rule runs under steps: its part of the work is on and it
// is not switched off by name. False for no such rule.
bool RuleSwitchedOn(std::string_view name, const TranslationSteps& steps);

// How often each rule changed a line (its text or units, or the facts read),
// indexed as TranslationRules(). Safe to count into from several threads.
struct RuleCounts {
  RuleCounts();
  std::unique_ptr<std::atomic<std::uint64_t>[]> changed;
};

// Runs every wanted, switched-on rule of layer on line in the table's order.
// counts (may be null) gets one more for each rule that changed something;
// trace (may be null) gets a line for each of those, with what it changed
// before and after. Returns how many rules of idiom changed it (0 when
// neither counts nor trace is given: changes are then not watched). Watching
// costs one copy of the layer's state, a compare after each rule and a copy
// after each rule that changed it.
int RunRuleLayer(RuleLayer layer, LineInWork& line, RuleCounts* counts = nullptr,
                  std::vector<std::string>* trace = nullptr);

// The EnglishReadings layer on units alone, with every rule on; particleVerbs
// as the particle-verb reader's switch. (Tests and tools: the service runs the
// layer through RunRuleLayer, with the progressive's reading after.)
EnglishFacts ChooseEnglishReadings(LexicalStream& english, bool particleVerbs = false);
// The FrenchUnits layer with every rule on, without the dictionary's rules.
void MendFrenchUnits(LexicalStream& french, const EnglishFacts& english);

}  // namespace vokabino
