// vokabino-translate: the offline translation service the player asks by default.
// See UsageText() for what it takes and does.
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <exception>
#include <string>
#include <thread>
#include <vector>

#include "server/apertium_translator.h"
#include "server/command_line.h"
#include "server/rule_explain.h"
#include "server/http/http_service.h"
#include "server/http/request_log.h"
#include "server/translation_service.h"
#include "server/upstream/upstream.h"
#include "server/upstream/upstream_check.h"
#include "server/upstream/upstream_guard.h"
#include "server/upstream/upstream_settings.h"
#include "text/codepage.h"

namespace vokabino {
namespace {

// Translators (both routes' warm pipelines) kept running. Each carries one line
// at a time in its 48 processes. A player asks one line per pause, so one it is.
constexpr std::size_t kTranslators = 1;

void Log(const std::string& message) { WriteLogLine("vokabino-translate: " + message + "\n"); }

// Pipeline stages and sockets must never land on descriptors 0 to 2, which a
// parent may have left closed.
void EnsureStandardStreams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) < 0) {
      const int opened = open("/dev/null", O_RDWR);
      if (opened >= 0 && opened != fd) {
        dup2(opened, fd);
        close(opened);
      }
    }
  }
}

std::string AddressForUrl(const std::string& bind, int port) {
  const bool ipv6 = bind.find(':') != std::string::npos;
  return (ipv6 ? "[" + bind + "]" : bind) + ":" + std::to_string(port);
}

const char* Environment(const char* name) { return std::getenv(name); }

// The settings file and the environment; what is wrong with them is logged,
// and a key that would cross the network in clear is warned of once.
std::optional<UpstreamConfig> ReadSettingsForService() {
  const UpstreamSettings settings = ReadUpstreamSettings(Environment);
  for (const std::string& message : settings.logLines) Log(message);
  if (settings.upstream && !settings.upstream->key.empty() &&
      KeyTravelsInClear(UpstreamUrl(*settings.upstream)))
    Log("warning: the key for " + UrlForLog(UpstreamUrl(*settings.upstream)) +
        " goes over plain http: anyone on the way can read it (use https, or a server on this machine)");
  return settings.upstream;
}

// --check: one line to the configured engine and to Apertium, both French
// lines with their times, and a verdict; 0 only when the engine works.
int RunCheck() {
  EnsureStandardStreams();
  signal(SIGPIPE, SIG_IGN);
  const Text line = "Where were you last night? We waited for you.";
  std::printf("settings: %s\n", UpstreamSettingsPath(Environment).c_str());
  std::fflush(stdout);
  const std::optional<UpstreamConfig> upstream = ReadSettingsForService();
  if (upstream) {
    std::printf("engine:   %s at %s (budget %s)\n",
                UpstreamEngineTitle(upstream->kind, upstream->model).c_str(),
                UrlForLog(UpstreamUrl(*upstream)).c_str(), SecondsText(upstream->budget).c_str());
  }
  std::printf("line:     %s\n", line.c_str());
  std::fflush(stdout);

  std::optional<UpstreamVerdict> verdict;
  if (upstream) {
    // The try waits as long as a pause would, so a slow engine is judged as
    // a learner would meet it.
    UpstreamConfig tried = *upstream;
    tried.timeout = tried.budget;
    UpstreamOutcome outcome;
    try {
      outcome = TranslateWithUpstream(tried, line);
    } catch (const std::exception& error) {
      outcome.failure = UpstreamFailure::Other;
      outcome.problem = std::string("the try failed: ") + error.what();
    }
    const std::string name(UpstreamKindName(upstream->kind));
    if (outcome.french) {
      std::printf("%-9s %s (%lld ms)\n", (name + ":").c_str(),
                  Cp1252ToUtf8(*outcome.french).c_str(), static_cast<long long>(outcome.took.count()));
    } else {
      std::printf("%-9s none (%s, %lld ms)\n", (name + ":").c_str(), outcome.problem.c_str(),
                  static_cast<long long>(outcome.took.count()));
    }
    verdict = JudgeUpstreamTry(*upstream, outcome);
  }

  ApertiumEngine apertium;
  apertium.lookupTool = ProgramBesideThisOne("vokabino-lexical");
  const std::string apertiumError = StartApertiumEngine(apertium, LoadApertiumModes(), 1);
  if (!apertiumError.empty()) {
    std::printf("apertium: not available (%s)\n", apertiumError.c_str());
  } else {
    const auto started = std::chrono::steady_clock::now();
    const ApertiumOutcome offline = TranslateWithApertium(apertium, line);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);
    std::printf("apertium: %s (%lld ms)\n",
                offline.french ? Cp1252ToUtf8(*offline.french).c_str() : offline.problem.c_str(),
                static_cast<long long>(took.count()));
  }
  StopApertiumEngine(apertium);

  if (!verdict) {
    std::printf("verdict:  no neural engine is in use (none is set, or its settings cannot be "
                "used: see above); Apertium alone answers\n");
    return 1;
  }
  std::printf("verdict:  %s\n", verdict->verdict.c_str());
  return verdict->works ? 0 : 1;
}

