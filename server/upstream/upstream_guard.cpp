#include "server/upstream/upstream_guard.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace vokabino {

// One request in flight: its result, and whether its pause still waits.
// Guarded by UpstreamShared::lock.
struct PendingRequest {
  bool done = false;
  bool abandoned = false;  // the pause went to Apertium; a French goes to the late answers
  UpstreamOutcome outcome;
};

struct UpstreamShared {
  std::mutex lock;
  std::condition_variable changed;  // a request ended
  int outagesInARow = 0;
  std::chrono::steady_clock::time_point skipUntil{};
  bool refusalLogged = false;
  std::size_t running = 0;
  std::deque<Text> recentLines;  // the last lines asked, oldest first (context)
  std::vector<std::pair<Text, Text>> lateAnswers;
};

namespace {

constexpr std::size_t kContextLines = 2;

std::string Milliseconds(std::chrono::milliseconds ms) { return std::to_string(ms.count()) + " ms"; }

// Records how a request ended; called with shared.lock held. Returns the
// line to log once, if any.
std::string Record(UpstreamShared& shared, const UpstreamGuard& settings, const Text& line,
                   PendingRequest& pending) {
  const UpstreamOutcome& outcome = pending.outcome;
  std::string notice;
  if (outcome.french) {
    shared.outagesInARow = 0;
    if (pending.abandoned) shared.lateAnswers.emplace_back(line, *outcome.french);
  } else if (CountsAsOutage(outcome.failure)) {
    if (++shared.outagesInARow >= settings.failuresBeforeSkip) {
      shared.skipUntil = std::chrono::steady_clock::now() + settings.skipFor;
      shared.outagesInARow = 0;
      notice = UpstreamEngineTitle(settings.config.kind, settings.config.model) + " failed " +
               std::to_string(settings.failuresBeforeSkip) + " times in a row (last: " +
               outcome.problem + "); asking Apertium alone for " +
               std::to_string(std::chrono::duration_cast<std::chrono::seconds>(settings.skipFor).count()) +
               " s";
    }
  } else if (outcome.failure == UpstreamFailure::Refused && !shared.refusalLogged) {
    shared.refusalLogged = true;
    notice = UpstreamEngineTitle(settings.config.kind, settings.config.model) +
             " refused the key (status " + std::to_string(outcome.status) +
             "); check the key in the settings, Apertium answers meanwhile";
  }
  pending.done = true;
  return notice;
}

}  // namespace

UpstreamGuard MakeUpstreamGuard(UpstreamConfig config, std::function<void(const std::string&)> log) {
  UpstreamGuard guard;
  guard.config = std::move(config);
  guard.log = std::move(log);
  guard.shared = std::make_shared<UpstreamShared>();
  return guard;
}

UpstreamTicket BeginAskUpstream(UpstreamGuard& guard, const Text& line) {
  UpstreamTicket ticket;
  ticket.deadline = std::chrono::steady_clock::now() + guard.config.budget;
  const std::shared_ptr<UpstreamShared> shared = guard.shared;
  std::vector<Text> context;
  {
    std::lock_guard<std::mutex> hold(shared->lock);
    const auto now = std::chrono::steady_clock::now();
    if (now < shared->skipUntil) {
      ticket.problem = "upstream skipped for another " +
                       std::to_string(std::chrono::duration_cast<std::chrono::seconds>(
                                          shared->skipUntil - now)
                                          .count() +
                                      1) +
                       " s after repeated failures";
      return ticket;
    }
    if (shared->running >= guard.maxRunning) {
      ticket.problem = "upstream busy with " + std::to_string(shared->running) + " requests";
      return ticket;
    }
    if (guard.config.kind == UpstreamKind::OpenAI)
      context.assign(shared->recentLines.begin(), shared->recentLines.end());
    shared->recentLines.push_back(line);
    while (shared->recentLines.size() > kContextLines) shared->recentLines.pop_front();
    ++shared->running;
  }
  ticket.pending = std::make_shared<PendingRequest>();
  // The request's thread holds copies and shared state only: the guard and
  // the service may be gone when it ends.
  std::thread([shared, pending = ticket.pending, settings = guard, line,
               context = std::move(context)] {
    UpstreamOutcome outcome = TranslateWithUpstream(settings.config, line, context);
    std::string notice;
    {
      std::lock_guard<std::mutex> hold(shared->lock);
      pending->outcome = std::move(outcome);
      notice = Record(*shared, settings, line, *pending);
    }
    shared->changed.notify_all();
    // Logged before the request counts as ended, so that once
    // StopUpstreamGuard returns nothing more is written.
    if (!notice.empty() && settings.log) settings.log(notice);
    {
      std::lock_guard<std::mutex> hold(shared->lock);
      --shared->running;
    }
    shared->changed.notify_all();
  }).detach();
  return ticket;
}

UpstreamAnswer AwaitUpstream(UpstreamGuard& guard, const UpstreamTicket& ticket) {
  UpstreamAnswer answer;
  if (!ticket.pending) {
    answer.problem = ticket.problem;
    return answer;
  }
  const std::shared_ptr<UpstreamShared> shared = guard.shared;
  std::unique_lock<std::mutex> hold(shared->lock);
  if (!shared->changed.wait_until(hold, ticket.deadline, [&] { return ticket.pending->done; })) {
    ticket.pending->abandoned = true;
    answer.problem = std::string(UpstreamKindName(guard.config.kind)) + ": no answer within " +
                     Milliseconds(guard.config.budget);
    return answer;
  }
  if (ticket.pending->outcome.french) {
    answer.french = ticket.pending->outcome.french;
  } else {
    answer.problem = ticket.pending->outcome.problem;
  }
  return answer;
}

UpstreamAnswer AskUpstream(UpstreamGuard& guard, const Text& line) {
  return AwaitUpstream(guard, BeginAskUpstream(guard, line));
}

std::vector<std::pair<Text, Text>> TakeLateAnswers(UpstreamGuard& guard) {
  std::lock_guard<std::mutex> hold(guard.shared->lock);
  return std::exchange(guard.shared->lateAnswers, {});
}

void StopUpstreamGuard(UpstreamGuard& guard) {
  if (!guard.shared) return;
  std::unique_lock<std::mutex> hold(guard.shared->lock);
  guard.shared->changed.wait_for(hold, guard.config.timeout + std::chrono::seconds(1),
                                 [&] { return guard.shared->running == 0; });
}

}  // namespace vokabino
