#include "server/upstream/upstream_guard.h"

#include <time.h>

#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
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
  std::shared_ptr<UpstreamClient> client;  // null when the url cannot be used
  std::mutex lock;
  std::condition_variable changed;  // a request ended
  int outagesInARow = 0;
  std::chrono::steady_clock::time_point skipUntil{};
  std::string skipReason;  // "after repeated failures", "while DeepL's quota is used up"
  std::set<UpstreamFailure> faultsLogged;  // the settings faults already said once
  std::size_t running = 0;
  bool stopping = false;
  std::deque<Text> recentLines;  // the last lines asked, oldest first (context)
  std::vector<std::pair<Text, Text>> lateAnswers;
  // Every request thread until it is joined: by the next ask once it has
  // ended (finished), or by StopUpstreamGuard.
  std::map<std::uint64_t, std::thread> threads;
  std::vector<std::uint64_t> finished;
  std::uint64_t nextThread = 0;

  ~UpstreamShared() {
    // Only when a guard is dropped without StopUpstreamGuard, possibly on the
    // last request thread itself: nothing left to join with.
    for (auto& [id, thread] : threads)
      if (thread.joinable()) thread.detach();
  }
};

namespace {

constexpr std::size_t kContextLines = 2;

std::string Milliseconds(std::chrono::milliseconds ms) { return std::to_string(ms.count()) + " ms"; }

// "21:34", the local time after the given wait.
std::string ClockTimeAfter(std::chrono::milliseconds wait) {
  const std::time_t at = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() +
                                                              wait);
  std::tm local{};
  char text[16] = "later";
  if (::localtime_r(&at, &local) != nullptr) std::strftime(text, sizeof text, "%H:%M", &local);
  return text;
}

// The one line said once per run for a settings fault the engine reported.
std::string FaultNotice(const UpstreamGuard& settings, const UpstreamOutcome& outcome) {
  const UpstreamConfig& config = settings.config;
  const std::string engine = UpstreamEngineTitle(config.kind, config.model);
  const std::string status = " (status " + std::to_string(outcome.status) + ")";
  switch (outcome.failure) {
    case UpstreamFailure::Refused:
      return engine + " refused the key" + status +
             "; check the key in the settings, Apertium answers meanwhile";
    case UpstreamFailure::WrongEndpoint:
      return "DeepL says the key belongs to its other address" + status + ": this key's is " +
             DeepLUrlForKey(config.key) + " (leave url out to have it chosen); Apertium answers meanwhile";
    case UpstreamFailure::NoRoute:
      return UrlForLog(UpstreamUrl(config)) + " has no " + std::string(UpstreamKindName(config.kind)) +
             " service" + status + "; check url in the settings, Apertium answers meanwhile";
    case UpstreamFailure::NotFound:
      return engine + " is not available at " + UrlForLog(UpstreamUrl(config)) + status +
             "; check model in the settings, Apertium answers meanwhile";
    default:
      return "";
  }
}

// Records how a request ended; called with shared.lock held. Returns the
// line to log once, if any.
std::string Record(UpstreamShared& shared, const UpstreamGuard& settings, const Text& line,
                   PendingRequest& pending) {
  const UpstreamOutcome& outcome = pending.outcome;
  std::string notice;
  if (outcome.french) {
    shared.outagesInARow = 0;
    if (pending.abandoned) shared.lateAnswers.emplace_back(line, *outcome.french);
  } else if (outcome.failure == UpstreamFailure::QuotaUsed) {
    const auto now = std::chrono::steady_clock::now();
    if (shared.skipUntil <= now) {
      shared.skipUntil = now + settings.quotaSkipFor;
      shared.skipReason = "while DeepL's quota for this key is used up";
      notice = "DeepL's quota for this key is used up; Apertium answers until " +
               ClockTimeAfter(settings.quotaSkipFor);
    }
  } else if (CountsAsOutage(outcome.failure)) {
    if (++shared.outagesInARow >= settings.failuresBeforeSkip) {
      shared.skipUntil = std::chrono::steady_clock::now() + settings.skipFor;
      shared.skipReason = "after repeated failures";
      shared.outagesInARow = 0;
      notice = UpstreamEngineTitle(settings.config.kind, settings.config.model) + " failed " +
               std::to_string(settings.failuresBeforeSkip) + " times in a row (last: " +
               outcome.problem + "); asking Apertium alone for " +
               std::to_string(std::chrono::duration_cast<std::chrono::seconds>(settings.skipFor).count()) +
               " s";
    }
  } else if (const std::string fault = FaultNotice(settings, outcome);
             !fault.empty() && shared.faultsLogged.insert(outcome.failure).second) {
    notice = fault;
  }
  pending.done = true;
  return notice;
}

