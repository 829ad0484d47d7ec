#pragma once
// The accepting and reading side of the listener (http_service.h gives its
// shape and bounds): one thread, every socket non-blocking under epoll. It
// accepts connections, reads request heads, refuses unusable ones itself (that
// costs no more than formatting a line), hands usable ones to the workers
// (request_workers.h), writes the replies they hand back, then lingers and
// closes. All of it runs on the thread that serves; of HttpService it writes
// only the atomics and listenFd.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "server/http/http_service.h"
#include "server/http/request_workers.h"

namespace vokabino {

enum class ConnectionPhase {
  Reading,    // receiving the request head; deadline: the head's
  Working,    // a worker has the request; not watched, no deadline
  Writing,    // sending the reply; deadline: the write's
  Lingering,  // reply sent and our side shut: dropping what the client still sends
};

struct HttpConnection {
  int fd = -1;
  std::string peer;  // the client's address, for the log
  ConnectionPhase phase = ConnectionPhase::Reading;
  std::chrono::steady_clock::time_point accepted;
  std::chrono::steady_clock::time_point deadline;
  std::string bytes;      // Reading: the head so far; Writing: the reply
  std::size_t done = 0;   // Writing: bytes sent; Lingering: bytes dropped
  bool watched = false;   // registered with epoll
};

struct HttpEventLoop {
  HttpService& http;
  const ServiceOptions& options;
  HttpWorkQueues& queues;
  int epollFd = -1;
  std::unordered_map<std::uint64_t, HttpConnection> connections = {};  // by id, never reused
  std::uint64_t nextId = 16;
  bool listening = false;  // the listener is watched for new connections
  // Accepting waits until then after running out of descriptors.
  std::chrono::steady_clock::time_point acceptAgain = {};
  // The limit is logged at most once a minute.
  std::chrono::steady_clock::time_point nextLimitLog = {};
};

// Makes the listener non-blocking (so that accepting until EAGAIN never waits),
// creates the epoll set and queues.doneFd, and watches the listener, the wake
// pipe and doneFd. False when any of it fails; CloseEventLoop closes what was
// made either way.
bool OpenEventLoop(HttpEventLoop& loop);

// Serves until http.stopping: then closes the listener and the connections
// still sending their head, and returns once the requests already read are
// answered and written. Returns at once, setting http.stopping, when epoll
// cannot wait any more.
void RunEventLoop(HttpEventLoop& loop);

// Closes the connections still open, the epoll set and queues.doneFd. Call it
// once the workers are joined, since they write to doneFd.
void CloseEventLoop(HttpEventLoop& loop);

}  // namespace vokabino
