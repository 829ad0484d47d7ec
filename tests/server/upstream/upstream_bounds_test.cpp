// Engines that misbehave, played by scripted servers on loopback: answers
// too large, compressed, trickled, redirected or never finished, a name that
// never resolves, the request cap filled, and the service stopping with a
// request under way. Each must end as a plain failure within its deadline.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/upstream/upstream.h"
#include "server/upstream/upstream_guard.h"

namespace vokabino {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A server on loopback that reads each request whole, keeps its text, and
// then plays a script on the connection; stopping it wakes every script.
class ScriptedServer {
 public:
  using Script = std::function<void(ScriptedServer&, int fd)>;

  // The address is zeroed, so port 0 lets the kernel pick a free port, and getsockname reads it
  // back. If any step fails, port_ stays 0, which each test asserts against. The acceptor starts
  // regardless: poll ignores a negative fd, so it only waits for the stop.
  explicit ScriptedServer(Script script) : script_(std::move(script)) {
    listening_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listening_ >= 0 &&
        ::bind(listening_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::listen(listening_, 16) == 0 &&
        ::getsockname(listening_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
      port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { Accept(); });
  }
  // stopping_ is set under the lock before the notify, so no waiter can miss it. The acceptor is
  // joined first so that handlers_ stops growing, then every handler is joined. Each script must
  // therefore return once Send or Pause report false, or once HoldUntilStopped wakes.
  ~ScriptedServer() {
    {
      std::lock_guard<std::mutex> hold(lock_);
      stopping_ = true;
    }
    stopped_.notify_all();
    acceptor_.join();
    for (std::thread& handler : handlers_) handler.join();
    if (listening_ >= 0) ::close(listening_);
  }
  ScriptedServer(const ScriptedServer&) = delete;
  ScriptedServer& operator=(const ScriptedServer&) = delete;

  int Port() const { return port_; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // The counter is atomic because the acceptor raises it while tests read it.
  int Connections() const { return connections_; }
  // The requests are copied under the lock, because handler threads append to the vector
  // concurrently.
  std::vector<std::string> Requests() {
    std::lock_guard<std::mutex> hold(lock_);
    return requests_;
  }

  // Script steps. Each returns false once the server stops or the client has gone.
  bool Send(int fd, std::string_view bytes) {
    // send may write only part of the buffer, so the loop advances past what was sent.
    // MSG_NOSIGNAL turns a peer that has gone away into a failed send instead of a SIGPIPE, and a
    // return of zero or less ends the script step.
    while (!bytes.empty()) {
      const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (sent <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return !Stopping();
  }
  bool Pause(std::chrono::milliseconds wait) {
    std::unique_lock<std::mutex> hold(lock_);
    // wait_for with a predicate returns true only if stopping_ became true, so the negation is
    // true when the whole wait passed without a stop.
    return !stopped_.wait_for(hold, wait, [this] { return stopping_; });
  }
  void HoldUntilStopped() {
    std::unique_lock<std::mutex> hold(lock_);
    stopped_.wait(hold, [this] { return stopping_; });
  }
  bool Trickle(int fd, std::string_view bytes, std::chrono::milliseconds interval) {
    // Each byte is followed by a full interval. At 1000 ms per byte, even a short JSON answer
    // would take close to a minute, so the client's deadline or the stop ends it first.
    for (char byte : bytes)
      if (!Send(fd, std::string_view(&byte, 1)) || !Pause(interval)) return false;
    return true;
  }

 private:
  bool Stopping() {
    std::lock_guard<std::mutex> hold(lock_);
    return stopping_;
  }
  // Waits until fd is readable or the server stops.
  bool Readable(int fd) {
    // Polling in 20 ms slices means a stop is noticed within about 20 ms. A hang-up also makes
    // poll return a positive count, and the following recv then sees 0 and gives up.
    while (!Stopping()) {
      pollfd wait{fd, POLLIN, 0};
      if (::poll(&wait, 1, 20) > 0) return true;
    }
    return false;
  }
  void Accept() {
    while (Readable(listening_)) {
      // A failed accept is simply retried. Each accepted connection gets its own handler, which
      // closes the fd after the script runs.
      const int fd = ::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      ++connections_;
      handlers_.emplace_back([this, fd] {
        if (ReadRequest(fd)) script_(*this, fd);
        ::close(fd);
      });
    }
  }
  // The head and as much body as Content-Length says.
  bool ReadRequest(int fd) {
    // wanted stays npos until the blank line ending the head arrives. It then becomes the head
    // length plus Content-Length: a head whose "\r\n\r\n" starts at 120 with "Content-Length: 30"
    // gives 120 + 4 + 30 = 154. stoul stops at the first non-digit. A client that closes early is
    // neither recorded nor answered.
    std::string request;
    char buffer[4096];
    std::size_t wanted = std::string::npos;
    while (wanted == std::string::npos || request.size() < wanted) {
      if (!Readable(fd)) return false;
      const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
      if (got <= 0) return false;
      request.append(buffer, static_cast<std::size_t>(got));
      const std::size_t end = request.find("\r\n\r\n");
      if (wanted == std::string::npos && end != std::string::npos) {
        const std::size_t at = request.find("Content-Length: ");
        wanted = end + 4 + (at == std::string::npos ? 0 : std::stoul(request.substr(at + 16)));
      }
    }
    std::lock_guard<std::mutex> hold(lock_);
    requests_.push_back(request);
    return true;
  }

  Script script_;
  int listening_ = -1;
  int port_ = 0;
  std::atomic<int> connections_ = 0;
  std::thread acceptor_;
  std::vector<std::thread> handlers_;  // only the acceptor touches it until it is joined
  std::mutex lock_;
  std::condition_variable stopped_;
  bool stopping_ = false;
  std::vector<std::string> requests_;
};

// 10 × 1024 × 1024 is 10485760, the Content-Length written in the first case.
constexpr std::size_t kTenMegabytes = 10 * 1024 * 1024;

// A whole 200 answer with DeepL's JSON for french.
std::string DeepLAnswer(const std::string& french) {
  // french is inserted as it is, so callers must pass text already escaped for JSON.
  const std::string body = R"({"translations":[{"text":")" + french + R"("}]})";
  return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Sends a body of kTenMegabytes after head, as long as the client reads it.
void SendTenMegabytes(ScriptedServer& server, int fd, const std::string& head, bool chunked) {
  // Each Send failing ends the body at once, which is what happens when the client hangs up after
  // reaching its cap. The chunk size "10000" is hex for 65536, the block size. 160 blocks make the
  // whole 10 MiB.
  if (!server.Send(fd, head)) return;
  const std::string block(64 * 1024, 'x');
  for (std::size_t sent = 0; sent < kTenMegabytes; sent += block.size()) {
    if (chunked ? !server.Send(fd, "10000\r\n" + block + "\r\n") : !server.Send(fd, block)) return;
  }
  if (chunked) server.Send(fd, "0\r\n\r\n");
}

// 50 MB of zeros as gzip: about 50 KB on the wire.
std::string GzipBomb() {
  z_stream stream{};
  // windowBits 15 + 16 makes zlib write a gzip wrapper instead of a zlib one.
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
  const std::string zeros(1024 * 1024, '\0');
  std::string out;
  char buffer[64 * 1024];
  // Fifty passes feed 1 MiB of zeros each, and only the last one flushes with Z_FINISH. The inner
  // loop keeps draining while deflate fills the whole output buffer, so no compressed bytes are
  // left behind.
  for (int i = 0; i < 50; ++i) {
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
    stream.avail_in = static_cast<uInt>(zeros.size());
    const int flush = i == 49 ? Z_FINISH : Z_NO_FLUSH;
    do {
      stream.next_out = reinterpret_cast<Bytef*>(buffer);
      stream.avail_out = sizeof buffer;
      deflate(&stream, flush);
      out.append(buffer, sizeof buffer - stream.avail_out);
    } while (stream.avail_out == 0);
  }
  deflateEnd(&stream);
  return out;
}

UpstreamConfig DeepLAt(const std::string& url, std::chrono::milliseconds timeout) {
  UpstreamConfig config;
  config.kind = UpstreamKind::DeepL;
  config.url = url;
  // The key contains "SECRET", which lets each test check that no problem text ever carries it.
  config.key = "SECRET-KEY:fx";
  config.timeout = timeout;
  return config;
}

template <typename F>
bool Eventually(F holds) {
  // The condition is polled every 10 ms for up to 30 s, which bounds how long a stuck condition
  // can hang a test.
  const auto deadline = Clock::now() + 30s;
  while (!holds()) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

TEST(UpstreamBounds, AnswersTooLargeCompressedTrickledOrRedirectedEndAsFailures) {
  // Where a redirect points: nothing may ever reach it.
  ScriptedServer elsewhere([](ScriptedServer& server, int fd) {
    server.Send(fd, DeepLAnswer("Redirig\\u00e9"));
  });
  const std::string bomb = GzipBomb();
  const std::string kOk = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
  struct Case {
    const char* name;
    ScriptedServer::Script script;
    std::chrono::milliseconds timeout;
    UpstreamFailure failure;
    std::string problem;
  };
  // Each failure must also be explained in its problem text. The 307 row expects the target shown
  // without its query string, so "?key=SECRET" is cut.
  const Case cases[] = {
      {"10 MB with its length",
       [&](ScriptedServer& server, int fd) {
         SendTenMegabytes(server, fd, kOk + "Content-Length: 10485760\r\n\r\n", false);
       },
       10s, UpstreamFailure::BadAnswer, "the answer is larger than 64 KiB"},
      {"10 MB in chunks",
       [&](ScriptedServer& server, int fd) {
         SendTenMegabytes(server, fd, kOk + "Transfer-Encoding: chunked\r\n\r\n", true);
       },
       10s, UpstreamFailure::BadAnswer, "the answer is larger than 64 KiB"},
      {"10 MB until the connection closes",
       [&](ScriptedServer& server, int fd) { SendTenMegabytes(server, fd, kOk + "\r\n", false); },
       10s, UpstreamFailure::BadAnswer, "the answer is larger than 64 KiB"},
      {"a gzip bomb",
       [&](ScriptedServer& server, int fd) {
         server.Send(fd, kOk + "Content-Encoding: gzip\r\nContent-Length: " +
                             std::to_string(bomb.size()) + "\r\n\r\n" + bomb);
       },
       10s, UpstreamFailure::BadAnswer, "the answer came compressed (gzip), which was not asked for"},
      {"a byte a second",
       [&](ScriptedServer& server, int fd) {
         // A 1500 ms timeout against one byte per second: the expected message speaks of 1.5 s.
         server.Trickle(fd, DeepLAnswer("Lent"), 1000ms);
       },
       1500ms, UpstreamFailure::TimedOut, "deepl: no answer within 1.5 s"},
      {"a 307 to another host",
       [&](ScriptedServer& server, int fd) {
         server.Send(fd, "HTTP/1.1 307 Temporary Redirect\r\nLocation: " + elsewhere.Url() +
                             "/v2/translate?key=SECRET\r\nContent-Length: 0\r\n\r\n");
       },
       10s, UpstreamFailure::Other,
       "deepl answered status 307 (a redirect to " + elsewhere.Url() + "/v2/translate, not followed)"},
      {"not HTTP",
       [&](ScriptedServer& server, int fd) { server.Send(fd, "SSH-2.0-OpenSSH_9.2\r\n\r\n"); }, 10s,
       UpstreamFailure::BadAnswer, "the server did not answer in HTTP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedServer server(c.script);
    ASSERT_GT(server.Port(), 0);
    const UpstreamConfig config = DeepLAt(server.Url(), c.timeout);
    const auto started = Clock::now();
    const UpstreamOutcome outcome = TranslateWithUpstream(config, "Hello.");
    const auto took = Clock::now() - started;
    EXPECT_FALSE(outcome.french.has_value());
    EXPECT_EQ(outcome.failure, c.failure) << outcome.problem;
    EXPECT_NE(outcome.problem.find(c.problem), std::string::npos) << outcome.problem;
    EXPECT_EQ(outcome.problem.find("SECRET"), std::string::npos) << outcome.problem;
    // A timeout must land within a window: no earlier than 50 ms before the deadline and less than
    // 1500 ms after it. Every other failure must come within 5 s.
    if (c.failure == UpstreamFailure::TimedOut) {
      // It ends at its deadline, not before and not long after.
      EXPECT_GE(took, c.timeout - 50ms);
      EXPECT_LT(took, c.timeout + 1500ms) << "the trickle kept the request past its deadline";
    } else {
      EXPECT_LT(took, 5s);
    }
    const std::vector<std::string> requests = server.Requests();
    // Exactly one request shows there was no retry. The header check shows that compression was
    // refused when the request was made.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NE(requests[0].find("\r\nAccept-Encoding: identity\r\n"), std::string::npos) << requests[0];
  }
  EXPECT_EQ(elsewhere.Connections(), 0) << "a redirect was followed, with the key";
}

// A name the injected resolver never answers for: the look-up counts against
// the request's deadline, and no real look-up is ever made.
TEST(UpstreamBounds, ANameThatNeverResolvesEndsAtTheDeadline) {
  std::mutex lock;
  std::vector<std::string> asked;
  // The resolver records each host it is asked for, then sleeps until the deadline it is handed,
  // so the look-up uses up the request's whole time.
  const UpstreamResolver never = [&](const std::string& host, Clock::time_point deadline) {
    {
      std::lock_guard<std::mutex> hold(lock);
      asked.push_back(host);
    }
    std::this_thread::sleep_until(deadline);
    Resolution resolution;
    resolution.timedOut = true;
    resolution.problem = "the name " + host + " was not found in time";
    return resolution;
  };
  // The host is written in mixed case. The recorded host and the problem text both show it lowered
  // to "engine.invalid".
  const UpstreamConfig config = DeepLAt("https://Engine.INVALID", 1000ms);
  const std::shared_ptr<UpstreamClient> client = MakeUpstreamClientFor(config, never);
  ASSERT_NE(client, nullptr);
  const auto started = Clock::now();
  const UpstreamOutcome outcome = TranslateWithUpstream(client.get(), config, "Hello.");
  const auto took = Clock::now() - started;
  EXPECT_EQ(outcome.failure, UpstreamFailure::TimedOut) << outcome.problem;
  // A resolver timeout counts toward the outage tally like any other timeout.
  EXPECT_TRUE(CountsAsOutage(outcome.failure));
  EXPECT_NE(outcome.problem.find("the name engine.invalid was not found in time"), std::string::npos)
      << outcome.problem;
  EXPECT_LT(took, 3s);
  std::lock_guard<std::mutex> hold(lock);
  EXPECT_EQ(asked, std::vector<std::string>{"engine.invalid"});
}

// Stopping the service while a request waits on a server that never
// answers: the stop ends it and joins its thread, long before its deadline.
TEST(UpstreamBounds, StoppingEndsARequestUnderWay) {
  // This server holds the connection until stopped, so the request can end only by the guard's
  // stop or by its 60 s deadline.
  ScriptedServer silent([](ScriptedServer& server, int) { server.HoldUntilStopped(); });
  UpstreamConfig config = DeepLAt(silent.Url(), 60s);
  // With a 200 ms budget, AskUpstream returns without French while the request goes on. This is
  // why the test then waits for the request to reach the server.
  config.budget = 200ms;
  std::vector<std::string> log;
  UpstreamGuard guard = MakeUpstreamGuard(config, [&](const std::string& line) { log.push_back(line); });
  EXPECT_FALSE(AskUpstream(guard, "Hello?").french.has_value());
  EXPECT_TRUE(Eventually([&] { return silent.Requests().size() == 1; }))
      << "the request reaching the silent server";
  const auto started = Clock::now();
  StopUpstreamGuard(guard);
  EXPECT_LT(Clock::now() - started, 3s) << "the stop waited for the request's deadline";
  // The log is read without a lock, as the comment allows. gtest builds the streamed message only
  // on failure, so front() is never called on an empty log.
  EXPECT_TRUE(log.empty()) << log.front();  // written only by request threads, all joined
  // Once stopped, the guard refuses new asks with "upstream stopped".
  const UpstreamAnswer after = AskUpstream(guard, "Hello?");
  EXPECT_FALSE(after.french.has_value());
  EXPECT_EQ(after.problem, "upstream stopped");
}

// Four trickling answers fill the cap: the next pause is "busy" at once; each
// trickle ends at its deadline, counted as an outage, and the cap frees itself.
TEST(UpstreamBounds, TheRequestCapFilledByTricklesFreesItself) {
  // The flag is atomic because handler threads read it while the test thread clears it.
  std::atomic<bool> trickle = true;
  ScriptedServer server([&](ScriptedServer& self, int fd) {
    const std::string answer = DeepLAnswer("Libre.");
    if (trickle) {
      self.Trickle(fd, answer, 200ms);
    } else {
      self.Send(fd, answer);
    }
  });
  // Each ask gives up after the 100 ms budget, but its request keeps a slot until its 1.5 s
  // deadline. Four asks therefore fill the cap while the trickles go on.
  UpstreamConfig config = DeepLAt(server.Url(), 1500ms);
  config.budget = 100ms;
  std::mutex lock;
  std::vector<std::string> log;
  UpstreamGuard guard = MakeUpstreamGuard(config, [&](const std::string& line) {
    std::lock_guard<std::mutex> hold(lock);
    log.push_back(line);
  });
  // With four failures allowed before a skip, the four timeouts produce the single log line
  // checked below. A skipFor of 100 ms keeps any skip short enough for the final Eventually to see
  // an answer.
  guard.failuresBeforeSkip = 4;
  guard.skipFor = 100ms;
  for (int i = 0; i < 4; ++i) {
    const UpstreamAnswer answer = AskUpstream(guard, "Slow " + std::to_string(i));
    EXPECT_EQ(answer.problem, "deepl: no answer within 100 ms");
  }
  // The fifth ask comes while all four requests are in flight, so it is refused as busy without
  // being sent.
  const UpstreamAnswer busy = AskUpstream(guard, "One more.");
  EXPECT_EQ(busy.problem, "upstream busy with 4 requests");
  EXPECT_TRUE(Eventually([&] { return server.Connections() == 4; })) << "four connections";
  // Connections from here on get the whole answer at once.
  trickle = false;
  const auto logged = [&] {
    std::lock_guard<std::mutex> hold(lock);
    return log.empty() ? std::string() : log.front();
  };
  EXPECT_TRUE(Eventually([&] { return !logged().empty(); }))
      << "the four deadlines hit, counted as outages and logged";
  // rfind with position 0 returns 0 only when the line starts with the text, so this is a prefix
  // check.
  EXPECT_EQ(logged().rfind("DeepL failed 4 times in a row (last: deepl: no answer within 1.5 s", 0), 0u)
      << logged();
  // Asks are retried until the four trickles have hit their deadlines and freed the cap, and any
  // skip has passed.
  EXPECT_TRUE(Eventually([&] { return AskUpstream(guard, "Free?").french.has_value(); }))
      << "a pause answered by the engine once the trickles had ended";
  // The guard is stopped while the server and the log it writes to are still alive.
  StopUpstreamGuard(guard);
}

}  // namespace
}  // namespace vokabino
