#pragma once
// The HTTP side of vokabino-translate: "GET /?<query>" answered by the
// QueryAnswerer it is given (the translation service's), every connection closed
// after one reply, one log line per request on standard error.
//
// The request target is taken exactly as received. The player leaves "#" (and
// "&", "+", "=") unescaped inside the line, so a general-purpose HTTP server,
// which cuts the target at "#" as a fragment, would lose the rest of the query;
// hence this small server of our own on POSIX sockets.
//
// Shape: one thread (the caller of ServeHttpService) accepts connections and
// reads request heads, all sockets non-blocking under epoll; a complete head
// goes to options.threads workers, which answer it and hand the reply back for
// that thread to write. So a client that connects and sends nothing, or sends a
// byte a second, holds only a descriptor and a few kilobytes, never a worker.
//
// Bounds: at most options.maxConnections open at once (one more for the moment
// it takes to close another); when a new one comes at the limit, the oldest one
// still sending its head is closed to make room (when every open one is being
// answered, accepting waits and the kernel's backlog holds the rest). The whole
// request head must arrive within options.headTimeout of the connection (else
// 408) and fit options.maxHeadBytes (else 431), the request line
// options.maxRequestLineBytes (else 414); a body is never read. The reply must
// be sent within options.writeTimeout; after it, what the client still sends is
// read and dropped for at most options.lingerTimeout, so that closing does not
// reset the connection under a reply in flight.
//
// Parts: the request head and the reply's bytes in http_messages.h, the log in
// request_log.h, the event loop in connection_loop.h, the workers in
// request_workers.h.
//
// Threading: BindHttpService, then ServeHttpService on one thread;
// StopHttpService from any thread, at any time (it only writes one byte to a
// pipe, so a signal handler could call it too). openConnections and
// peakConnections may be read from any thread.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "server/http/service_reply.h"

namespace vokabino {

struct ServiceOptions {
  std::string bind = "127.0.0.1";  // address to listen on; loopback unless told otherwise
  int port = 7318;                 // 0 lets the system pick a free port (see HttpService::port)
  std::size_t threads = 8;           // workers answering complete requests
  std::size_t maxConnections = 256;  // open at once (each holds one descriptor)
  std::chrono::milliseconds headTimeout{5'000};    // from accepting to the whole request head
  std::chrono::milliseconds writeTimeout{5'000};   // to send the whole reply
  std::chrono::milliseconds lingerTimeout{1'000};  // after the reply, before closing
  std::size_t maxRequestLineBytes = 8192;         // longer: 414
  std::size_t maxHeadBytes = 16384;               // longer: 431
  bool logRequests = true;                        // one line per request on standard error
};

struct HttpService {
  int listenFd = -1;
  int wakeRead = -1;   // StopHttpService writes one byte into wakeWrite
  int wakeWrite = -1;
  int port = 0;        // the port actually bound
  std::atomic<bool> stopping = false;
  std::atomic<std::size_t> openConnections = 0;  // accepted and not yet closed
  std::atomic<std::size_t> peakConnections = 0;  // most open at once while serving
  HttpService() = default;
  HttpService(const HttpService&) = delete;
  HttpService& operator=(const HttpService&) = delete;
  ~HttpService();  // closes the sockets and the pipe
};

// Resolves options.bind, binds and listens. Returns an empty string on success,
// else one line (address in use, not an address of this machine, ...).
std::string BindHttpService(HttpService& http, const ServiceOptions& options);

// Answers the query of one request (the target after "?", exactly as sent; empty
// when there is none). Runs on the workers, several at once; what it throws
// becomes a 500.
using QueryAnswerer = std::function<ServiceReply(std::string_view rawQuery)>;

// Accepts and answers connections until StopHttpService; then closes those
// still sending their head, answers the requests already read, joins the
// workers and returns true. False when the service was not bound or the
// listener's event loop could not be set up. serving, when given, is called on
// this thread once the workers run and the listener is watched, so that a
// "ready" said there is true (a test measuring the service's threads relies on it).
bool ServeHttpService(HttpService& http, const QueryAnswerer& answer,
                      const ServiceOptions& options, const std::function<void()>& serving = {});

void StopHttpService(HttpService& http);

}  // namespace vokabino