int RunService(const CommandLine& line) {
  EnsureStandardStreams();
  signal(SIGPIPE, SIG_IGN);
  // Stop signals are taken by one thread with sigwait; every other thread,
  // started after this, keeps them blocked.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  const auto started = std::chrono::steady_clock::now();
  TranslationService service;
  service.cache.capacity = static_cast<std::size_t>(line.cacheEntries);
  if (!ReadTranslationSteps(line.steps, service.apertium.steps)) {
    Log("--steps: unknown step in \"" + line.steps + "\"");
    return 2;
  }
  const std::optional<UpstreamConfig> upstream = ReadSettingsForService();
  if (upstream) service.upstream = MakeUpstreamGuard(*upstream, Log);

  HttpService http;
  ServiceOptions options;
  options.bind = line.bind;
  options.port = line.port;
  if (const std::string error = BindHttpService(http, options); !error.empty()) {
    Log(error);
    return 1;
  }

  // Installed (and built) beside this program.
  service.apertium.lookupTool = ProgramBesideThisOne("vokabino-lexical");
  const std::string apertiumError =
      StartApertiumEngine(service.apertium, LoadApertiumModes(), kTranslators);
  if (!apertiumError.empty()) {
    if (!service.upstream) {
      Log("cannot start Apertium: " + apertiumError +
          " (install apertium, apertium-eng-cat, apertium-fra-cat, apertium-eng-spa and "
          "apertium-fr-es)");
      return 1;
    }
    Log("Apertium unavailable (" + apertiumError + "); answering from the upstream server only");
  }

  for (const std::string& warning : service.apertium.warnings) Log("warning: " + warning);

  std::atomic<bool> served = false;
  std::thread signalWaiter([&] {
    int received = 0;
    sigwait(&stopSignals, &received);
    if (!served) StopHttpService(http);
  });

  const auto readyMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now() - started)
                           .count();
  std::string how = "no Apertium";
  if (apertiumError.empty()) {
    how = "Apertium warm:";
    for (const auto& route : service.apertium.translators.front()->routes) how += " eng-" + route->name + "-fra";
  }
  if (service.upstream)
    how += ", first " + std::string(UpstreamKindName(upstream->kind)) + " at " +
           UrlForLog(UpstreamUrl(*upstream));
  // Nothing thrown may leave signalWaiter joinable (std::terminate).
  bool ok = false;
  try {
    ok = ServeHttpService(http, AnswererOf(service), options, [&] {
      Log("ready on http://" + AddressForUrl(line.bind, http.port) + "/ (" + how + ", " +
          std::to_string(readyMs) + " ms after start)");
    });
  } catch (const std::exception& error) {
    Log(std::string("serving failed: ") + error.what());
  }
  served = true;
  // The waiter is still in sigwait unless a stop signal ended the serving.
  if (!http.stopping) pthread_kill(signalWaiter.native_handle(), SIGTERM);
  signalWaiter.join();
  StopApertiumEngine(service.apertium);
  if (service.upstream) StopUpstreamGuard(*service.upstream);
  Log(ok ? "stopped" : "stopped: the listening socket failed");
  return ok ? 0 : 1;
}

}  // namespace
}  // namespace vokabino

int main(int argc, char** argv) {
  using namespace vokabino;
  const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (line.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (!line.error.empty()) {
    std::fprintf(stderr, "vokabino-translate: %s\nTry 'vokabino-translate --help'.\n",
                 line.error.c_str());
    return 2;
  }
  if (line.explainLine || !line.explainFile.empty())
    return RunExplain(line, ProgramBesideThisOne("vokabino-lexical"));
  return line.check ? RunCheck() : RunService(line);
}
