// What a neural engine in front of Apertium costs a pause, measured against a
// loopback stub so that only our side counts.
//
// - BM_UpstreamAnswer: AskUpstream (the pause's path: a request thread, the
//   HTTP exchange, the JSON both ways) to a stub that answers at once.
// - BM_UpstreamFallback: the same to a port where nobody listens, skipping
//   turned off: what a pause loses before Apertium answers when the engine is
//   down.
// - BM_UpstreamSkipped: the pause's path while the engine is skipped after
//   repeated failures.
// Each reports median_ms and p99_ms over the iterations.
//   bench_upstream --benchmark_min_time=2
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "server/upstream/upstream_guard.h"

namespace vokabino {
namespace {

using Clock = std::chrono::steady_clock;

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
  return values[at];
}

// Asks through guard once per iteration and reports the times.
void MeasurePauses(benchmark::State& state, UpstreamGuard& guard, bool expectFrench) {
  std::vector<double> milliseconds;
  for (auto _ : state) {
    const auto started = Clock::now();
    const UpstreamAnswer answer = AskUpstream(guard, "Where have you been all night?");
    milliseconds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
    if (answer.french.has_value() != expectFrench) {
      state.SkipWithError(("unexpected answer: " + answer.problem).c_str());
      break;
    }
  }
  state.counters["median_ms"] = Percentile(milliseconds, 0.5);
  state.counters["p99_ms"] = Percentile(milliseconds, 0.99);
  StopUpstreamGuard(guard);
}

void BM_UpstreamAnswer(benchmark::State& state) {
  httplib::Server stub;
  stub.Post("/translate", [](const httplib::Request&, httplib::Response& response) {
    response.set_content(R"({"translatedText":"O\u00f9 as-tu pass\u00e9 la nuit ?"})",
                         "application/json");
  });
  const int port = stub.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { stub.listen_after_bind(); });
  UpstreamConfig config;
  config.url = "http://127.0.0.1:" + std::to_string(port);
  UpstreamGuard guard = MakeUpstreamGuard(config, nullptr);
  MeasurePauses(state, guard, true);
  stub.stop();
  serving.join();
}
BENCHMARK(BM_UpstreamAnswer)->Unit(benchmark::kMillisecond)->UseRealTime();

// A loopback port nobody listens on: bound by the system, then let go.
int FreePort() {
  const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (probe >= 0 && ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  if (probe >= 0) ::close(probe);
  return port;
}

void BM_UpstreamFallback(benchmark::State& state) {
  UpstreamConfig config;
  config.url = "http://127.0.0.1:" + std::to_string(FreePort());
  UpstreamGuard guard = MakeUpstreamGuard(config, nullptr);
  guard.failuresBeforeSkip = 1 << 30;
  MeasurePauses(state, guard, false);
}
BENCHMARK(BM_UpstreamFallback)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UpstreamSkipped(benchmark::State& state) {
  UpstreamConfig config;
  config.url = "http://127.0.0.1:" + std::to_string(FreePort());
  UpstreamGuard guard = MakeUpstreamGuard(config, nullptr);
  guard.failuresBeforeSkip = 1;
  guard.skipFor = std::chrono::hours(1);
  AskUpstream(guard, "Hello.");  // the failure that starts the skip
  StopUpstreamGuard(guard);
  MeasurePauses(state, guard, false);
}
BENCHMARK(BM_UpstreamSkipped)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vokabino

BENCHMARK_MAIN();
