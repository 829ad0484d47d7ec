#include "server/apertium_translator.h"

#include <algorithm>
#include <thread>

#include "server/apertium/apertium_stream.h"
#include "server/apertium/lexical_units.h"
#include "server/french/dictionary_verbs.h"
#include "server/typography/french_typography.h"
#include "server/lexicon/french_words.h"
#include "server/english/paired_rewrites.h"
#include "server/routes/route_chooser.h"
#include "server/french/route_signs.h"
#include "server/french/rule_table.h"
#include "server/english/set_phrases.h"
#include "text/codepage.h"
#include "text/line_cleaning.h"

namespace vokabino {
namespace {

// The first line waits for every stage to read its dictionaries: about 2 s on an
// idle machine, far more on a loaded one.
constexpr std::chrono::milliseconds kWarmTimeout{60'000};

// The blank after the line lets the last word and its full stop out of the
// analyser; without it lt-proc keeps the final "." waiting for more input.
std::string FramedForApertium(std::string_view utf8, const std::vector<std::string>& names) {
  return EscapeForApertium(utf8, names) + " ";
}

// Runs one line through pipeline. A pipeline that died is restarted and the line
// tried once more; one that timed out is restarted (its stream is out of step)
// but the line is not tried again, since the line itself is the likely cause and
// a second try would only double the wait.
std::optional<std::string> RunWithOneRetry(ApertiumPipeline& pipeline, const std::string& input,
                                           std::chrono::milliseconds timeout,
                                           ApertiumOutcome& outcome) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    LineResult result = RunPipelineLine(pipeline, input, timeout);
    if (result.outcome == LineOutcome::Done) return std::move(result.output);
    const bool timedOut = result.outcome == LineOutcome::TimedOut;
    outcome.problem += (outcome.problem.empty() ? "" : "; ") + pipeline.label +
                       (timedOut ? " timed out" : " died");
    const std::string error = StartPipeline(pipeline);
    ++outcome.restarts;
    if (!error.empty()) {
      outcome.problem += "; restart failed: " + error;
      return std::nullopt;
    }
    if (timedOut) return std::nullopt;
  }
  return std::nullopt;
}

// A part of a route that may have no stages, which then passes input on.
std::optional<std::string> RunPart(ApertiumPipeline& part, const std::string& input,
                                   std::chrono::milliseconds timeout, ApertiumOutcome& outcome) {
  if (part.stages.empty()) return input;
  return RunWithOneRetry(part, input, timeout, outcome);
}

// The route's raw French (escaped, marks kept) for a line already cleaned.
// Names after titles are kept out of both pipelines' hands (see NamesAfterTitles).
// signs, when given, gets what the route's units say of its French; trace, when
// given, what each stage made of the line and each rule that changed it.
std::optional<std::string> RunRoute(ApertiumRoute& route, const std::string& englishUtf8,
                                    const TranslationSteps& steps,
                                    std::chrono::milliseconds timeout, ApertiumOutcome& outcome,
                                    UnitSigns* signs = nullptr, ApertiumEngine* engine = nullptr,
                                    std::vector<std::string>* trace = nullptr) {
  const auto stage = [&](std::string_view name, const std::string& text) {
    if (trace != nullptr) trace->push_back(std::string(name) + ": " + text);
  };
  const std::vector<std::string> names = NamesAfterTitles(englishUtf8);
  const std::optional<std::string> analysed =
      RunPart(route.englishAnalysis, FramedForApertium(englishUtf8, names), timeout, outcome);
  if (!analysed) return std::nullopt;
  stage("English units", *analysed);
  LexicalStream english = ReadLexicalStream(*analysed);
  EnglishFacts facts;
  LineInWork line;
  line.steps = &steps;
  line.route = route.name;
  line.englishUnits = &english;
  line.facts = &facts;
  if (engine != nullptr) {
    line.dictionary = &engine->dictionary;
    line.lexicon = &engine->lexicon;
  }
  RuleCounts* counts = engine != nullptr ? &engine->counts : nullptr;
  RunRuleLayer(RuleLayer::EnglishReadings, line, counts, trace);
  const std::optional<std::string> pivot =
      RunPart(route.toPivot, WriteLexicalStream(english), timeout, outcome);
  if (!pivot) return std::nullopt;
  stage("pivot", *pivot);
  const std::optional<std::string> units = RunPart(
      route.toFrenchUnits, FramedForApertium(UnescapeApertiumOutput(*pivot), names), timeout,
      outcome);
  if (!units) return std::nullopt;
  stage("French units", *units);
  LexicalStream french = ReadLexicalStream(*units);
  line.frenchUnits = &french;
  const int idioms = RunRuleLayer(RuleLayer::FrenchUnits, line, counts, trace);
  if (signs != nullptr && steps.signs) {
    *signs = ReadUnitSigns(english, facts, french);
    signs->idioms = idioms;
    if (steps.unlistedVerbs && engine != nullptr)
      signs->unlistedVerbs = CountUnlistedVerbs(english, french, engine->dictionary);
  }
  std::optional<std::string> generated =
      RunPart(route.frenchGeneration, WriteLexicalStream(french), timeout, outcome);
  if (generated) stage("French", *generated);
  return generated;
}

RouteCandidate ReadCandidate(const std::string& raw, UnitSigns signs) {
  MarkedOutput marked = TakeUnknownWordMarks(raw);
  RouteCandidate candidate;
  candidate.signs = std::move(signs);
  candidate.french = Utf8ToCp1252(TidyTranslation(UnescapeApertiumOutput(marked.text)));
  candidate.marks = marked.marks;
  for (const std::string& word : marked.unknown) candidate.unknown.push_back(Utf8ToCp1252(word));
  return candidate;
}

FrenchJudge JudgeOf(ApertiumEngine& engine) {
  FrenchJudge judge;
  judge.knowsWord = [&engine](const Text& word) { return KnowsFrenchWord(engine.lexicon, word); };
  judge.dictionary = engine.dictionary.renderings.empty() ? nullptr : &engine.dictionary;
  judge.genderOf = [&engine](const Text& noun) { return FrenchNounGender(engine.lexicon, noun); };
  return judge;
}

// Why the chooser kept a route: each candidate's penalty and what made it.
std::string ChooserReasons(const Text& english, const std::vector<RouteCandidate>& candidates,
                           const std::vector<std::string>& names, const FrenchJudge& judge) {
  std::string reasons;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const CandidateScore score = ScoreCandidate(english, candidates[i], judge);
    reasons += "\n  " + names[i] + ": penalty " + std::to_string(score.Penalty()) +
               " (marks " + std::to_string(score.marks) + ", strange words " +
               std::to_string(score.strangeWords) + ", missing subjects " +
               std::to_string(score.missingSubjects) + ", extra subjects " +
               std::to_string(score.extraSubjects) + ", rendered words " +
               std::to_string(score.renderedWords) + ", lost verb " +
               std::to_string(score.lostVerb) + ", lost verbs of meaning " +
               std::to_string(score.lostMeaningVerbs) + ", broken units " +
               std::to_string(score.brokenUnits) + ", unlisted verbs " +
               std::to_string(score.unlistedVerbs) + ", idioms " + std::to_string(score.idioms) +
               "): " + Cp1252ToUtf8(candidates[i].french);
  }
  return reasons;
}

