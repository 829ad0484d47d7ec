// The real client (TranslateLine) against the real service with the real
// Apertium pipelines, each test on its own service and port.
#include <httplib.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/server/load/process_usage.h"
#include "service_process.h"
#include "translation/translate_line.h"

namespace vokabino {
namespace {

using namespace testing_support;

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

std::size_t CountOccurrencesOf(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

// Whether process pid has died: gone, or a zombie not reaped yet.
bool HasDied(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t nameEnd = text.rfind(')');
  if (nameEnd == std::string::npos || nameEnd + 2 >= text.size()) return true;
  const char state = text[nameEnd + 2];
  return state == 'Z' || state == 'X';
}

// Waits up to 20 s for process pid to die (a signal is delivered
// asynchronously); says whether it did.
bool DiesWithin20s(pid_t pid) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!HasDied(pid)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

class ServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(StartService(service_)) << ServiceLog(service_); }

  Text Translate(const Text& line, const std::string& scratch = "teste.txt") {
    return TranslateLine(line, ClientConfig(service_, folder_.File(scratch)));
  }

  ServiceProcess service_;
  ScratchDirectory folder_;
};

TEST_F(ServiceTest, OrdinaryLinesComeBackInFrenchWithTheirAccents) {
  struct Case {
    Text english;
    std::vector<Text> frenchParts;  // Windows-1252
  };
  // A word the English already holds (an accent, a name, an unknown word) is
  // asked for with French around it, so a line sent back as it came fails.
  const Case cases[] = {
      {"The weather is nice today.", {"fait beau", "aujourd'hui"}},
      {"I am tired.", {"Je suis fatigu\xE9."}},
      {"We are going to the beach.", {"\xE0 la plage"}},
      {"He said \x91hello\x92 to the \x9Cuvre.", {"\x91", "\xE0 l'\x9Cuvre"}},
      {"Caf\xE9 and cr\xE8me.", {" et cr\xE8me"}},
      // A set phrase and the rest of the line, translated apart and joined.
      {"Come on, let's go.", {"Allez, allons-y."}},
      {"Sit down, please.", {"Assieds-toi, s'il te pla\xEEt."}},
      {"Sorry, I didn't see you.", {"D\xE9sol\xE9, je ne"}},
      // A name after a title is no common noun ("smith").
      {"Good morning, Mr. Smith.", {"Bonjour", " Smith."}},
      // Unknown words come through unmarked.
      {"The frobnicator is here.", {"frobnicator est ici"}},
      // Rules on the words' analyses: the subjunctive a conjunction asks for,
      // the hour asked at, a reflexive in its verb's person.
      {"Call me before you leave.", {"avant que tu partes."}},
      {"I will not go unless you come with me.", {"moins que tu viennes"}},
      {"What time do you get up?", {"quelle heure tu te l\xE8ves"}},
      // An adverb after the auxiliary, and leave with no object as partir.
      {"He already left.", {"Il est d\xE9j\xE0 parti."}},
  };
  for (const Case& c : cases) {
    const Text french = Translate(c.english);
    for (const Text& part : c.frenchParts)
      EXPECT_TRUE(Contains(french, part)) << c.english << " -> " << french;
    EXPECT_FALSE(Contains(french, "*")) << "unknown-word mark in " << french;
  }
  // A second pause on the same line is answered from the cache, with the same text.
  EXPECT_EQ(Translate("I am tired."), "Je suis fatigu\xE9.");
  EXPECT_TRUE(Contains(LogOnceItHas(service_, " 200 cache "), " 200 cache text=11B"));
}

TEST_F(ServiceTest, StreamFormatCharactersSurviveAndKeepThePipelinesInStep) {
  // Each line's special characters come through, and so does a French word of
  // it: a line sent back unchanged, untranslated, keeps its characters too.
  struct Case {
    Text english;
    std::vector<Text> marks;
    Text french;
  };
  const Case cases[] = {
      {"Send ^money$ now.", {"^", "$"}, "maintenant"},
      {"Look at the house ^", {"^"}, "maison"},
      {"The [old] {new} house.", {"[", "]", "{", "}"}, "maison"},
      {"Open C:\\temp/a file @home.", {"\\", "/", "@"}, "Ouvr"},
      // "&" may come back as "et", which is French, so only the markup is asked for.
      {"Use <b> tags and 50% & more + less.", {"<", ">", "50%", "+"}, "moins"},
      {"We're #1 ~ la la la ~", {"#", "~"}, "Nous"},
      {"All: ! \" # $ % & ' ( ) * + , - . / : ; < = > ? @ [ \\ ] ^ _ ` { | } ~", {"`", "|"}, "Tout"},
  };
  for (const auto& [english, marks, frenchWord] : cases) {
    const Text french = Translate(english);
    for (const Text& mark : marks) EXPECT_TRUE(Contains(french, mark)) << english << " -> " << french;
    EXPECT_TRUE(Contains(french, frenchWord)) << english << " -> " << french;
    // Out of step, the next line would come back with this one's answer.
    EXPECT_TRUE(Contains(Translate("The weather is nice today."), "fait beau")) << english;
  }
  const std::string log = LogOnceItHas(service_, " GET 200 ", 2 * std::size(cases));
  EXPECT_FALSE(Contains(log, "died")) << log;
  EXPECT_FALSE(Contains(log, "timed out")) << log;
}

TEST_F(ServiceTest, ConcurrentClientsEachGetTheirOwnLine) {
  constexpr int kClients = 6;
  constexpr int kLinesEach = 8;
  std::atomic<int> wrong = 0;
  std::vector<std::string> failures(kClients);
  std::vector<std::thread> clients;
  for (int client = 0; client < kClients; ++client) {
    clients.emplace_back([&, client] {
      for (int i = 0; i < kLinesEach; ++i) {
        // Every third line repeats across clients, so the cache is used concurrently too.
        const int number = (i % 3 == 0) ? 900 + i : 100 * client + i;
        const Text french =
            Translate("Line " + std::to_string(number) + ": the weather is nice today.",
                      "scratch" + std::to_string(client) + ".txt");
        if (!Contains(french, std::to_string(number)) || !Contains(french, "fait beau")) {
          ++wrong;
          std::string& said = failures[client];
          said += '[';
          said += std::to_string(number);
          said += " -> ";
          said += french;
          said += "] ";
        }
      }
    });
  }
  for (std::thread& client : clients) client.join();
  std::string all;
  for (const std::string& f : failures) all += f;
  EXPECT_EQ(wrong, 0) << all;
}

TEST_F(ServiceTest, MalformedRequestsGetA4xxAndALogLineAndHarmNothing) {
  const std::string ok = "&email=e@x&password=qx5318";
  const std::pair<std::string, std::string> cases[] = {
      {"GARBAGE\r\n\r\n", "HTTP/1.1 400 "},
      {std::string("\x16\x03\x01\x00\xa5\x01\x00\x00\xa1\x03\x03\r\n\r\n", 15), "HTTP/1.1 400 "},
      {"POST /?src=en&dest=fr&text=hi" + ok + " HTTP/1.1\r\nContent-Length: 5\r\n\r\nhello",
       "HTTP/1.1 405 "},
      {"GET /elsewhere HTTP/1.1\r\n\r\n", "HTTP/1.1 404 "},
      {"GET /?src=en&dest=fr&text=hi&email=e&password=wrong HTTP/1.1\r\n\r\n", "HTTP/1.1 403 "},
      {"GET /?src=en&dest=de&text=hi" + ok + " HTTP/1.1\r\n\r\n", "HTTP/1.1 400 "},
      {"GET /?src=en&dest=fr" + ok + " HTTP/1.1\r\n\r\n", "HTTP/1.1 400 "},
      {"GET /?src=en&dest=fr&text=%ZZ" + ok + " HTTP/1.1\r\n\r\n", "HTTP/1.1 400 "},
      {"GET /?src=en&dest=fr&text=a%00b" + ok + " HTTP/1.1\r\n\r\n", "HTTP/1.1 400 "},
      {"GET /?src=en&dest=fr&text=" + std::string(5000, 'a') + ok + " HTTP/1.1\r\n\r\n",
       "HTTP/1.1 414 "},
      {"GET /?" + std::string(100000, 'a') + " HTTP/1.1\r\n\r\n", "HTTP/1.1 414 "},
      {"GET / HTTP/1.1\r\n" + std::string(300, 'X') + std::string(200 * 100, 'h') + "\r\n\r\n",
       "HTTP/1.1 431 "},
      {"GET /?src=en&dest=fr&te", "HTTP/1.1 400 "},
  };
  for (const auto& [request, statusLine] : cases) {
    const std::string reply = RawExchange(service_.port, request);
    EXPECT_EQ(reply.substr(0, statusLine.size()), statusLine) << request.substr(0, 80);
    EXPECT_TRUE(Contains(reply, "\r\nContent-Length: ")) << reply;
  }
  // A well-formed empty line is answered, not refused.
  EXPECT_TRUE(Contains(
      RawExchange(service_.port, "GET /?src=en&dest=fr&text=" + ok + " HTTP/1.1\r\n\r\n"),
      "HTTP/1.1 200 OK\r\n"));
  // A connection that sends nothing is not a request.
  EXPECT_EQ(RawExchange(service_.port, ""), "");

  EXPECT_TRUE(Contains(Translate("The weather is nice today."), "fait beau"));
  auto refusalsIn = [](const std::string& log) {
    std::size_t refusals = 0;
    for (const char* status : {" 400 ", " 403 ", " 404 ", " 405 ", " 414 ", " 431 "})
      refusals += CountOccurrencesOf(log, status);
    return refusals;
  };
  // The log is read on another thread and may lag behind the replies.
  const std::string log = LogOnceItHolds(
      service_, [&](const std::string& l) { return refusalsIn(l) >= std::size(cases); });
  EXPECT_EQ(refusalsIn(log), std::size(cases)) << log;
  EXPECT_TRUE(Contains(log, " GET 403 ")) << log;
  EXPECT_TRUE(Contains(log, "(wrong password)")) << log;
  EXPECT_EQ(StopService(service_), 0);
}

TEST_F(ServiceTest, AKilledPipelineStageIsReplacedAndTheLineStillTranslated) {
  const std::vector<pid_t> before = ChildPids(service_.pid);
  ASSERT_GE(before.size(), 10u);
  // The first stage, one in the middle, and the very last one.
  const std::size_t victims[] = {0, before.size() / 2, before.size() - 1};
  int round = 0;
  for (std::size_t index : victims) {
    const std::vector<pid_t> stages = ChildPids(service_.pid);
    ASSERT_EQ(stages.size(), before.size());
    const pid_t victim = stages[index];
    SCOPED_TRACE(ProcessName(victim) + " at " + std::to_string(index));
    ASSERT_EQ(kill(victim, SIGKILL), 0);
    // The next line must meet the stage dead, not still dying.
    ASSERT_TRUE(DiesWithin20s(victim)) << "the killed stage still ran 20 s after SIGKILL";
    const Text french = Translate("Round " + std::to_string(++round) + ": I am tired.");
    EXPECT_TRUE(Contains(french, "fatigu\xE9")) << french;
    EXPECT_TRUE(Contains(french, std::to_string(round))) << french;
    const std::vector<pid_t> after = ChildPids(service_.pid);
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(std::count(after.begin(), after.end(), victim), 0);
  }
  const std::string log = LogOnceItHas(service_, " died", 3);
  EXPECT_EQ(CountOccurrencesOf(log, " died"), 3u) << log;
}

TEST_F(ServiceTest, AStageThatStopsAnsweringCostsOneRouteNotTheLine) {
  const std::vector<pid_t> stages = ChildPids(service_.pid);
  ASSERT_GE(stages.size(), 10u);
  const pid_t frozen = stages[stages.size() / 2];
  ASSERT_EQ(kill(frozen, SIGSTOP), 0);
  // The frozen route is given up after the pipeline's time-out (5 s) and
  // restarted; the other route's French answers the line.
  EXPECT_TRUE(Contains(Translate("I am tired."), "fatigu\xE9"));
  const std::string log = LogOnceItHas(service_, " timed out");
  EXPECT_TRUE(Contains(log, " timed out")) << log;
  EXPECT_FALSE(Contains(log, " 503 ")) << log;
  EXPECT_EQ(ProcessName(frozen), "");  // killed and reaped by the restart
  EXPECT_TRUE(Contains(Translate("The weather is nice today."), "fait beau"));
  EXPECT_TRUE(Contains(Translate("I am tired."), "fatigu\xE9"));
}

TEST_F(ServiceTest, StopsOnSigtermAndTakesItsStagesWithIt) {
  EXPECT_TRUE(Contains(Translate("I am tired."), "fatigu\xE9"));
  const std::vector<pid_t> stages = ChildPids(service_.pid);
  ASSERT_FALSE(stages.empty());
  EXPECT_EQ(StopService(service_), 0);
  for (pid_t stage : stages) EXPECT_EQ(ProcessName(stage), "") << "stage " << stage << " left";
  EXPECT_TRUE(Contains(ServiceLog(service_), "vokabino-translate: stopped"));
}

// The command line of a running process, arguments joined by spaces.
std::string CommandLineOf(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/cmdline");
  std::string line((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::replace(line.begin(), line.end(), '\0', ' ');
  return line;
}

// Lines any sound rendering puts these French words in.
const std::pair<Text, Text> kRouteLines[] = {
    {"I am tired.", "fatigu\xE9"},
    {"The weather is nice today.", "aujourd'hui"},
    {"We are going to the beach.", "plage"},
    {"I need your help.", "aide"},
    {"I didn't see anyone.", "personne"},
};

TEST(TranslationRoutes, EachRouteAloneAndLtProcLookupsAnswerFrench) {
  for (const char* steps : {"no-spanish", "no-catalan", "no-compact-lookups"}) {
    SCOPED_TRACE(steps);
    ServiceProcess service;
    service.arguments = {"--steps", steps, "--cache-entries", "0"};
    ASSERT_TRUE(StartService(service)) << ServiceLog(service);
    ScratchDirectory folder;
    for (const auto& [english, part] : kRouteLines) {
      const Text french = TranslateLine(english, ClientConfig(service, folder.File("r.txt")));
      EXPECT_TRUE(Contains(french, part)) << english << " -> " << french;
    }
    EXPECT_EQ(StopService(service), 0);
  }
}

TEST(TranslationRoutes, BothRoutesWarmAndARouteThatDiesIsRestartedWhileTheLineIsAnswered) {
  ServiceProcess service;
  service.arguments = {"--cache-entries", "0"};
  ASSERT_TRUE(StartService(service)) << ServiceLog(service);
  EXPECT_TRUE(Contains(ServiceLog(service), "eng-cat-fra eng-spa-fra")) << ServiceLog(service);
  ScratchDirectory folder;
  const std::size_t stageCount = ChildPids(service.pid).size();
  // The generator of each route into French: the last stage but one.
  int deaths = 0;
  for (const char* generator : {"cat-fra.autogen.bin", "es-fr.autogen.bin"}) {
    SCOPED_TRACE(generator);
    pid_t victim = -1;
    for (pid_t stage : ChildPids(service.pid)) {
      if (Contains(CommandLineOf(stage), generator)) victim = stage;
    }
    ASSERT_GT(victim, 0);
    // The compact lookup program, built beside the service, does the generating.
    EXPECT_TRUE(Contains(CommandLineOf(victim), "/vokabino-lexical -z -g "))
        << CommandLineOf(victim);
    ASSERT_EQ(kill(victim, SIGKILL), 0);
    ++deaths;
    for (const auto& [english, part] : kRouteLines) {
      const Text french = TranslateLine(english, ClientConfig(service, folder.File("d.txt")));
      EXPECT_TRUE(Contains(french, part)) << english << " -> " << french;
    }
    const std::vector<pid_t> after = ChildPids(service.pid);
    EXPECT_EQ(after.size(), stageCount);
    EXPECT_EQ(std::count(after.begin(), after.end(), victim), 0);
    const std::string log = LogOnceItHas(service, " died", deaths);
    EXPECT_EQ(CountOccurrencesOf(log, " died"), static_cast<std::size_t>(deaths)) << log;
  }
  const std::string log = ServiceLog(service);
  EXPECT_TRUE(Contains(log, "cat-fra generator died")) << log;
  EXPECT_TRUE(Contains(log, "spa-fra generator died")) << log;
  EXPECT_FALSE(Contains(log, " 503 ")) << log;
  EXPECT_EQ(StopService(service), 0);
}

// A LibreTranslate-compatible server in this process.
struct FakeUpstream {
  httplib::Server server;
  std::thread thread;
  int port = 0;
  std::mutex lock;
  std::string lastBody;
  std::atomic<int> status = 200;
  std::string answer;

  explicit FakeUpstream(std::string json) : answer(std::move(json)) {
    server.Post("/mt/translate", [this](const httplib::Request& request,
                                        httplib::Response& response) {
      {
        std::lock_guard<std::mutex> guard(lock);
        lastBody = request.body;
      }
      response.status = status;
      response.set_content(answer, "application/json");
    });
    port = server.bind_to_any_port("127.0.0.1");
    // Bound means listening: connections wait in the backlog until the thread accepts.
    thread = std::thread([this] { server.listen_after_bind(); });
  }
  ~FakeUpstream() {
    server.stop();
    thread.join();
  }
};

TEST(UpstreamService, UpstreamAnswersFirstAndApertiumWhenItFails) {
  FakeUpstream upstream(
      R"({"translatedText":"L\u2019\u00e9t\u00e9 \u00e0 No\u00ebl, \u0153uvre \u2603"})");
  ASSERT_GT(upstream.port, 0);
  ServiceProcess service;
  ASSERT_TRUE(StartService(
      service, {"VOKABINO_UPSTREAM_URL=http://127.0.0.1:" + std::to_string(upstream.port) + "/mt/"}))
      << ServiceLog(service);
  ScratchDirectory folder;
  const TranslationConfig config = ClientConfig(service, folder.File("teste.txt"));

  // The snowman has no Windows-1252 byte: "?".
  EXPECT_EQ(TranslateLine("Summer at Christmas, caf\xE9 work", config),
            "L\x92\xE9t\xE9 \xE0 No\xEBl, \x9Cuvre ?");
  {
    std::lock_guard<std::mutex> guard(upstream.lock);
    EXPECT_TRUE(Contains(upstream.lastBody, "\"q\":\"Summer at Christmas, caf\xC3\xA9 work\""))
        << upstream.lastBody;
    EXPECT_TRUE(Contains(upstream.lastBody, "\"source\":\"en\",\"target\":\"fr\""));
  }

  upstream.status = 500;
  EXPECT_TRUE(Contains(TranslateLine("The weather is nice today.", config), "fait beau"));
  upstream.status = 200;
  upstream.answer = "not json";
  EXPECT_TRUE(Contains(TranslateLine("I am tired.", config), "fatigu\xE9"));
  const std::string log = LogOnceItHas(service, "(libretranslate answer has no French in it)");
  EXPECT_TRUE(Contains(log, " 200 libretranslate ")) << log;
  EXPECT_TRUE(Contains(log, "(libretranslate answered status 500)")) << log;
  EXPECT_EQ(StopService(service), 0);
}


// An engine of the given kind on loopback, as its API documents it: it checks
// the method, the path, the key's header and the JSON body, and answers
// french; with hang set it keeps the request until the stub goes.
struct KindStub {
  httplib::Server server;
  std::thread thread;
  int port = 0;
  std::atomic<bool> hang = false;
  std::atomic<int> requests = 0;
  std::mutex lock;
  std::vector<std::string> wrong;  // what did not follow the API

  KindStub(const std::string& kind, const std::string& french) {
    const std::string path = kind == "deepl" ? "/v2/translate" : "/v1/chat/completions";
    server.Post(path, [this, kind, french](const httplib::Request& request,
                                           httplib::Response& response) {
      ++requests;
      const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
      std::string problem;
      if (kind == "deepl") {
        if (request.get_header_value("Authorization") != "DeepL-Auth-Key test-key:fx")
          problem = "Authorization " + request.get_header_value("Authorization");
        else if (!body.is_object() || body.value("source_lang", "") != "EN" ||
                 body.value("target_lang", "") != "FR" || !body["text"].is_array())
          problem = "body " + request.body;
      } else if (!body.is_object() || body.value("model", "") != "llama3.2" ||
                 !body["messages"].is_array() || body["messages"].back()["role"] != "user") {
        problem = "body " + request.body;
      }
      if (!problem.empty()) {
        std::lock_guard<std::mutex> hold(lock);
        wrong.push_back(problem);
      }
      while (hang) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      const nlohmann::json answer =
          kind == "deepl"
              ? nlohmann::json{{"translations", {{{"detected_source_language", "EN"}, {"text", french}}}}}
              : nlohmann::json{{"choices", {{{"index", 0}, {"message", {{"role", "assistant"}, {"content", french}}}}}}};
      response.set_content(answer.dump(), "application/json");
    });
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
  }
  ~KindStub() {
    hang = false;
    server.stop();
    thread.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }
};

// A settings file in its own XDG_CONFIG_HOME; the environment entry that names it.
std::string WriteSettings(const ScratchDirectory& home, const std::string& toml) {
  std::filesystem::create_directories(home.File("vokabino"));
  std::ofstream(home.File("vokabino/translate.toml")) << toml;
  std::filesystem::permissions(home.File("vokabino/translate.toml"),
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  return "XDG_CONFIG_HOME=" + home.path;
}

TEST(UpstreamService, TheSettingsFileNamesTheEngineAskedFirst) {
  KindStub deepl("deepl", "Bonsoir \u00e0 tous.");
  KindStub model("openai", "<think>vous</think> Bonne nuit.");
  struct Case {
    const char* kind;
    KindStub& stub;
    std::string toml;
    Text french;
  };
  const Case cases[] = {
      {"deepl", deepl,
       "[upstream]\nkind = \"deepl\"\nurl = \"" + deepl.Url() + "\"\nkey = \"test-key:fx\"\n",
       "Bonsoir \xE0 tous."},
      {"openai", model,
       "[upstream]\nkind = \"openai\"\nurl = \"" + model.Url() + "/v1\"\nmodel = \"llama3.2\"\n",
       "Bonne nuit."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ScratchDirectory home;
    ServiceProcess service;
    ASSERT_TRUE(StartService(service, {WriteSettings(home, c.toml)})) << ServiceLog(service);
    ScratchDirectory folder;
    EXPECT_EQ(TranslateLine("Good evening, everyone.", ClientConfig(service, folder.File("t.txt"))),
              c.french);
    const std::string log = LogOnceItHas(service, std::string(" 200 ") + c.kind + " ");
    EXPECT_TRUE(Contains(log, std::string(" 200 ") + c.kind + " ")) << log;
    EXPECT_FALSE(Contains(log, "test-key")) << log;
    EXPECT_EQ(StopService(service), 0);
    std::lock_guard<std::mutex> hold(c.stub.lock);
    EXPECT_TRUE(c.stub.wrong.empty()) << c.stub.wrong.front();
  }
}

TEST(UpstreamService, AHangingEngineLeavesThePauseToApertium) {
  KindStub deepl("deepl", "Trop tard.");
  deepl.hang = true;
  ScratchDirectory home;
  ServiceProcess service;
  ASSERT_TRUE(StartService(service, {WriteSettings(home, "[upstream]\nkind = \"deepl\"\nurl = \"" +
                                                             deepl.Url() +
                                                             "\"\nkey = \"test-key:fx\"\nbudget_ms = 300\n")}))
      << ServiceLog(service);
  ScratchDirectory folder;
  EXPECT_TRUE(Contains(TranslateLine("The weather is nice today.",
                                     ClientConfig(service, folder.File("t.txt"))),
                       "fait beau"));
  const std::string log = LogOnceItHas(service, " 200 apertium ");
  EXPECT_TRUE(Contains(log, "(deepl: no answer within 300 ms)")) << log;
  deepl.hang = false;
  EXPECT_EQ(StopService(service), 0);
}

TEST(UpstreamService, AKeyThatWouldCrossTheNetworkInClearIsWarnedOfOnce) {
  // An address of the documentation range: nothing is sent there, the warning
  // comes from the settings alone.
  ScratchDirectory home;
  ServiceProcess service;
  ASSERT_TRUE(StartService(service, {WriteSettings(home, "[upstream]\nkind = \"libretranslate\"\n"
                                                         "url = \"http://192.0.2.7:5000\"\n"
                                                         "key = \"lan-secret\"\n")}))
      << ServiceLog(service);
  EXPECT_EQ(StopService(service), 0);
  const std::string log = ServiceLog(service);
  EXPECT_EQ(CountOccurrencesOf(log, "goes over plain http"), 1u) << log;
  EXPECT_FALSE(Contains(log, "lan-secret")) << log;
}

// `vokabino-translate --check` with the settings given: its exit status and
// what it printed.
std::pair<int, std::string> RunCheck(const std::string& settingsEnvironment) {
  const std::string command = "env " + settingsEnvironment + " " + VOKABINO_TRANSLATE_PATH +
                              " --check 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return {-1, "popen failed"};
  std::string output;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  const int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(UpstreamService, CheckSaysPlainlyWhetherTheEngineWorks) {
  KindStub working("deepl", "O\u00f9 \u00e9tais-tu hier soir ?");
  KindStub hanging("deepl", "Trop tard.");
  hanging.hang = true;
  httplib::Server refusing;
  refusing.Post("/v2/translate", [](const httplib::Request&, httplib::Response& response) {
    response.status = 403;
    response.set_content(R"({"message":"Wrong auth"})", "application/json");
  });
  const int refusingPort = refusing.bind_to_any_port("127.0.0.1");
  std::thread refusingThread([&] { refusing.listen_after_bind(); });
  struct Case {
    const char* name;
    std::string url;
    int status;
    std::string verdict;
  };
  const Case cases[] = {
      {"working", working.Url(), 0, "verdict:  DeepL answered in "},
      {"hanging", hanging.Url(), 1, "verdict:  no answer within 0.5 s"},
      {"refused", "http://127.0.0.1:" + std::to_string(refusingPort), 1,
       "verdict:  the key was refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory home;
    const auto [status, output] = RunCheck(WriteSettings(
        home, "[upstream]\nkind = \"deepl\"\nurl = \"" + c.url +
                  "\"\nkey = \"test-key:fx\"\nbudget_ms = 500\n"));
    EXPECT_EQ(status, c.status) << output;
    EXPECT_TRUE(Contains(output, c.verdict)) << output;
    EXPECT_TRUE(Contains(output, "apertium: ")) << output;
    EXPECT_FALSE(Contains(output, "test-key")) << output;
  }
  ScratchDirectory empty;
  const auto [status, output] = RunCheck("XDG_CONFIG_HOME=" + empty.path);
  EXPECT_EQ(status, 1) << output;
  EXPECT_TRUE(Contains(output, "no neural engine is in use")) << output;
  hanging.hang = false;
  refusing.stop();
  refusingThread.join();
}

// A url that cannot be used, from the file or from the environment: the
// service starts, says where the fault is, and answers with Apertium;
// --check says the same and exits non-zero. One fault of each source: the
// check behind them is one, and its every message is in the settings tests.
TEST(UpstreamService, ASettingThatCannotBeUsedLeavesApertiumAnswering) {
  struct Case {
    const char* name;
    std::string toml;         // empty: no settings file
    std::string environment;  // one more entry, or empty
    std::string fault;        // after the file's path, or alone
  };
  const Case cases[] = {
      {"a scheme typo in the file",
       "[upstream]\nkind = \"deepl\"\nkey = \"test-key:fx\"\nurl = \"htps://api.deepl.com\"\n", "",
       "translate.toml:4: url cannot be used: the scheme must be http or https, not \"htps\""},
      {"a port out of range in the environment", "",
       "VOKABINO_UPSTREAM_URL=http://127.0.0.1:99999999999",
       "VOKABINO_UPSTREAM_URL: url cannot be used: the port must be a number from 1 to 65535"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory home;
    std::vector<std::string> environment = {c.toml.empty() ? "XDG_CONFIG_HOME=" + home.path
                                                           : WriteSettings(home, c.toml)};
    if (!c.environment.empty()) environment.push_back(c.environment);
    std::string settings;
    for (const std::string& entry : environment) settings += entry + " ";
    const auto [status, output] = RunCheck(settings);
    EXPECT_EQ(status, 1) << output;
    EXPECT_TRUE(Contains(output, c.fault)) << output;
    EXPECT_TRUE(Contains(output, "verdict:  no neural engine is in use")) << output;
    EXPECT_FALSE(Contains(output, "test-key")) << output;

    ServiceProcess service;
    ASSERT_TRUE(StartService(service, environment)) << ServiceLog(service);
    ScratchDirectory folder;
    EXPECT_EQ(TranslateLine("I am tired.", ClientConfig(service, folder.File("t.txt"))),
              "Je suis fatigu\xE9.");
    EXPECT_EQ(StopService(service), 0);
    const std::string log = ServiceLog(service);
    EXPECT_TRUE(Contains(log, c.fault)) << log;
    EXPECT_FALSE(Contains(log, "terminate called")) << log;
  }
}

}  // namespace
}  // namespace vokabino
