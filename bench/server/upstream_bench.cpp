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
// - BM_HttpsPause*: the processor time (this process's, all threads) a pause
//   costs against an https engine on loopback, served by a child process with
//   a certificate made at run time (openssl CLI), so the server's own work is
//   not counted. KeptClient is the service's path: the first pause of a fresh
//   engine (TLS context and CA store loaded, connection and handshake) and the
//   repeated ones (the kept connection). OurClientPerPause makes a new client
//   of ours for every pause; HttplibClientPerPause is the former way, a new
//   thread and a new cpp-httplib client per pause with the CA bundle read
//   again. Each reports cpu_ms (median per pause) and wall_ms.
//   bench_upstream --benchmark_min_time=2
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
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
  MeasurePauses(state, guard, false);
}
BENCHMARK(BM_UpstreamSkipped)->Unit(benchmark::kMillisecond)->UseRealTime();

// This process's processor time, all its threads, in milliseconds.
double ProcessCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The https engine: a certificate for 127.0.0.1 made here, a child process
// serving LibreTranslate's route with it, and a CA file holding the system's
// bundle and that certificate (what the former client read at every pause).
struct HttpsEngine {
  std::string folder;
  std::string cert, key, bundle;
  pid_t server = -1;
  int port = 0;
  std::string problem;

  HttpsEngine() {
    char pattern[] = "/tmp/vokabino-bench-tls-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
      problem = "mkdtemp failed";
      return;
    }
    folder = pattern;
    cert = folder + "/cert.pem";
    key = folder + "/key.pem";
    bundle = folder + "/bundle.pem";
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                             "-addext subjectAltName=IP:127.0.0.1 -keyout " + key + " -out " + cert +
                             " >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) {
      problem = "the openssl command could not make a certificate";
      return;
    }
    {
      std::ifstream system("/etc/ssl/certs/ca-certificates.crt", std::ios::binary);
      std::ifstream ours(cert, std::ios::binary);
      std::ofstream out(bundle, std::ios::binary);
      out << system.rdbuf() << ours.rdbuf();
    }
    int ports[2];
    if (::pipe(ports) != 0) {
      problem = "pipe failed";
      return;
    }
    server = ::fork();
    if (server == 0) {
      ::dup2(ports[1], STDOUT_FILENO);
      ::close(ports[0]);
      ::execl("/proc/self/exe", "bench_upstream", "--serve-https", cert.c_str(), key.c_str(),
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(ports[1]);
    char text[16] = {};
    const ssize_t got = ::read(ports[0], text, sizeof text - 1);
    ::close(ports[0]);
    port = got > 0 ? std::atoi(text) : 0;
    if (port <= 0) problem = "the https server did not start";
  }
  ~HttpsEngine() {
    if (server > 0) {
      ::kill(server, SIGTERM);
      ::waitpid(server, nullptr, 0);
    }
    if (!folder.empty()) std::filesystem::remove_all(folder);
  }
  std::string Url() const { return "https://127.0.0.1:" + std::to_string(port); }
};

const char* const kLine = "Where have you been all night?";

UpstreamConfig HttpsConfig(const HttpsEngine& engine) {
  UpstreamConfig config;
  config.url = engine.Url();
  config.caFile = engine.cert;
  return config;
}

void ReportCpu(benchmark::State& state, const std::string& name, const std::vector<double>& cpu,
               const std::vector<double>& wall) {
  state.counters["cpu_ms" + name] = Percentile(cpu, 0.5);
  state.counters["wall_ms" + name] = Percentile(wall, 0.5);
}

void BM_HttpsPauseKeptClient(benchmark::State& state) {
  HttpsEngine engine;
  if (!engine.problem.empty()) {
    state.SkipWithError(engine.problem.c_str());
    return;
  }
  std::vector<double> firstCpu, firstWall, repeatedCpu, repeatedWall;
  for (auto _ : state) {
    UpstreamGuard guard = MakeUpstreamGuard(HttpsConfig(engine), nullptr);
    for (int pause = 0; pause < 10; ++pause) {
      const double cpu = ProcessCpuMs();
      const auto started = Clock::now();
      const UpstreamAnswer answer = AskUpstream(guard, kLine);
      (pause == 0 ? firstCpu : repeatedCpu).push_back(ProcessCpuMs() - cpu);
      (pause == 0 ? firstWall : repeatedWall)
          .push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
      if (!answer.french) {
        state.SkipWithError(("no French: " + answer.problem).c_str());
        StopUpstreamGuard(guard);
        return;
      }
    }
    StopUpstreamGuard(guard);
  }
  ReportCpu(state, "_first", firstCpu, firstWall);
  ReportCpu(state, "_repeated", repeatedCpu, repeatedWall);
}
BENCHMARK(BM_HttpsPauseKeptClient)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);

void BM_HttpsPauseOurClientPerPause(benchmark::State& state) {
  HttpsEngine engine;
  if (!engine.problem.empty()) {
    state.SkipWithError(engine.problem.c_str());
    return;
  }
  const UpstreamConfig config = HttpsConfig(engine);
  std::vector<double> cpu, wall;
  for (auto _ : state) {
    const double before = ProcessCpuMs();
    const auto started = Clock::now();
    std::optional<Text> french;
    std::thread([&] { french = TranslateWithUpstream(config, kLine).french; }).join();
    cpu.push_back(ProcessCpuMs() - before);
    wall.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
    if (!french) {
      state.SkipWithError("no French");
      return;
    }
  }
  ReportCpu(state, "", cpu, wall);
}
BENCHMARK(BM_HttpsPauseOurClientPerPause)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);

// The former request, as it was: a thread and a cpp-httplib client per pause,
// the CA bundle given by path and read by that client.
void BM_HttpsPauseHttplibClientPerPause(benchmark::State& state) {
  HttpsEngine engine;
  if (!engine.problem.empty()) {
    state.SkipWithError(engine.problem.c_str());
    return;
  }
  const std::string origin = engine.Url();
  const std::string body = R"({"q":"Where have you been all night?","source":"en","target":"fr","format":"text"})";
  std::vector<double> cpu, wall;
  for (auto _ : state) {
    const double before = ProcessCpuMs();
    const auto started = Clock::now();
    int status = 0;
    std::thread([&] {
      httplib::Client client(origin);
      client.set_ca_cert_path(engine.bundle.c_str());
      client.enable_server_certificate_verification(true);
      client.set_connection_timeout(10, 0);
      client.set_read_timeout(10, 0);
      client.set_write_timeout(10, 0);
      const httplib::Result result = client.Post("/translate", body, "application/json");
      status = result ? result->status : 0;
    }).join();
    cpu.push_back(ProcessCpuMs() - before);
    wall.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
    if (status != 200) {
      state.SkipWithError("no answer");
      return;
    }
  }
  ReportCpu(state, "", cpu, wall);
}
BENCHMARK(BM_HttpsPauseHttplibClientPerPause)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);

// The child's part: serve LibreTranslate's route over https until killed,
// after writing the port on standard output.
int ServeHttps(const char* cert, const char* key) {
  httplib::SSLServer server(cert, key);
  if (!server.is_valid()) return 1;
  server.Post("/translate", [](const httplib::Request&, httplib::Response& response) {
    response.set_content(R"({"translatedText":"O\u00f9 as-tu pass\u00e9 la nuit ?"})", "application/json");
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::printf("%d\n", port);
  std::fflush(stdout);
  server.listen_after_bind();
  return 0;
}

}  // namespace
}  // namespace vokabino

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--serve-https") == 0)
    return vokabino::ServeHttps(argv[2], argv[3]);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