// Every wanted route of one translator, for a line already cleaned; the first on
// this thread, the others on threads of their own. The caller holds
// translator.busy. explain, when given, gets the line's way through it.
void TranslateOn(ApertiumTranslator& translator, ApertiumEngine& engine, const Text& clean,
                 ApertiumOutcome& outcome, std::vector<std::string>* explain) {
  const TranslationSteps& steps = engine.steps;
  LineInWork line;
  line.clean = clean;
  line.english = clean;
  line.steps = &steps;
  line.dictionary = &engine.dictionary;
  if (explain) explain->push_back("line: " + Cp1252ToUtf8(clean));
  const std::uint64_t splitsAtStart = WordSplitsOnThisThread();
  RunRuleLayer(RuleLayer::EnglishText, line, &engine.counts, explain);
  const std::uint64_t englishTextSplits = WordSplitsOnThisThread() - splitsAtStart;
  if (explain) explain->push_back("English for the routes: " + Cp1252ToUtf8(line.english));
  const Text& english = line.english;
  const std::string englishUtf8 = Cp1252ToUtf8(english);

  std::vector<ApertiumRoute*> routes;
  for (auto& route : translator.routes) routes.push_back(route.get());
  std::vector<std::optional<std::string>> raw(routes.size());
  std::vector<ApertiumOutcome> partial(routes.size());
  std::vector<UnitSigns> signs(routes.size());
  // Each route traces into its own list: they run at once.
  std::vector<std::vector<std::string>> traces(routes.size());
  const auto traceOf = [&](std::size_t i) { return explain ? &traces[i] : nullptr; };
  // Each route counts the word splits of its own thread.
  std::vector<std::uint64_t> routeSplits(routes.size());
  const auto runRoute = [&](std::size_t i) {
    const std::uint64_t start = WordSplitsOnThisThread();
    raw[i] = RunRoute(*routes[i], englishUtf8, steps, engine.lineTimeout, partial[i], &signs[i],
                      &engine, traceOf(i));
    routeSplits[i] = WordSplitsOnThisThread() - start;
  };
  std::vector<std::thread> helpers;
  for (std::size_t i = 1; i < routes.size(); ++i) helpers.emplace_back(runRoute, i);
  runRoute(0);
  for (std::thread& helper : helpers) helper.join();
  // The first route ran on this thread: the caller counts it with its own.
  for (std::size_t i = 1; i < routes.size(); ++i) outcome.wordSplits += routeSplits[i];

  std::vector<RouteCandidate> candidates;
  std::vector<std::string> names;
  for (std::size_t i = 0; i < routes.size(); ++i) {
    if (explain) {
      explain->push_back("route eng-" + routes[i]->name + "-fra:");
      for (std::string& entry : traces[i]) explain->push_back("  " + std::move(entry));
    }
    outcome.restarts += partial[i].restarts;
    if (!partial[i].problem.empty())
      outcome.problem += (outcome.problem.empty() ? "" : "; ") + partial[i].problem;
    if (raw[i]) {
      candidates.push_back(ReadCandidate(*raw[i], std::move(signs[i])));
      names.push_back(routes[i]->name);
    }
  }
  if (candidates.empty()) return;
  const std::uint64_t splitsBeforeChooser = WordSplitsOnThisThread();
  const FrenchJudge judge = JudgeOf(engine);
  const std::size_t chosen = steps.chooser ? ChooseCandidate(english, candidates, judge) : 0;
  // The reasons score the candidates again for --explain alone: the service
  // never splits words for them, so neither does the count.
  std::uint64_t reasonsSplits = 0;
  if (explain) {
    const std::uint64_t start = WordSplitsOnThisThread();
    explain->push_back("chooser: " + names[chosen] +
                       (steps.chooser ? ", the lowest penalty (the first on a tie)"
                                      : ", the first route (the chooser is off)") +
                       ChooserReasons(english, candidates, names, judge));
    reasonsSplits = WordSplitsOnThisThread() - start;
  }
  line.judge = &judge;
  line.chosen = &candidates[chosen];
  line.french = candidates[chosen].french;
  RunRuleLayer(RuleLayer::FrenchText, line, &engine.counts, explain);
  if (explain) {
    explain->push_back("French: " + Cp1252ToUtf8(line.french));
    std::string splits = "word splits here: English text " + std::to_string(englishTextSplits);
    for (std::size_t i = 0; i < routes.size(); ++i) {
      splits += ", route ";
      splits += routes[i]->name;
      splits += ' ';
      splits += std::to_string(routeSplits[i]);
    }
    splits += ", chooser and French text ";
    splits += std::to_string(WordSplitsOnThisThread() - splitsBeforeChooser - reasonsSplits);
    explain->push_back(std::move(splits));
  }
  // Taken off on this thread's count, which the caller reads.
  outcome.explainSplits += reasonsSplits;
  outcome.french = std::move(line.french);
  outcome.route = names[chosen];
  outcome.speaksAsTu = candidates[chosen].signs.speaksAsTu;
}

