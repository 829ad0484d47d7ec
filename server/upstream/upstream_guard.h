#pragma once
// The upstream engine as a pause meets it: asked with a time budget, skipped
// for a while when it keeps failing, its refusal of the key said once.
//
// - A pause waits at most config.budget for the upstream's French; then the
//   caller answers with Apertium. The request goes on in the background (up
//   to config.timeout), and a late French is handed back by TakeLateAnswers
//   for the cache, so the next pause on that line gets it.
// - After failuresBeforeSkip outages in a row (no connection, time-out, a
//   deadline hit, 429, 5xx; see CountsAsOutage) the upstream is not asked for
//   skipFor, then tried again. A success ends the run of failures.
// - DeepL's 456 (the key's quota used up) skips it for quotaSkipFor, logged
//   each time as "DeepL's quota for this key is used up; Apertium answers
//   until HH:MM" (local time).
// - A settings fault the engine reports (a refused key, a key for DeepL's
//   other address, a url with no such route, a model that is not there) is
//   logged once per run, in words a user can act on; no log line ever holds
//   the key.
// - For deepl and openai the last two lines asked go with each request as
//   context.
// - At most maxRunning requests at once; each ends by its deadline
//   (config.timeout), so a full cap always frees itself.
//
// Threading: AskUpstream and TakeLateAnswers may run on many threads at once.
// Each request runs on a thread of its own that holds only shared state (never
// the guard or the service), so a pause that gave up on it returns at once.
// All requests share the engine's one kept client. StopUpstreamGuard ends the
// requests under way at once and joins every request thread before it returns.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "server/upstream/upstream.h"
#include "text/text.h"

namespace vokabino {

struct UpstreamShared;  // what the guard and its running requests share
struct PendingRequest;  // one request's result, shared with its thread

struct UpstreamGuard {
  UpstreamConfig config;
  int failuresBeforeSkip = 3;
  std::chrono::milliseconds skipFor{60'000};
  std::chrono::milliseconds quotaSkipFor{3'600'000};
  std::size_t maxRunning = 4;  // requests at once; a pause beyond that goes to Apertium
  // Where the one-time lines go (the service's log); set before the first request.
  std::function<void(const std::string&)> log;
  std::shared_ptr<UpstreamShared> shared;
};

// A guard for the given engine, with the defaults above, and its client
// (resolving names with resolver).
UpstreamGuard MakeUpstreamGuard(UpstreamConfig config, std::function<void(const std::string&)> log,
                                UpstreamResolver resolver = ResolveWithSystem);

struct UpstreamAnswer {
  std::optional<Text> french;  // Windows-1252; nullopt when the pause goes to Apertium
  std::string problem;         // one line for the log when there is no French
};

// A request under way, from BeginAskUpstream to AwaitUpstream.
struct UpstreamTicket {
  std::shared_ptr<PendingRequest> pending;  // null when the engine is not asked
  std::chrono::steady_clock::time_point deadline;  // the start plus the budget
  std::string problem;  // why it is not asked (skipped, busy)
};

// Sends the request for the French of line (Windows-1252) and returns at
// once, so the caller can get Apertium's French meanwhile.
UpstreamTicket BeginAskUpstream(UpstreamGuard& guard, const Text& line);
// The engine's French, waiting until the ticket's deadline at most.
UpstreamAnswer AwaitUpstream(UpstreamGuard& guard, const UpstreamTicket& ticket);
// Both in one: waits at most the budget.
UpstreamAnswer AskUpstream(UpstreamGuard& guard, const Text& line);

// The (line, French) pairs that came after their pause had given up, each
// handed out once, oldest first.
std::vector<std::pair<Text, Text>> TakeLateAnswers(UpstreamGuard& guard);

// Ends the requests still running (they fail as Stopped, logging nothing)
// and joins their threads; later asks go to Apertium. Returns within
// milliseconds whatever the servers do, except that a name look-up under way
// is waited for until its request's deadline.
void StopUpstreamGuard(UpstreamGuard& guard);

}  // namespace vokabino
