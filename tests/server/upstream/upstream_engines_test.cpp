// The neural engines the service asks first: each kind's request and answer as
// its API documents them, the time budget of a pause, late answers, skipping a
// failing engine, a refused key, and the verdicts of --check. Stub servers on
// loopback stand in for the engines and check what they receive.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "server/upstream/upstream.h"
#include "server/upstream/upstream_check.h"
#include "server/upstream/upstream_guard.h"

namespace vokabino {
namespace {

using namespace std::chrono_literals;

// An engine on loopback answering every kind's path. It keeps what it was
// sent; it can answer a status, wait before answering, or hang until told.
struct StubEngine {
  httplib::Server server;
  std::thread thread;
  int port = 0;
  std::mutex lock;
  std::condition_variable released;
  bool hang = false;
  std::chrono::milliseconds delay{0};
  int status = 200;
  std::string answer;
  std::vector<httplib::Request> received;

  StubEngine() {
    const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
      std::unique_lock<std::mutex> hold(lock);
      received.push_back(request);
      released.wait_for(hold, hang ? 60s : delay, [this] { return !hang && delay == 0ms; });
      response.status = status;
      response.set_content(answer, "application/json");
    };
    for (const char* path : {"/translate", "/v2/translate", "/v1/chat/completions"})
      server.Post(path, handle);
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
  }
  ~StubEngine() {
    {
      std::lock_guard<std::mutex> hold(lock);
      hang = false;
      delay = 0ms;
    }
    released.notify_all();
    server.stop();
    thread.join();
  }
  void Hang(bool on) {
    {
      std::lock_guard<std::mutex> hold(lock);
      hang = on;
    }
    released.notify_all();
  }
  void Delay(std::chrono::milliseconds wait) {
    std::lock_guard<std::mutex> hold(lock);
    delay = wait;
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }
  void Set(int newStatus, std::string body) {
    std::lock_guard<std::mutex> hold(lock);
    status = newStatus;
    answer = std::move(body);
  }
  std::size_t Count() {
    std::lock_guard<std::mutex> hold(lock);
    return received.size();
  }
  httplib::Request Last() {
    std::lock_guard<std::mutex> hold(lock);
    return received.empty() ? httplib::Request() : received.back();
  }
};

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

UpstreamConfig Config(UpstreamKind kind, std::string url, std::string key = "",
                      std::string model = "") {
  UpstreamConfig config;
  config.kind = kind;
  config.url = std::move(url);
  config.key = std::move(key);
  config.model = std::move(model);
  return config;
}

// Polls until holds() or 30 s have passed; the caller's expectation names what.
template <typename F>
bool Eventually(F holds) {
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  while (!holds()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

TEST(UpstreamKinds, RequestsAreWhatEachApiDocuments) {
  struct Case {
    const char* name;
    UpstreamConfig config;
    std::vector<Text> context;
    std::string path;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
  };
  UpstreamConfig deeplVous = Config(UpstreamKind::DeepL, "", "k:fx");
  deeplVous.formality = "more";
  const Case cases[] = {
      {"libretranslate with a key", Config(UpstreamKind::LibreTranslate, "http://h", "k1"), {},
       "/translate", {},
       R"({"q":"caf)" "\xC3\xA9" R"( ?","source":"en","target":"fr","format":"text","api_key":"k1"})"},
      {"deepl", Config(UpstreamKind::DeepL, "", "abc"), {}, "/v2/translate",
       {{"Authorization", "DeepL-Auth-Key abc"}},
       R"({"text":["caf)" "\xC3\xA9" R"( ?"],"source_lang":"EN","target_lang":"FR"})"},
      {"deepl, vous", deeplVous, {}, "/v2/translate", {{"Authorization", "DeepL-Auth-Key k:fx"}},
       R"({"text":["caf)" "\xC3\xA9" R"( ?"],"source_lang":"EN","target_lang":"FR","formality":"more"})"},
      {"openai with a key and context",
       Config(UpstreamKind::OpenAI, "http://h/v1", "sk-1", "llama3.2"), {"Tom?", "Yes."},
       "/chat/completions", {{"Authorization", "Bearer sk-1"}}, ""},
      {"openai, no key", Config(UpstreamKind::OpenAI, "http://h/v1", "", "m"), {},
       "/chat/completions", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const UpstreamRequest request = BuildUpstreamRequest(c.config, "caf\xE9 ?", c.context);
    EXPECT_EQ(request.path, c.path);
    EXPECT_EQ(request.headers, c.headers);
    if (!c.body.empty()) {
      EXPECT_EQ(request.body, c.body);
      continue;
    }
    // A chat: the model, temperature 0, the instruction, the context in order,
    // the line last.
    const nlohmann::json body = nlohmann::json::parse(request.body);
    EXPECT_EQ(body["model"], c.config.model);
    EXPECT_EQ(body["temperature"], 0);
    const nlohmann::json& messages = body["messages"];
    ASSERT_EQ(messages.size(), c.context.size() + 2);
    EXPECT_EQ(messages[0]["role"], "system");
    EXPECT_NE(messages[0]["content"].get<std::string>().find("French"), std::string::npos);
    for (std::size_t i = 0; i < c.context.size(); ++i) EXPECT_EQ(messages[i + 1]["content"], c.context[i]);
    EXPECT_EQ(messages.back()["role"], "user");
    EXPECT_EQ(messages.back()["content"], "caf\xC3\xA9 ?");
  }
}

TEST(UpstreamKinds, FrenchIsTakenWhereEachApiPutsIt) {
  using K = UpstreamKind;
  const std::tuple<K, std::string, std::optional<std::string>> cases[] = {
      {K::LibreTranslate, R"({"translatedText":"Bonjour"})", "Bonjour"},
      {K::LibreTranslate, R"({"translations":[{"text":"Bonjour"}]})", std::nullopt},
      {K::DeepL, R"({"translations":[{"detected_source_language":"EN","text":"O\u00f9 ?"}]})",
       "O\xC3\xB9 ?"},
      {K::DeepL, R"({"translations":[]})", std::nullopt},
      {K::DeepL, R"({"translations":[{"text":5}]})", std::nullopt},
      {K::OpenAI, R"({"choices":[{"message":{"role":"assistant","content":"  Salut.\n"}}]})",
       "Salut."},
      {K::OpenAI,
       R"({"choices":[{"message":{"content":"<think>tu or vous?\nvous</think>\n\"Entrez.\""}}]})",
       "Entrez."},
      {K::OpenAI, R"({"choices":[{"message":{"content":"\u00ab Viens ici \u00bb"}}]})",
       "Viens ici"},
      {K::OpenAI, R"({"choices":[{"message":{"content":"Il a dit \"non\" hier."}}]})",
       "Il a dit \"non\" hier."},
      {K::OpenAI, R"({"choices":[{"message":{"content":"<think>never closed"}}]})", ""},
      {K::OpenAI, R"({"choices":[{"text":"legacy"}]})", std::nullopt},
      {K::OpenAI, R"({"error":{"message":"model not found"}})", std::nullopt},
      {K::DeepL, "not json", std::nullopt},
  };
  for (const auto& [kind, answer, french] : cases)
    EXPECT_EQ(UpstreamFrenchOfAnswer(kind, answer), french) << answer;
}