// A line with set phrases: each phrase's French from the phrasebook, each run of
// other clauses through the routes, joined in the line's order. A line with none
// is translated whole, as it stands. Any run that gets no French fails the line.
void TranslateByParts(ApertiumTranslator& translator, ApertiumEngine& engine, const Text& clean,
                      ApertiumOutcome& outcome, std::vector<std::string>* explain) {
  // "Please" is taken off the line and put back at the end, in the form of
  // address the joined French has, as a line translated whole has it.
  const bool polite = RuleSwitchedOn("polite-word-off", engine.steps);
  const Text english = polite ? WithoutPoliteWord(clean) : clean;
  const std::vector<LinePart> parts =
      engine.steps.phrases ? SplitAtSetPhrases(english) : std::vector<LinePart>{};
  if (parts.empty() || (parts.size() == 1 && !parts[0].french)) {
    TranslateOn(translator, engine, clean, outcome, explain);
    return;
  }
  Text french;
  std::string route;
  // The phrasebook's French speaks to "tu" ("Aide-moi"), like the routes' by
  // default, with no "tu" written that the polite word could read.
  bool speaksAsTu = false;
  for (const LinePart& part : parts) {
    Text piece;
    if (part.french) {
      speaksAsTu = true;
      piece = TrimSpaces(*part.french);
      if (explain)
        explain->push_back("phrasebook: " + Cp1252ToUtf8(part.english) + " -> " + Cp1252ToUtf8(piece));
    } else {
      ApertiumOutcome run;
      TranslateOn(translator, engine, TrimSpaces(part.english), run, explain);
      outcome.restarts += run.restarts;
      outcome.wordSplits += run.wordSplits;
      outcome.explainSplits += run.explainSplits;
      if (!run.problem.empty())
        outcome.problem += (outcome.problem.empty() ? "" : "; ") + run.problem;
      if (!run.french) return;
      speaksAsTu = speaksAsTu || run.speaksAsTu;
      piece = TrimSpaces(*run.french);
      // The routes' French takes the English first letter's case, and "I" has a
      // capital wherever it stands.
      if (!part.sentenceStart && OpensWithFirstPerson(TrimSpaces(part.english)) && !piece.empty())
        piece[0] = LowerLetter(piece[0]);
      if (route.empty()) route = run.route;
    }
    if (piece.empty()) continue;
    if (!french.empty()) french += ' ';
    french += piece;
  }
  if (RuleSwitchedOn("polite-word-back", engine.steps)) french = WithPoliteWord(clean, french, speaksAsTu);
  if (RuleSwitchedOn("space-before-double-marks", engine.steps)) french = SpaceBeforeDoubleMarks(french);
  if (explain) explain->push_back("joined: " + Cp1252ToUtf8(french));
  outcome.french = std::move(french);
  outcome.route = route.empty() ? "phrasebook" : route;
}

