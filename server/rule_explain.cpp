/*
 * Runs one Apertium engine to show how the offline translator treats its input. RunExplain checks
 * the step list and opens the input file if one is needed, then starts the engine and clears its
 * per-rule change counters. It hands the engine to ExplainLine or CountRules and stops it
 * afterwards. Text is read as UTF-8, translated as Windows-1252 and printed back as UTF-8.
 */
#include "server/rule_explain.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <vector>

#include "server/apertium_translator.h"
#include "server/french/rule_table.h"
#include "text/codepage.h"

namespace vokabino {
namespace {

// Prints every trace entry before judging the outcome, so a line that gets no French still shows
// how far it got; returns 1 then, else 0.
int ExplainLine(ApertiumEngine& engine, const std::string& utf8) {
  std::vector<std::string> explain;
  const ApertiumOutcome outcome = TranslateWithApertium(engine, Utf8ToCp1252(utf8), &explain);
  for (const std::string& entry : explain) std::printf("%s\n", entry.c_str());
  if (!outcome.french) {
    std::printf("no French: %s\n", outcome.problem.c_str());
    return 1;
  }
  std::printf("route kept: %s\nanswer: %s\n", outcome.route.c_str(),
              Cp1252ToUtf8(*outcome.french).c_str());
  return 0;
}

int CountRules(ApertiumEngine& engine, std::istream& input) {
  std::string utf8;
  std::size_t lines = 0;
  std::size_t failed = 0;
  std::uint64_t splits = 0;
  std::uint64_t mostSplits = 0;
  while (std::getline(input, utf8)) {
    // Drops a trailing carriage return so a file with CRLF line endings translates the same as one
    // with LF.
    if (!utf8.empty() && utf8.back() == '\r') utf8.pop_back();
    ++lines;
    const ApertiumOutcome outcome = TranslateWithApertium(engine, Utf8ToCp1252(utf8));
    if (!outcome.french) ++failed;
    splits += outcome.wordSplits;
    mostSplits = std::max(mostSplits, outcome.wordSplits);
  }
  std::printf("lines %zu (%zu without French)\n", lines, failed);
  // With zero lines the mean prints as 0.0 instead of dividing by zero.
  std::printf("word splits a line: mean %.1f, most %llu\n",
              lines == 0 ? 0.0 : static_cast<double>(splits) / static_cast<double>(lines),
              static_cast<unsigned long long>(mostSplits));
  std::printf("%-8s  %-16s  %s\n", "changed", "layer", "rule");
  const auto rules = TranslationRules();
  // Index i means the same rule in TranslationRules() and in engine.counts.changed, so the table
  // follows the rule table's order.
  for (std::size_t i = 0; i < rules.size(); ++i) {
    std::printf("%8llu  %-16s  %s\n",
                static_cast<unsigned long long>(engine.counts.changed[i].load()),
                std::string(RuleLayerName(rules[i].layer)).c_str(),
                std::string(rules[i].name).c_str());
  }
  // One line without French is enough for status 1, however many others translated.
  return failed == 0 ? 0 : 1;
}

}  // namespace

int RunExplain(const CommandLine& line, const std::string& lookupTool) {
  ApertiumEngine engine;
  if (!ReadTranslationSteps(line.steps, engine.steps)) {
    std::fprintf(stderr, "vokabino-translate: --steps: unknown step in \"%s\"\n", line.steps.c_str());
    return 2;
  }
  std::ifstream file;
  // The file is opened before the engine starts, so an unreadable file returns 2 without starting
  // Apertium; "-" reads standard input and opens nothing.
  if (!line.explainLine && line.explainFile != "-") {
    file.open(line.explainFile);
    if (!file) {
      std::fprintf(stderr, "vokabino-translate: cannot read %s\n", line.explainFile.c_str());
      return 2;
    }
  }
  engine.lookupTool = lookupTool;
  if (const std::string error = StartApertiumEngine(engine, LoadApertiumModes(), 1); !error.empty()) {
    std::fprintf(stderr, "vokabino-translate: cannot start Apertium: %s\n", error.c_str());
    return 1;
  }
  // The warming line counts too; the counts say what the lines asked did.
  for (std::size_t i = 0; i < TranslationRules().size(); ++i) engine.counts.changed[i] = 0;
  const int status = line.explainLine
                         ? ExplainLine(engine, line.explain)
                         : CountRules(engine, line.explainFile == "-" ? std::cin : file);
  StopApertiumEngine(engine);
  return status;
}

}  // namespace vokabino