TEST(UpstreamKinds, DeepLEndpointsAndKeysInClear) {
  EXPECT_EQ(UpstreamUrl(Config(UpstreamKind::DeepL, "", "0f3c-9a:fx")), "https://api-free.deepl.com");
  EXPECT_EQ(UpstreamUrl(Config(UpstreamKind::DeepL, "", "0f3c-9a")), "https://api.deepl.com");
  EXPECT_EQ(UpstreamUrl(Config(UpstreamKind::DeepL, "http://127.0.0.1:9", "x:fx")), "http://127.0.0.1:9");
  const std::pair<const char*, bool> cases[] = {
      {"http://192.168.1.20:5000", true}, {"http://mt.example.test/", true},
      {"mt.example.test:5000", true},     {"https://192.168.1.20", false},
      {"http://127.0.0.1:5000", false},   {"http://localhost:11434/v1", false},
      {"http://[::1]:5000", false},       {"HTTP://LOCALHOST", false},
  };
  for (const auto& [url, clear] : cases) EXPECT_EQ(KeyTravelsInClear(url), clear) << url;
}

TEST(UpstreamStubs, EachKindAnswersItsFrench) {
  StubEngine stub;
  struct Case {
    UpstreamConfig config;
    std::string answer;
    std::string path;
    std::string authorization;
  };
  const Case cases[] = {
      {Config(UpstreamKind::LibreTranslate, stub.Url()), R"({"translatedText":"Bonsoir."})",
       "/translate", ""},
      {Config(UpstreamKind::DeepL, stub.Url(), "key-1:fx"),
       R"({"translations":[{"detected_source_language":"EN","text":"Bonsoir."}]})",
       "/v2/translate", "DeepL-Auth-Key key-1:fx"},
      {Config(UpstreamKind::OpenAI, stub.Url() + "/v1", "sk-2", "llama3.2"),
       R"({"id":"c1","choices":[{"index":0,"message":{"role":"assistant","content":"Bonsoir."}}]})",
       "/v1/chat/completions", "Bearer sk-2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UpstreamKindName(c.config.kind));
    stub.Set(200, c.answer);
    const UpstreamOutcome outcome = TranslateWithUpstream(c.config, "Good evening.");
    EXPECT_EQ(outcome.french, std::optional<Text>("Bonsoir.")) << outcome.problem;
    const httplib::Request seen = stub.Last();
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.path, c.path);
    EXPECT_EQ(seen.get_header_value("Authorization"), c.authorization);
    EXPECT_EQ(seen.get_header_value("Content-Type"), "application/json");
    EXPECT_NE(seen.body.find("Good evening."), std::string::npos) << seen.body;
  }
}

