#pragma once
// What `vokabino-translate --check` makes of one try of the configured engine:
// a plain verdict a user can act on, and whether the engine works.
#include <chrono>
#include <string>

#include "server/upstream/upstream.h"

namespace vokabino {

struct UpstreamVerdict {
  bool works = false;   // the engine answered French within its budget
  std::string verdict;  // one sentence, never holding the key
};

// The verdict for a try made with the engine's budget as its time-out
// ("DeepL answered in 240 ms", "no answer within 2.5 s", "the key was
// refused", "the model llama3.2 is not available at http://127.0.0.1:11434").
UpstreamVerdict JudgeUpstreamTry(const UpstreamConfig& config, const UpstreamOutcome& outcome);

// Seconds with one decimal ("2.5 s"), as verdicts give budgets.
std::string SecondsText(std::chrono::milliseconds duration);

}  // namespace vokabino
