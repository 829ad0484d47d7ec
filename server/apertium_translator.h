#pragma once
// English to French through Apertium along two routes, each a pipeline into a
// pivot language feeding one out of it: English-Catalan-French and
// English-Spanish-French, all kept warm (see apertium_pipeline.h). A line goes
// through both routes at once; the rules of the one table (rule_table.h) work
// on its English, each route's units and the chosen French, and the chooser
// keeps the French most likely right (route_chooser.h). A
// pipeline that dies is restarted and the line tried once more; one that does
// not answer within lineTimeout is restarted and that route's answer given up,
// so the other route still answers.
//
// Threading: an ApertiumEngine may be used from any number of threads. Each of
// its translators carries one line at a time (its routes in parallel, on the
// caller's thread and one more); a caller waits for a free translator.
#include <chrono>
#include <memory>
#include <mutex>
#include <cstdint>
#include <optional>
#include <semaphore>
#include <string>
#include <vector>

#include "server/apertium/apertium_mode.h"
#include "server/apertium/apertium_pipeline.h"
#include "server/lexicon/english_french_dictionary.h"
#include "server/lexicon/french_lexicon.h"
#include "server/french/rule_table.h"
#include "server/french/translation_steps.h"
#include "text/text.h"

namespace vokabino {

// One route: English into the pivot language, the pivot into French. Each
// direction runs in two pipelines, so that rules can read and change the lexical
// units between them: the English analyser alone (every reading of every word)
// before the rest of the way into the pivot, and the way into French units
// before the French generator. The French side keeps its unknown-word marks,
// which the chooser reads before they go. A part with no stages (a mode file
// without a generator, say) passes its input on as it is.
struct ApertiumRoute {
  std::string name;  // the pivot: "cat" or "spa"
  ApertiumPipeline englishAnalysis;
  ApertiumPipeline toPivot;
  ApertiumPipeline toFrenchUnits;
  ApertiumPipeline frenchGeneration;
};

// Every route once, and the lock that gives them to one line at a time.
struct ApertiumTranslator {
  std::mutex busy;
  std::vector<std::unique_ptr<ApertiumRoute>> routes;  // in ApertiumModes order
};

struct ApertiumEngine {
  std::vector<std::unique_ptr<ApertiumTranslator>> translators;
  std::unique_ptr<std::counting_semaphore<>> free;  // counts translators not in use
  std::chrono::milliseconds lineTimeout{5'000};  // per pipeline and attempt; the longest
                                                 // query's line takes under 0.1 s
  TranslationSteps steps;
  // The program that takes lt-proc's place in the lookup stages and leans the
  // transfer stages' rules (see UseCompactLookups, UseLeanRules); empty: the
  // tools as installed throughout.
  std::string lookupTool;
  FrenchLexicon lexicon;                // judges the French; empty knows every word
  EnglishFrenchDictionary dictionary;   // judges and fills in; may be empty
  std::vector<std::string> warnings;    // what is missing, for the log (a route, the
                                        // lexicon, the dictionary); the engine runs on
  RuleCounts counts;                    // how often each rule changed a line, since start
};

// The commands of each route, read from the installed mode files.
struct RouteModes {
  std::string name;
  std::vector<StageCommand> toPivot;
  std::vector<StageCommand> toFrench;
};
struct ApertiumModes {
  std::vector<RouteModes> routes;  // Catalan first: the better route on its own
  std::vector<std::string> missing;  // one line per route whose modes could not be read
  std::string error;  // one line when no route at all could be read
};
// Reads "eng-cat" and "cat-fra", "eng-spa" (or "en-es") and "es-fr" (or
// "spa-fra") from directory.
ApertiumModes LoadApertiumModes(std::string_view directory = kApertiumModeDirectory);

// Starts count translators (count >= 1) with every route the modes name, all at
// once, loads the French lexicon and the dictionary meanwhile, and sends each
// route a first line so its dictionaries are paged in before the first request.
// Returns an empty string on success, else one line; nothing is left running then.
std::string StartApertiumEngine(ApertiumEngine& engine, const ApertiumModes& modes,
                                std::size_t count);
// Stops every pipeline. Callers must have finished.
void StopApertiumEngine(ApertiumEngine& engine);

struct ApertiumOutcome {
  std::optional<Text> french;  // Windows-1252; nullopt when every route failed
  std::string route;           // the route whose French was kept
  int restarts = 0;            // pipelines restarted for this line
  std::string problem;         // what went wrong, for the log; empty if nothing did
  // How many times the line's text was split into words on its way, on every
  // thread it took (FindWords; the units, read once from each stage, are not
  // counted): what a line costs, for --explain.
  std::uint64_t wordSplits = 0;
  std::uint64_t explainSplits = 0;  // splits made only to explain the line, not in wordSplits
  bool speaksAsTu = false;  // the kept French speaks to "tu" (its units or the phrasebook say so)
};

// Translates one Windows-1252 line. Control characters count as spaces; a line of
// white space gives the empty text without reaching Apertium. Characters of the
// French that Windows-1252 lacks become "?". Blocks while every translator is busy.
// explain, when given, gets the line's way in UTF-8, a paragraph an entry: the
// English after its text rules, each route's stages and the rules that changed
// its units, the chooser's choice and why, and the French text rules.
ApertiumOutcome TranslateWithApertium(ApertiumEngine& engine, const Text& line,
                                      std::vector<std::string>* explain = nullptr);

}  // namespace vokabino