TEST(UpstreamStubs, FailuresAreToldApartAndNeverShowTheKey) {
  StubEngine stub;
  const UpstreamConfig deepl = Config(UpstreamKind::DeepL, stub.Url(), "SECRET-KEY:fx");
  const std::tuple<int, std::string, UpstreamFailure> cases[] = {
      {403, R"({"message":"Wrong auth"})", UpstreamFailure::Refused},
      {401, "", UpstreamFailure::Refused},
      {429, "", UpstreamFailure::Throttled},
      {503, "", UpstreamFailure::ServerError},
      {404, "", UpstreamFailure::NotFound},
      {400, "", UpstreamFailure::Other},
      {200, R"({"translatedText":"wrong kind"})", UpstreamFailure::BadAnswer},
      {200, R"({"translations":[{"text":"  "}]})", UpstreamFailure::BadAnswer},
  };
  for (const auto& [status, body, failure] : cases) {
    stub.Set(status, body);
    const UpstreamOutcome outcome = TranslateWithUpstream(deepl, "Hello.");
    EXPECT_FALSE(outcome.french.has_value()) << status;
    EXPECT_EQ(outcome.failure, failure) << status << " " << body;
    EXPECT_EQ(outcome.problem.find("SECRET"), std::string::npos) << outcome.problem;
  }
  const int freePort = FreePort();
  ASSERT_GT(freePort, 0);
  const UpstreamOutcome gone =
      TranslateWithUpstream(Config(UpstreamKind::LibreTranslate, "http://127.0.0.1:" + std::to_string(freePort)), "Hi.");
  EXPECT_EQ(gone.failure, UpstreamFailure::Unreachable) << gone.problem;
}