bool RouteWanted(std::string_view name, const TranslationSteps& steps) {
  if (name == "cat") return steps.catalan;
  if (name == "spa") return steps.spanish;
  return true;
}

std::string StartTranslator(ApertiumTranslator& translator, const ApertiumModes& modes,
                            const TranslationSteps& steps, const std::string& lookupTool) {
  for (const RouteModes& mode : modes.routes) {
    if (!RouteWanted(mode.name, steps)) continue;
    auto route = std::make_unique<ApertiumRoute>();
    route->name = mode.name;
    std::vector<StageCommand> toPivot = mode.toPivot;
    std::vector<StageCommand> toFrench = mode.toFrench;
    if (steps.compactLookups) {
      UseCompactLookups(toPivot, lookupTool);
      UseCompactLookups(toFrench, lookupTool);
      UseLeanRules(toPivot, lookupTool);
      UseLeanRules(toFrench, lookupTool);
    }
    const std::size_t afterAnalyser = toPivot.empty() ? 0 : 1;
    route->englishAnalysis.stages.assign(toPivot.begin(), toPivot.begin() + afterAnalyser);
    route->toPivot.stages.assign(toPivot.begin() + afterAnalyser, toPivot.end());
    const std::size_t generator = std::min(GeneratorStage(toFrench), toFrench.size());
    route->toFrenchUnits.stages.assign(toFrench.begin(), toFrench.begin() + generator);
    route->frenchGeneration.stages.assign(toFrench.begin() + generator, toFrench.end());
    route->englishAnalysis.label = "eng-" + mode.name + " analyser";
    route->toPivot.label = "eng-" + mode.name;
    route->toFrenchUnits.label = mode.name + "-fra";
    route->frenchGeneration.label = mode.name + "-fra generator";
    translator.routes.push_back(std::move(route));
  }
  for (auto& route : translator.routes) {
    for (ApertiumPipeline* part : {&route->englishAnalysis, &route->toPivot,
                                   &route->toFrenchUnits, &route->frenchGeneration}) {
      if (part->stages.empty()) continue;
      const std::string error = StartPipeline(*part);
      if (!error.empty()) return error;
    }
  }
  return {};
}

}  // namespace

ApertiumModes LoadApertiumModes(std::string_view directory) {
  ApertiumModes modes;
  struct Pair {
    std::string name;
    std::vector<std::string> toPivot;
    std::vector<std::string> toFrench;
  };
  const Pair pairs[] = {{"cat", {"eng-cat"}, {"cat-fra", "ca-fr"}},
                        {"spa", {"eng-spa", "en-es"}, {"es-fr", "spa-fra"}}};
  for (const Pair& pair : pairs) {
    ModeParse toPivot = LoadModePipeline(directory, pair.toPivot);
    ModeParse toFrench = LoadModePipeline(directory, pair.toFrench, UnknownWordMarks::Kept);
    const std::string error = !toPivot.error.empty() ? toPivot.error : toFrench.error;
    if (!error.empty()) {
      modes.missing.push_back(error);
      continue;
    }
    modes.routes.push_back({pair.name, std::move(toPivot.stages), std::move(toFrench.stages)});
  }
  if (modes.routes.empty()) {
    for (const std::string& missing : modes.missing)
      modes.error += (modes.error.empty() ? "" : "; ") + missing;
  }
  return modes;
}

