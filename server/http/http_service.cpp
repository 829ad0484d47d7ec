/*
 * Sets up, runs and stops the listener. BindHttpService opens the socket and the wake pipe, and
 * ServeHttpService refuses to run until both exist. Serving opens the event loop, starts the
 * workers and runs the loop on the calling thread. StopHttpService sets the stop flag and then
 * wakes the loop with one byte on the pipe.
 */
#include "server/http/http_service.h"

#include <fcntl.h>
#include <netdb.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "server/http/connection_loop.h"
#include "server/http/request_workers.h"

namespace vokabino {
namespace {

// Resets fd to -1 so a later call or the destructor never closes the same number twice.
void CloseIfOpen(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

}  // namespace

HttpService::~HttpService() {
  CloseIfOpen(listenFd);
  CloseIfOpen(wakeRead);
  CloseIfOpen(wakeWrite);
}

std::string BindHttpService(HttpService& http, const ServiceOptions& options) {
  // Binding again replaces the old listener; the wake pipe made by an earlier call is kept (see
  // below).
  CloseIfOpen(http.listenFd);
  const std::string where = options.bind + ":" + std::to_string(options.port);
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(options.port);
  if (const int error = getaddrinfo(options.bind.c_str(), port.c_str(), &hints, &found);
      error != 0) {
    return "cannot listen on " + where + ": " + gai_strerror(error);
  }
  // Only the first address getaddrinfo returns is tried.
  const int fd = socket(found->ai_family, found->ai_socktype | SOCK_CLOEXEC, found->ai_protocol);
  std::string error;
  if (fd < 0) {
    error = std::string("socket: ") + std::strerror(errno);
  } else {
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (bind(fd, found->ai_addr, found->ai_addrlen) != 0 || listen(fd, 128) != 0)
      error = "cannot listen on " + where + ": " + std::strerror(errno);
  }
  freeaddrinfo(found);
  if (!error.empty()) {
    // On failure, listenFd stays -1, since it was closed at the start.
    if (fd >= 0) close(fd);
    return error;
  }
  sockaddr_storage bound{};
  socklen_t length = sizeof bound;
  // Reads the port back from the socket, so port 0 ends up as the port the system picked.
  getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length);
  http.port = ntohs(bound.ss_family == AF_INET6
                        ? reinterpret_cast<const sockaddr_in6&>(bound).sin6_port
                        : reinterpret_cast<const sockaddr_in&>(bound).sin_port);
  http.listenFd = fd;
  if (http.wakeRead < 0) {
    int wake[2];
    // The pipe is non-blocking, so StopHttpService's write never waits.
    if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) return std::string("pipe: ") + std::strerror(errno);
    http.wakeRead = wake[0];
    http.wakeWrite = wake[1];
  }
  return {};
}

bool ServeHttpService(HttpService& http, const QueryAnswerer& answer,
                      const ServiceOptions& options, const std::function<void()>& serving) {
  if (http.listenFd < 0 || http.wakeRead < 0) return false;
  HttpWorkQueues queues;
  HttpEventLoop loop{http, options, queues};
  // Closed on every way out, after the workers (declared later) are joined.
  struct Descriptors {
    HttpEventLoop& loop;
    ~Descriptors() { CloseEventLoop(loop); }
  } descriptors{loop};
  if (!OpenEventLoop(loop)) return false;
  // Peak is counted afresh for each serve.
  http.peakConnections = 0;

  HttpWorkerPool workers(queues);
  // At least one worker runs, even when options.threads is 0.
  for (std::size_t i = 0; i < std::max<std::size_t>(options.threads, 1); ++i)
    workers.threads.emplace_back([&] { RunWorker(queues, answer, options); });
  if (serving) serving();
  RunEventLoop(loop);
  CloseIfOpen(http.listenFd);
  return true;
}

void StopHttpService(HttpService& http) {
  // The flag is set before the byte is written, so the loop finds stopping already true when the
  // byte wakes it.
  http.stopping = true;
  const char wake = 1;
  [[maybe_unused]] const ssize_t wrote = write(http.wakeWrite, &wake, 1);
}

}  // namespace vokabino
