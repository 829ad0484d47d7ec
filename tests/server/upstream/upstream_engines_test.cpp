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

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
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
    std::string body;  // JSON, compared as parsed JSON; empty for a chat
  };
  UpstreamConfig deeplVous = Config(UpstreamKind::DeepL, "", "k:fx");
  deeplVous.formality = "more";
  const Case cases[] = {
      {"libretranslate with a key", Config(UpstreamKind::LibreTranslate, "http://h", "k1"), {},
       "/translate", {},
       R"({"q":"caf\u00e9 ?","source":"en","target":"fr","format":"text","api_key":"k1"})"},
      {"deepl", Config(UpstreamKind::DeepL, "", "abc"), {}, "/v2/translate",
       {{"Authorization", "DeepL-Auth-Key abc"}},
       R"({"text":["caf\u00e9 ?"],"source_lang":"EN","target_lang":"FR"})"},
      {"deepl, vous, with context", deeplVous, {"Tom?", "Yes."}, "/v2/translate",
       {{"Authorization", "DeepL-Auth-Key k:fx"}},
       R"({"text":["caf\u00e9 ?"],"source_lang":"EN","target_lang":"FR","context":"Tom?\nYes.",
           "formality":"more"})"},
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
    const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
    ASSERT_TRUE(body.is_object()) << request.body;
    if (!c.body.empty()) {
      EXPECT_EQ(body, nlohmann::json::parse(c.body)) << request.body;
      continue;
    }
    // A chat: the model, temperature 0, a bound on the answer, the
    // instruction, then one user turn holding the context in order and the
    // line last, so that the turns alternate.
    EXPECT_EQ(body["model"], c.config.model);
    EXPECT_EQ(body["temperature"], 0);
    EXPECT_TRUE(body["max_tokens"].is_number_integer() && body["max_tokens"] > 0) << request.body;
    const nlohmann::json& messages = body["messages"];
    ASSERT_EQ(messages.size(), 2u) << request.body;
    EXPECT_EQ(messages[0]["role"], "system");
    EXPECT_NE(messages[0]["content"].get<std::string>().find("French"), std::string::npos);
    EXPECT_EQ(messages[1]["role"], "user");
    const std::string asked = messages[1]["content"];
    EXPECT_TRUE(asked.ends_with("caf\xC3\xA9 ?")) << asked;
    std::size_t at = 0;
    for (const Text& earlier : c.context) {
      at = asked.find(earlier, at);
      EXPECT_NE(at, std::string::npos) << earlier << " in " << asked;
    }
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