std::string StartApertiumEngine(ApertiumEngine& engine, const ApertiumModes& modes,
                                std::size_t count) {
  StopApertiumEngine(engine);
  if (!modes.error.empty()) return modes.error;
  if (std::none_of(modes.routes.begin(), modes.routes.end(),
                   [&](const RouteModes& mode) { return RouteWanted(mode.name, engine.steps); }))
    return "every installed route is turned off";
  engine.warnings = modes.missing;
  // The word lists load while the pipelines read their dictionaries.
  std::string lexiconError;
  std::string dictionaryError;
  std::thread loader([&] {
    LoadPhrasebook();
    lexiconError = LoadFrenchLexicon(engine.lexicon);
    dictionaryError = LoadEnglishFrenchDictionary(engine.dictionary);
  });
  std::string error;
  for (std::size_t i = 0; i < count && error.empty(); ++i) {
    auto translator = std::make_unique<ApertiumTranslator>();
    error = StartTranslator(*translator, modes, engine.steps, engine.lookupTool);
    engine.translators.push_back(std::move(translator));
  }
  if (error.empty()) {
    for (auto& translator : engine.translators) {
      ApertiumOutcome warm;
      // Each route warms on its own thread: the routes load their dictionaries at once.
      std::vector<std::thread> warmers;
      std::vector<ApertiumOutcome> outcomes(translator->routes.size());
      // One byte a route: the warmers write theirs at once, which a packed
      // vector<bool> would turn into a race on a shared word.
      std::vector<char> answered(translator->routes.size(), 0);
      for (std::size_t r = 0; r < translator->routes.size(); ++r) {
        warmers.emplace_back([&, r] {
          answered[r] = RunRoute(*translator->routes[r], "Hello, how are you?", engine.steps,
                                 std::max(engine.lineTimeout, kWarmTimeout), outcomes[r])
                            .has_value();
        });
      }
      for (std::thread& warmer : warmers) warmer.join();
      for (std::size_t r = 0; r < outcomes.size() && error.empty(); ++r) {
        if (!answered[r]) error = "Apertium does not answer: " + outcomes[r].problem;
      }
    }
  }
  loader.join();
  if (!error.empty()) {
    StopApertiumEngine(engine);
    return error;
  }
  if (!lexiconError.empty()) engine.warnings.push_back("no French lexicon: " + lexiconError);
  if (!dictionaryError.empty()) engine.warnings.push_back("no dictionary: " + dictionaryError);
  engine.free = std::make_unique<std::counting_semaphore<>>(static_cast<std::ptrdiff_t>(count));
  return {};
}

void StopApertiumEngine(ApertiumEngine& engine) {
  engine.translators.clear();  // each pipeline stops itself
  engine.free.reset();
}

ApertiumOutcome TranslateWithApertium(ApertiumEngine& engine, const Text& line,
                                      std::vector<std::string>* explain) {
  ApertiumOutcome outcome;
  const Text clean = CleanLineForTranslation(line);
  if (clean.find_first_not_of(' ') == Text::npos) {
    outcome.french = Text();
    return outcome;
  }
  if (!engine.free || engine.translators.empty()) {
    outcome.problem = "Apertium is not running";
    return outcome;
  }
  engine.free->acquire();
  // The semaphore guarantees one translator is free; find it.
  std::unique_lock<std::mutex> hold;
  ApertiumTranslator* translator = nullptr;
  while (translator == nullptr) {
    for (auto& candidate : engine.translators) {
      std::unique_lock<std::mutex> attempt(candidate->busy, std::try_to_lock);
      if (attempt.owns_lock()) {
        hold = std::move(attempt);
        translator = candidate.get();
        break;
      }
    }
  }
  const std::uint64_t splitsAtStart = WordSplitsOnThisThread();
  TranslateByParts(*translator, engine, clean, outcome, explain);
  outcome.wordSplits += WordSplitsOnThisThread() - splitsAtStart - outcome.explainSplits;
  if (explain) explain->push_back("word splits in all: " + std::to_string(outcome.wordSplits));
  hold.unlock();
  engine.free->release();
  return outcome;
}

}  // namespace vokabino