// The request's thread: it holds copies and shared state only, so the guard
// and the service may be gone when it ends.
void RunRequest(std::shared_ptr<UpstreamShared> shared, std::shared_ptr<PendingRequest> pending,
                UpstreamGuard settings, Text line, std::vector<Text> context, std::uint64_t id) {
  UpstreamOutcome outcome = TranslateWithUpstream(shared->client.get(), settings.config, line, context);
  std::string notice;
  {
    // Ended and no longer counted against the cap in one step: a pause that
    // has its answer finds the cap free again.
    std::lock_guard<std::mutex> hold(shared->lock);
    pending->outcome = std::move(outcome);
    notice = Record(*shared, settings, line, *pending);
    --shared->running;
  }
  shared->changed.notify_all();
  // StopUpstreamGuard joins this thread, so nothing is written after it returns.
  if (!notice.empty() && settings.log) {
    try {
      settings.log(notice);
    } catch (const std::exception&) {
      // The log is best effort; the thread must still be marked for joining.
    }
  }
  // Marked last, so that the ask that joins it never waits on a log write.
  std::lock_guard<std::mutex> hold(shared->lock);
  shared->finished.push_back(id);
}

// The threads that have ended, out of the map, to be joined without the lock.
std::vector<std::thread> TakeFinishedThreads(UpstreamShared& shared) {
  std::vector<std::thread> ended;
  for (const std::uint64_t id : shared.finished) {
    const auto found = shared.threads.find(id);
    if (found == shared.threads.end()) continue;
    ended.push_back(std::move(found->second));
    shared.threads.erase(found);
  }
  shared.finished.clear();
  return ended;
}

void JoinAll(std::vector<std::thread>& threads) {
  for (std::thread& thread : threads)
    if (thread.joinable()) thread.join();
}

}  // namespace

UpstreamGuard MakeUpstreamGuard(UpstreamConfig config, std::function<void(const std::string&)> log,
                                UpstreamResolver resolver) {
  UpstreamGuard guard;
  guard.config = std::move(config);
  guard.log = std::move(log);
  guard.shared = std::make_shared<UpstreamShared>();
  guard.shared->client = MakeUpstreamClientFor(guard.config, std::move(resolver));
  return guard;
}

UpstreamTicket BeginAskUpstream(UpstreamGuard& guard, const Text& line) {
  UpstreamTicket ticket;
  ticket.deadline = std::chrono::steady_clock::now() + guard.config.budget;
  const std::shared_ptr<UpstreamShared> shared = guard.shared;
  std::vector<std::thread> ended;
  {
    std::lock_guard<std::mutex> hold(shared->lock);
    ended = TakeFinishedThreads(*shared);
    const auto now = std::chrono::steady_clock::now();
    if (shared->stopping) {
      ticket.problem = "upstream stopped";
    } else if (now < shared->skipUntil) {
      ticket.problem = "upstream skipped for another " +
                       std::to_string(std::chrono::duration_cast<std::chrono::seconds>(
                                          shared->skipUntil - now)
                                          .count() +
                                      1) +
                       " s " + shared->skipReason;
    } else if (shared->running >= guard.maxRunning) {
      ticket.problem = "upstream busy with " + std::to_string(shared->running) + " requests";
    } else {
      std::vector<Text> context;
      if (guard.config.kind != UpstreamKind::LibreTranslate)
        context.assign(shared->recentLines.begin(), shared->recentLines.end());
      auto pending = std::make_shared<PendingRequest>();
      const std::uint64_t id = shared->nextThread++;
      try {
        shared->threads.emplace(id, std::thread(RunRequest, shared, pending, guard, line,
                                                std::move(context), id));
        shared->recentLines.push_back(line);
        while (shared->recentLines.size() > kContextLines) shared->recentLines.pop_front();
        ++shared->running;
        ticket.pending = std::move(pending);
      } catch (const std::system_error& error) {
        ticket.problem = std::string("upstream not asked: no thread for the request (") +
                         error.what() + ")";
      }
    }
  }
  JoinAll(ended);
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
  UpstreamShared& shared = *guard.shared;
  {
    std::lock_guard<std::mutex> hold(shared.lock);
    shared.stopping = true;
  }
  if (shared.client) StopUpstreamClient(*shared.client);
  std::vector<std::thread> all;
  {
    std::lock_guard<std::mutex> hold(shared.lock);
    for (auto& [id, thread] : shared.threads) all.push_back(std::move(thread));
    shared.threads.clear();
    shared.finished.clear();
  }
  JoinAll(all);
}

}  // namespace vokabino