TEST(UpstreamKinds, AddressesAsUsersWriteThem) {
  EXPECT_EQ(UpstreamUrl(Config(UpstreamKind::DeepL, "", "0f3c-9a:fx")), "https://api-free.deepl.com");
  EXPECT_EQ(UpstreamUrl(Config(UpstreamKind::DeepL, "", "0f3c-9a")), "https://api.deepl.com");
  EXPECT_EQ(UpstreamUrl(Config(UpstreamKind::DeepL, "http://127.0.0.1:9", "x:fx")), "http://127.0.0.1:9");
  // An OpenAI-compatible server's address as its users paste it.
  const std::pair<const char*, const char*> chats[] = {
      {"http://localhost:11434", "http://localhost:11434/v1"},
      {"http://localhost:11434/", "http://localhost:11434/v1"},
      {"http://127.0.0.1:8080/v1/", "http://127.0.0.1:8080/v1"},
      {"http://127.0.0.1:8080/v1/chat/completions", "http://127.0.0.1:8080/v1"},
      {"https://llm.example.org/openai/v1/Chat/Completions/", "https://llm.example.org/openai/v1"},
      {"https://llm.example.org/api", "https://llm.example.org/api"},
  };
  for (const auto& [written, used] : chats)
    EXPECT_EQ(UpstreamUrl(Config(UpstreamKind::OpenAI, written, "", "m")), used) << written;
  // Loopback by the parsed address, never by a prefix of the name.
  const std::pair<const char*, bool> clear[] = {
      {"http://192.168.1.20:5000", true}, {"http://mt.example.test/", true},
      {"mt.example.test:5000", true},     {"https://192.168.1.20", false},
      {"http://127.0.0.1:5000", false},   {"http://localhost:11434/v1", false},
      {"http://[::1]:5000", false},       {"HTTP://LOCALHOST", false},
      {"http://127.0.0.1.example.org/", true}, {"http://127.9.8.7", false},
      {"http://[::ffff:127.0.0.1]:80", false}, {"http://localhost.example.org", true},
      {"http://user:pw@127.0.0.1.evil.test", true},
  };
  for (const auto& [url, inClear] : clear) EXPECT_EQ(KeyTravelsInClear(url), inClear) << url;
  // What a log may show of a URL: no user name, password, query or fragment.
  const std::pair<const char*, const char*> logged[] = {
      {"https://ann:s3cret@mt.example.org:8443/api/?key=SECRET#top", "https://mt.example.org:8443/api"},
      {"http://LOCALHOST:5000/", "http://localhost:5000"},
      {"http://[::1]:5000/mt?api_key=SECRET", "http://[::1]:5000/mt"},
      {"htps://ann:SECRET@h", "(a URL that cannot be used)"},
  };
  for (const auto& [url, shown] : logged) EXPECT_EQ(UrlForLog(url), shown) << url;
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
      {404, "", UpstreamFailure::NoRoute},
      {456, R"({"message":"Quota Exceeded"})", UpstreamFailure::QuotaUsed},
      {403, R"({"message":"Wrong endpoint. Use https://api-free.deepl.com"})",
       UpstreamFailure::WrongEndpoint},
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

// An https engine with a certificate made here for localhost and 127.0.0.1,
// which no authority of the system's store signed: refused before the key or
// the line is sent, unless ca_file or SSL_CERT_FILE names its certificate;
// the host name is compared without regard to case. One kept client loads
// its TLS context once and keeps its connection.
TEST(UpstreamStubs, AnHttpsEngineMustProveWhoItIs) {
  char folder[] = "/tmp/vokabino-tls-XXXXXX";
  ASSERT_NE(::mkdtemp(folder), nullptr);
  const std::string cert = std::string(folder) + "/cert.pem";
  const std::string key = std::string(folder) + "/key.pem";
  const std::string notPem = std::string(folder) + "/not.pem";
  const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost "
                           "-addext subjectAltName=DNS:localhost,IP:127.0.0.1 -keyout " +
                           key + " -out " + cert + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(make.c_str()), 0) << make;
  std::ofstream(notPem) << "not a certificate\n";
  httplib::SSLServer server(cert.c_str(), key.c_str());
  ASSERT_TRUE(server.is_valid());
  std::atomic<int> requests = 0;
  server.Post("/translate", [&](const httplib::Request&, httplib::Response& response) {
    ++requests;
    response.set_content(R"({"translatedText":"Salut."})", "application/json");
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { server.listen_after_bind(); });
  const std::string address = "https://127.0.0.1:" + std::to_string(port);
  struct Case {
    const char* name;
    std::string url;
    std::string caFile;
    bool certFileVariable;  // SSL_CERT_FILE names the certificate
    const char* problem;    // nullptr: the French comes
  };
  const Case cases[] = {
      {"no authority for it", address, "", false, "certificate could not be verified"},
      {"ca_file", address, cert, false, nullptr},
      {"ca_file, the name in capitals", "https://LocalHost:" + std::to_string(port), cert, false,
       nullptr},
      {"SSL_CERT_FILE", address, "", true, nullptr},
      {"a ca_file that holds no certificate", address, notPem, false, "holds no certificate"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = requests;
    if (c.certFileVariable) ::setenv("SSL_CERT_FILE", cert.c_str(), 1);
    UpstreamConfig config = Config(UpstreamKind::LibreTranslate, c.url, "SECRET");
    config.caFile = c.caFile;
    const UpstreamOutcome outcome = TranslateWithUpstream(config, "Hi.");
    if (c.certFileVariable) ::unsetenv("SSL_CERT_FILE");
    if (c.problem == nullptr) {
      EXPECT_EQ(outcome.french, std::optional<Text>("Salut.")) << outcome.problem;
      EXPECT_EQ(requests, before + 1);
    } else {
      EXPECT_EQ(outcome.failure, UpstreamFailure::Unreachable);
      EXPECT_NE(outcome.problem.find(c.problem), std::string::npos) << outcome.problem;
      EXPECT_EQ(requests, before) << "the line was sent before the server proved who it is";
    }
    EXPECT_EQ(outcome.problem.find("SECRET"), std::string::npos) << outcome.problem;
  }

  UpstreamConfig kept = Config(UpstreamKind::LibreTranslate, address);
  kept.caFile = cert;
  const std::shared_ptr<UpstreamClient> client = MakeUpstreamClientFor(kept);
  ASSERT_NE(client, nullptr);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(TranslateWithUpstream(client.get(), kept, "Hi.").french, std::optional<Text>("Salut."));
  EXPECT_EQ(UpstreamTlsContextsLoaded(*client), 1u);
  EXPECT_EQ(UpstreamConnectionsOpened(*client), 1u) << "the connection was not kept";
  StopUpstreamClient(*client);
  server.stop();
  serving.join();
  std::filesystem::remove_all(folder);
}

// How long one ask took.
template <typename F>
std::chrono::steady_clock::duration Timed(F ask) {
  const auto started = std::chrono::steady_clock::now();
  ask();
  return std::chrono::steady_clock::now() - started;
}

TEST(UpstreamGuard, APauseWaitsOnlyItsBudgetAndTheLateFrenchComesBack) {
  StubEngine stub;
  stub.Set(200, R"({"translatedText":"Trop tard."})");
  stub.Delay(1500ms);
  UpstreamConfig config = Config(UpstreamKind::LibreTranslate, stub.Url());
  config.budget = 200ms;
  UpstreamGuard guard = MakeUpstreamGuard(config, nullptr);
  UpstreamAnswer first;
  EXPECT_LT(Timed([&] { first = AskUpstream(guard, "Too late."); }), 3s)
      << "the first pause waited past its budget of 200 ms";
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
  UpstreamAnswer hung;
  EXPECT_LT(Timed([&] { hung = AskUpstream(patient, "Anyone?"); }), 3s)
      << "the pause waited for the time-out";
  EXPECT_FALSE(hung.french.has_value());
  stub.Hang(false);
  StopUpstreamGuard(patient);
  StopUpstreamGuard(guard);
}

// A log that tests read while request threads write it.
struct LogLines {
  std::mutex lock;
  std::vector<std::string> lines;
  std::function<void(const std::string&)> Sink() {
    return [this](const std::string& line) {
      std::lock_guard<std::mutex> hold(lock);
      lines.push_back(line);
    };
  }
  std::vector<std::string> Copy() {
    std::lock_guard<std::mutex> hold(lock);
    return lines;
  }
};

TEST(UpstreamGuard, ThreeOutagesSkipTheEngineForAWhileAndARefusedKeyIsSaidOnce) {
  StubEngine stub;
  stub.Set(503, "");
  LogLines log;
  // A skip far longer than the test: the fourth pause must find it running.
  UpstreamGuard guard =
      MakeUpstreamGuard(Config(UpstreamKind::DeepL, stub.Url(), "SECRET-KEY"), log.Sink());
  guard.skipFor = std::chrono::hours(1);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(AskUpstream(guard, "Hi.").french.has_value());
  EXPECT_EQ(stub.Count(), 3u);
  const UpstreamAnswer skipped = AskUpstream(guard, "Hi.");
  EXPECT_NE(skipped.problem.find("skipped"), std::string::npos) << skipped.problem;
  EXPECT_EQ(stub.Count(), 3u) << "a skipped engine was asked";
  StopUpstreamGuard(guard);

  // A short skip: once it has run out the engine is asked again (waited for,
  // not slept for), and the pauses during it never reached the engine.
  UpstreamGuard brief =
      MakeUpstreamGuard(Config(UpstreamKind::DeepL, stub.Url(), "SECRET-KEY"), log.Sink());
  brief.skipFor = 300ms;
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(AskUpstream(brief, "Hi.").french.has_value());
  stub.Set(200, R"({"translations":[{"text":"Salut."}]})");
  EXPECT_TRUE(Eventually([&] { return AskUpstream(brief, "Hi.").french.has_value(); }))
      << "the engine asked again once its skip had run out";
  EXPECT_EQ(stub.Count(), 7u);

  // A refused key is an error of the settings, not an outage: said once,
  // never skipped for.
  stub.Set(403, R"({"message":"Wrong auth"})");
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(AskUpstream(brief, "Hello.").french.has_value());
  EXPECT_EQ(stub.Count(), 12u);
  StopUpstreamGuard(brief);
  const std::vector<std::string> lines = log.Copy();
  ASSERT_EQ(lines.size(), 3u) << (lines.empty() ? "" : lines.back());
  EXPECT_EQ(lines[0].rfind("DeepL failed 3 times in a row", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1].rfind("DeepL failed 3 times in a row", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2].rfind("DeepL refused the key", 0), 0u) << lines[2];
  for (const std::string& line : lines) EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
}

// DeepL's quota used up (456): one line in its own words, the engine skipped
// for an hour. A key sent to DeepL's other address (403 "Wrong endpoint"):
// told apart from a refused key, with the address to use, said once.
TEST(UpstreamGuard, DeepLsQuotaAndItsOtherAddressAreSaidInTheirOwnWords) {
  StubEngine stub;
  stub.Set(456, R"({"message":"Quota Exceeded"})");
  LogLines log;
  UpstreamGuard guard = MakeUpstreamGuard(Config(UpstreamKind::DeepL, stub.Url(), "SECRET:fx"), log.Sink());
  EXPECT_FALSE(AskUpstream(guard, "Hi.").french.has_value());
  const UpstreamAnswer skipped = AskUpstream(guard, "Hi.");
  EXPECT_NE(skipped.problem.find("skipped for another 3600 s while DeepL's quota for this key is used up"),
            std::string::npos)
      << skipped.problem;
  EXPECT_EQ(stub.Count(), 1u) << "asked again while the quota was used up";
  StopUpstreamGuard(guard);

  stub.Set(403, R"({"message":"Wrong endpoint. Use https://api-free.deepl.com"})");
  UpstreamGuard wrong = MakeUpstreamGuard(Config(UpstreamKind::DeepL, stub.Url(), "SECRET:fx"), log.Sink());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(AskUpstream(wrong, "Hi.").french.has_value());
  EXPECT_EQ(stub.Count(), 4u) << "a settings fault is not an outage: never skipped for";
  StopUpstreamGuard(wrong);

  const std::vector<std::string> lines = log.Copy();
  ASSERT_EQ(lines.size(), 2u) << (lines.empty() ? "" : lines.back());
  const std::string quota = "DeepL's quota for this key is used up; Apertium answers until ";
  EXPECT_EQ(lines[0].rfind(quota, 0), 0u) << lines[0];
  const std::string until = lines[0].substr(std::min(quota.size(), lines[0].size()));
  EXPECT_TRUE(until.size() == 5 && std::isdigit(static_cast<unsigned char>(until[0])) &&
              std::isdigit(static_cast<unsigned char>(until[1])) && until[2] == ':' &&
              std::isdigit(static_cast<unsigned char>(until[3])) &&
              std::isdigit(static_cast<unsigned char>(until[4])))
      << "not a time of day: " << until;
  EXPECT_EQ(lines[1].rfind("DeepL says the key belongs to its other address (status 403): this key's "
                           "is https://api-free.deepl.com",
                           0),
            0u)
      << lines[1];
  for (const std::string& line : lines) EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;

  // --check says the same.
  stub.Set(456, R"({"message":"Quota Exceeded"})");
  const UpstreamConfig deepl = Config(UpstreamKind::DeepL, stub.Url(), "SECRET:fx");
  EXPECT_EQ(JudgeUpstreamTry(deepl, TranslateWithUpstream(deepl, "Hi.")).verdict.rfind(
                "DeepL's quota for this key is used up (status 456)", 0),
            0u);
}

// An OpenAI-compatible server as Ollama and strict chat templates behave: the
// route only under /v1, a 404 naming the model when it is not there, a 400
// when two turns of one role follow each other.
struct StrictChatServer {
  httplib::Server server;
  std::thread thread;
  int port = 0;
  std::mutex lock;
  std::vector<std::string> refusals;

  StrictChatServer() {
    server.Post("/v1/chat/completions", [this](const httplib::Request& request,
                                               httplib::Response& response) {
      const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
      if (!body.is_object() || body.value("model", "") != "llama3.2") {
        response.status = 404;
        response.set_content(R"({"error":{"message":"model \")" + body.value("model", "") +
                                 R"(\" not found, try pulling it first","type":"api_error"}})",
                             "application/json");
        return;
      }
      // After an optional system turn, user and assistant alternate, user last.
      std::string expected = "user";
      std::string refusal;
      const nlohmann::json& messages = body["messages"];
      for (std::size_t i = 0; i < messages.size(); ++i) {
        const std::string role = messages[i].value("role", "");
        if (i == 0 && role == "system") continue;
        if (role != expected) refusal = "Conversation roles must alternate user/assistant/user/assistant";
        expected = expected == "user" ? "assistant" : "user";
      }
      if (expected != "assistant") refusal = "the last turn must be the user's";
      if (!refusal.empty()) {
        std::lock_guard<std::mutex> hold(lock);
        refusals.push_back(refusal);
        response.status = 400;
        response.set_content(R"({"error":{"message":")" + refusal + R"("}})", "application/json");
        return;
      }
      response.set_content(R"({"choices":[{"message":{"role":"assistant","content":"Bonsoir."}}]})",
                           "application/json");
    });
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
  }
  ~StrictChatServer() {
    server.stop();
    thread.join();
  }
};

