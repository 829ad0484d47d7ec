// The listener against clients that connect and say nothing, or dribble a head
// out: served in this process, with the one line it answers primed in the cache
// so no Apertium is needed. Results are checked, never times: every wait has a
// generous limit and says what it waited for.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "server/translation_service.h"
#include "service_process.h"

namespace vokabino {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kGenerous = std::chrono::seconds(30);

const std::string kWellFormed =
    "GET /?src=en&dest=fr&text=I%20am%20tired.&email=e@x&password=qx5318 HTTP/1.1\r\n"
    "Host: 127.0.0.1\r\n\r\n";
const std::string kAnswer = "<translation>Je%20suis%20fatigu%E9.</translation>";

struct InProcessListener {
  TranslationService service;
  HttpService http;
  ServiceOptions options;
  std::thread serving;

  explicit InProcessListener(ServiceOptions chosen) : options(std::move(chosen)) {
    options.port = 0;
    options.logRequests = false;
    RememberTranslation(service.cache, "I am tired.", "Je suis fatigu\xE9.");
  }
  std::string Start() {
    const std::string error = BindHttpService(http, options);
    if (error.empty()) serving = std::thread([this] { ServeHttpService(http, AnswererOf(service), options); });
    return error;
  }
  void Stop() {
    StopHttpService(http);
    if (serving.joinable()) serving.join();
  }
  ~InProcessListener() { Stop(); }
};

// Client sockets, closed by the destructor.
struct Clients {
  std::vector<int> fds;
  ~Clients() {
    for (int fd : fds) close(fd);
  }
  // Connects one more to 127.0.0.1:port and sends what is given; false when it
  // could not.
  bool Open(int port, const std::string& first = {}) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    fds.push_back(fd);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return false;
    return first.empty() ||
           send(fd, first.data(), first.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(first.size());
  }
};

// True once the service has closed its side: the end of the stream (after a
// reply, if any, which goes into reply) or a reset. Never waits.
bool ClosedByService(int fd, std::string* reply = nullptr) {
  char buffer[4096];
  for (;;) {
    pollfd ready = {fd, POLLIN, 0};
    if (poll(&ready, 1, 0) != 1) return false;
    const ssize_t got = recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (got <= 0) return got == 0 || (errno != EAGAIN && errno != EINTR);
    if (reply != nullptr) reply->append(buffer, static_cast<std::size_t>(got));
  }
}

// Polls until done() holds or kGenerous passes; returns done().
bool WaitFor(const std::function<bool()>& done) {
  const auto deadline = Clock::now() + kGenerous;
  while (!done() && Clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  return done();
}

std::size_t CountClosed(const std::vector<int>& fds) {
  std::size_t closed = 0;
  for (int fd : fds) closed += ClosedByService(fd) ? 1 : 0;
  return closed;
}

TEST(ServiceListener, IdleAndTricklingClientsDoNotDelayAWellFormedRequest) {
  ServiceOptions options;
  options.headTimeout = std::chrono::seconds(120);  // none of them is closed by time here
  InProcessListener listener(options);
  ASSERT_EQ(listener.Start(), "");
  const int port = listener.http.port;

  Clients hostile;
  for (int i = 0; i < 64; ++i) ASSERT_TRUE(hostile.Open(port)) << "idle connection " << i;
  for (int i = 0; i < 64; ++i)
    ASSERT_TRUE(hostile.Open(port, kWellFormed.substr(0, 1 + i % 20))) << "trickler " << i;
  ASSERT_TRUE(WaitFor([&] { return listener.http.openConnections == 128; }))
      << "the service to accept the 128 idle and trickling connections; it holds "
      << listener.http.openConnections;
  // One more byte from each trickler, as they would.
  for (std::size_t i = 64; i < hostile.fds.size(); ++i)
    ASSERT_EQ(send(hostile.fds[i], "&", 1, MSG_NOSIGNAL), 1);

  const std::string reply = testing_support::RawExchange(port, kWellFormed);
  EXPECT_TRUE(reply.starts_with("HTTP/1.1 200 OK\r\n")) << reply;
  EXPECT_TRUE(reply.ends_with(kAnswer)) << reply;
  // Answered while every one of them was still open, not after they were dropped.
  EXPECT_EQ(CountClosed(hostile.fds), 0u);

  listener.Stop();
  EXPECT_TRUE(WaitFor([&] { return CountClosed(hostile.fds) == hostile.fds.size(); }))
      << "the stopped service to close all 128 connections";
  EXPECT_EQ(listener.http.openConnections, 0u);
}

TEST(ServiceListener, IdleAndSlowClientsAreClosedWhenTheirTimeIsUp) {
  ServiceOptions options;
  options.headTimeout = std::chrono::seconds(1);
  InProcessListener listener(options);
  ASSERT_EQ(listener.Start(), "");
  const int port = listener.http.port;

  // Eight that say nothing, eight that stop halfway, eight that send a byte
  // every 100 ms: the whole head is due within the time, however it trickles.
  Clients clients;
  for (int i = 0; i < 24; ++i)
    ASSERT_TRUE(clients.Open(port, i < 8 ? "" : kWellFormed.substr(0, 10))) << "client " << i;
  std::vector<std::string> replies(clients.fds.size());
  std::vector<bool> closed(clients.fds.size(), false);
  const bool allClosed = WaitFor([&] {
    bool all = true;
    for (std::size_t i = 0; i < clients.fds.size(); ++i) {
      if (!closed[i]) closed[i] = ClosedByService(clients.fds[i], &replies[i]);
      if (!closed[i] && i >= 16) send(clients.fds[i], "a", 1, MSG_NOSIGNAL);
      all = all && closed[i];
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    return all;
  });
  std::size_t stillOpen = 0;
  for (bool isClosed : closed) stillOpen += isClosed ? 0 : 1;
  ASSERT_TRUE(allClosed) << "the service to close all 24 clients; " << stillOpen << " still open";
  for (std::size_t i = 0; i < replies.size(); ++i)
    EXPECT_TRUE(replies[i].starts_with("HTTP/1.1 408 ")) << "client " << i << ": " << replies[i];
  EXPECT_TRUE(WaitFor([&] { return listener.http.openConnections == 0; }))
      << "the service's count of open connections to fall to 0; it is "
      << listener.http.openConnections;
}

TEST(ServiceListener, AtTheCapTheOldestUnfinishedConnectionMakesRoom) {
  ServiceOptions options;
  options.maxConnections = 16;
  options.headTimeout = std::chrono::seconds(120);
  InProcessListener listener(options);
  ASSERT_EQ(listener.Start(), "");
  const int port = listener.http.port;

  Clients idle;
  for (int i = 0; i < 40; ++i) ASSERT_TRUE(idle.Open(port)) << "idle connection " << i;
  ASSERT_TRUE(WaitFor([&] { return CountClosed(idle.fds) == 24; }))
      << "the service to close 24 of 40 idle connections; it closed " << CountClosed(idle.fds);
  // Connections are accepted in the order they were made: the first 24 went.
  for (int i = 0; i < 40; ++i) EXPECT_EQ(ClosedByService(idle.fds[i]), i < 24) << "connection " << i;
  EXPECT_EQ(listener.http.openConnections, 16u);

  const std::string reply = testing_support::RawExchange(port, kWellFormed);
  EXPECT_TRUE(reply.ends_with(kAnswer)) << reply;
  EXPECT_EQ(CountClosed(idle.fds), 25u);  // one more made room for it
  EXPECT_LE(listener.http.peakConnections, 16u);
}

}  // namespace
}  // namespace vokabino