// An https engine whose certificate no authority of the system's store signed
// (made here for 127.0.0.1): the connection is refused before the key or the
// line is sent.
TEST(UpstreamStubs, AnHttpsEngineMustProveWhoItIs) {
  char folder[] = "/tmp/vokabino-tls-XXXXXX";
  ASSERT_NE(::mkdtemp(folder), nullptr);
  const std::string cert = std::string(folder) + "/cert.pem";
  const std::string key = std::string(folder) + "/key.pem";
  const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                           "-addext subjectAltName=IP:127.0.0.1 -keyout " +
                           key + " -out " + cert + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(make.c_str()), 0) << make;
  httplib::SSLServer server(cert.c_str(), key.c_str());
  ASSERT_TRUE(server.is_valid());
  std::atomic<int> requests = 0;
  server.Post("/translate", [&](const httplib::Request&, httplib::Response& response) {
    ++requests;
    response.set_content(R"({"translatedText":"Salut."})", "application/json");
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { server.listen_after_bind(); });
  const UpstreamOutcome outcome = TranslateWithUpstream(
      Config(UpstreamKind::LibreTranslate, "https://127.0.0.1:" + std::to_string(port), "SECRET"), "Hi.");
  EXPECT_FALSE(outcome.french.has_value());
  EXPECT_EQ(outcome.failure, UpstreamFailure::Unreachable);
  EXPECT_NE(outcome.problem.find("certificate could not be verified"), std::string::npos)
      << outcome.problem;
  EXPECT_EQ(requests, 0);
  server.stop();
  serving.join();
  std::filesystem::remove_all(folder);
}

TEST(UpstreamGuard, APauseWaitsOnlyItsBudgetAndTheLateFrenchComesBack) {
  StubEngine stub;
  stub.Set(200, R"({"translatedText":"Trop tard."})");
  stub.Delay(1500ms);
  UpstreamConfig config = Config(UpstreamKind::LibreTranslate, stub.Url());
  config.budget = 200ms;
  UpstreamGuard guard = MakeUpstreamGuard(config, nullptr);
  const UpstreamAnswer first = AskUpstream(guard, "Too late.");
  EXPECT_FALSE(first.french.has_value());
  EXPECT_EQ(first.problem, "libretranslate: no answer within 200 ms");
  std::vector<std::pair<Text, Text>> late;
  EXPECT_TRUE(Eventually([&] {
    for (auto& pair : TakeLateAnswers(guard)) late.push_back(pair);
    return !late.empty();
  })) << "the late French handed back";
  EXPECT_EQ(late, (std::vector<std::pair<Text, Text>>{{"Too late.", "Trop tard."}}));
  EXPECT_TRUE(TakeLateAnswers(guard).empty());  // handed out once

  // A hanging engine: the pause still ends at its budget, long before the
  // request's own time-out.
  stub.Delay(0ms);
  stub.Hang(true);
  config.timeout = 20s;
  UpstreamGuard patient = MakeUpstreamGuard(config, nullptr);
  const auto asked = std::chrono::steady_clock::now();
  EXPECT_FALSE(AskUpstream(patient, "Anyone?").french.has_value());
  EXPECT_LT(std::chrono::steady_clock::now() - asked, 15s) << "the pause waited for the time-out";
  stub.Hang(false);
  StopUpstreamGuard(patient);
  StopUpstreamGuard(guard);
}