TEST(UpstreamStubs, AnOpenAICompatibleServerAsItsUsersWriteIt) {
  StrictChatServer chat;
  const std::string at = "127.0.0.1:" + std::to_string(chat.port);
  struct Case {
    std::string url;
    std::string model;
    std::string verdict;  // what --check says
  };
  const Case cases[] = {
      {"http://" + at, "llama3.2", "the model llama3.2 answered in "},
      {"http://localhost:" + std::to_string(chat.port) + "/", "llama3.2", "the model llama3.2 answered in "},
      {"http://" + at + "/v1/chat/completions", "llama3.2", "the model llama3.2 answered in "},
      {"http://" + at + "/api", "llama3.2",
       "http://" + at + "/api has no openai service (status 404): check url in the settings"},
      {"http://" + at, "llama9",
       "the model llama9 is not available at http://" + at + "/v1 (status 404): check model"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url + " " + c.model);
    UpstreamConfig config = Config(UpstreamKind::OpenAI, c.url, "", c.model);
    EXPECT_EQ(JudgeUpstreamTry(config, TranslateWithUpstream(config, "Good evening.", {"Tom?", "Yes."}))
                  .verdict.rfind(c.verdict, 0),
              0u)
        << JudgeUpstreamTry(config, TranslateWithUpstream(config, "Good evening.")).verdict;
  }
  // Through a pause's guard, the earlier lines go with each request.
  UpstreamGuard guard = MakeUpstreamGuard(Config(UpstreamKind::OpenAI, "http://" + at, "", "llama3.2"), nullptr);
  for (const char* line : {"Tom?", "Yes.", "Good evening."})
    EXPECT_EQ(AskUpstream(guard, line).french, std::optional<Text>("Bonsoir.")) << line;
  StopUpstreamGuard(guard);
  std::lock_guard<std::mutex> hold(chat.lock);
  EXPECT_TRUE(chat.refusals.empty()) << chat.refusals.front();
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
  UpstreamOutcome noRoute = missing;
  noRoute.failure = UpstreamFailure::NoRoute;
  UpstreamOutcome quota;
  quota.failure = UpstreamFailure::QuotaUsed;
  quota.status = 456;
  UpstreamOutcome wrongAddress = refused;
  wrongAddress.failure = UpstreamFailure::WrongEndpoint;
  const UpstreamConfig freeKeyOnPro = Config(UpstreamKind::DeepL, "https://api.deepl.com", "k:fx");
  const Case cases[] = {
      {"quota", deepl, quota, false, "DeepL's quota for this key is used up (status 456)"},
      {"free key on the pro address", freeKeyOnPro, wrongAddress, false,
       "DeepL says the key belongs to its other address (status 403): this key's is "
       "https://api-free.deepl.com"},
      {"no chat route", ollama, noRoute, false,
       stub.Url() + "/v1 has no openai service (status 404): check url"},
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
