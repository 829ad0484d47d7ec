#pragma once
// The workers that answer complete requests, and the queues they share with the
// event loop (connection_loop.h). The loop pushes jobs; a worker takes one, asks
// the QueryAnswerer, logs the request, formats the reply, pushes it back and
// writes to doneFd (an eventfd the loop watches). Everything in HttpWorkQueues
// but doneFd is guarded by its lock.
#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/http/http_messages.h"
#include "server/http/http_service.h"

namespace vokabino {

// A usable request handed from the event loop to a worker.
struct HttpJob {
  std::uint64_t connection = 0;  // the loop's id of the connection to answer
  std::string peer;              // the client's address, for the log
  std::chrono::steady_clock::time_point accepted;
  RequestHead request;
};

// The reply handed back.
struct FinishedReply {
  std::uint64_t connection = 0;
  std::string reply;  // the whole reply, as it goes on the wire
};

struct HttpWorkQueues {
  std::mutex lock;
  std::condition_variable jobReady;  // a job was pushed, or closing
  std::deque<HttpJob> jobs;
  std::vector<FinishedReply> finished;
  bool closing = false;  // no more jobs: workers finish what is queued and leave
  int doneFd = -1;       // one 8-byte write per finished reply; owned by the caller
};

// One worker: answers jobs until closing is set and none is left. What the
// answerer throws becomes a 500 with the error in the log line; each request is
// logged (when options.logRequests) before its reply is pushed, so that whoever
// has read a reply finds its line in the log.
void RunWorker(HttpWorkQueues& queues, const QueryAnswerer& answer, const ServiceOptions& options);

// The worker threads, closed and joined however the serving ends, an exception
// included: a joinable std::thread destroyed on the way out would end the whole
// service with std::terminate. Lives on the thread that serves.
struct HttpWorkerPool {
  HttpWorkQueues& queues;
  std::vector<std::thread> threads;
  explicit HttpWorkerPool(HttpWorkQueues& q) : queues(q) {}
  HttpWorkerPool(const HttpWorkerPool&) = delete;
  HttpWorkerPool& operator=(const HttpWorkerPool&) = delete;
  ~HttpWorkerPool();  // sets closing, wakes every worker and joins them
};

}  // namespace vokabino