TEST(UpstreamGuard, ThreeOutagesSkipTheEngineForAWhileAndARefusedKeyIsSaidOnce) {
  StubEngine stub;
  stub.Set(503, "");
  std::mutex logLock;
  std::vector<std::string> log;
  UpstreamGuard guard = MakeUpstreamGuard(Config(UpstreamKind::DeepL, stub.Url(), "SECRET-KEY"),
                                          [&](const std::string& line) {
                                            std::lock_guard<std::mutex> hold(logLock);
                                            log.push_back(line);
                                          });
  guard.skipFor = 500ms;
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(AskUpstream(guard, "Hi.").french.has_value());
  EXPECT_EQ(stub.Count(), 3u);
  const UpstreamAnswer skipped = AskUpstream(guard, "Hi.");
  EXPECT_NE(skipped.problem.find("skipped"), std::string::npos) << skipped.problem;
  EXPECT_EQ(stub.Count(), 3u) << "a skipped engine was asked";
  // Once the skip has run out it is tried again, and a success ends the run.
  stub.Set(200, R"({"translations":[{"text":"Salut."}]})");
  EXPECT_TRUE(Eventually([&] { return AskUpstream(guard, "Hi.").french.has_value(); }))
      << "the engine asked again after its skip";
  EXPECT_EQ(stub.Count(), 4u);

  // A refused key is an error of the settings, not an outage: said once,
  // never skipped for.
  stub.Set(403, R"({"message":"Wrong auth"})");
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(AskUpstream(guard, "Hello.").french.has_value());
  EXPECT_EQ(stub.Count(), 9u);
  StopUpstreamGuard(guard);
  std::lock_guard<std::mutex> hold(logLock);
  ASSERT_EQ(log.size(), 2u) << (log.empty() ? "" : log.back());
  EXPECT_EQ(log[0].rfind("DeepL failed 3 times in a row", 0), 0u) << log[0];
  EXPECT_EQ(log[1].rfind("DeepL refused the key", 0), 0u) << log[1];
  for (const std::string& line : log) EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
}

TEST(UpstreamCheck, VerdictsSayWhatToDo) {
  StubEngine stub;
  UpstreamConfig deepl = Config(UpstreamKind::DeepL, stub.Url(), "k");
  deepl.budget = 2500ms;
  UpstreamConfig ollama = Config(UpstreamKind::OpenAI, stub.Url() + "/v1", "", "llama3.2");
  struct Case {
    const char* name;
    UpstreamConfig config;
    UpstreamOutcome outcome;
    bool works;
    std::string verdict;
  };
  UpstreamOutcome answered;
  answered.french = "Bonsoir.";
  answered.took = 240ms;
  UpstreamOutcome slow = answered;
  slow.took = 3100ms;
  UpstreamOutcome timedOut;
  timedOut.failure = UpstreamFailure::TimedOut;
  UpstreamOutcome refused;
  refused.failure = UpstreamFailure::Refused;
  refused.status = 403;
  UpstreamOutcome missing;
  missing.failure = UpstreamFailure::NotFound;
  missing.status = 404;
  const Case cases[] = {
      {"answered", deepl, answered, true, "DeepL answered in 240 ms"},
      {"too slow", deepl, slow, false, "no answer within 2.5 s: DeepL took 3.1 s"},
      {"hanging", deepl, timedOut, false, "no answer within 2.5 s"},
      {"refused", deepl, refused, false, "the key was refused"},
      {"no model", ollama, missing, false,
       "the model llama3.2 is not available at " + stub.Url()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const UpstreamVerdict verdict = JudgeUpstreamTry(c.config, c.outcome);
    EXPECT_EQ(verdict.works, c.works);
    EXPECT_EQ(verdict.verdict.rfind(c.verdict, 0), 0u) << verdict.verdict;
  }
  // The same through a stub that hangs, tried as --check tries: its budget as
  // the time-out.
  stub.Hang(true);
  deepl.budget = 300ms;
  UpstreamConfig tried = deepl;
  tried.timeout = tried.budget;
  const UpstreamVerdict hanging = JudgeUpstreamTry(deepl, TranslateWithUpstream(tried, "Hi."));
  EXPECT_FALSE(hanging.works);
  EXPECT_EQ(hanging.verdict.rfind("no answer within 0.3 s", 0), 0u) << hanging.verdict;
}

}  // namespace
}  // namespace vokabino
