#include "server/http/request_workers.h"

#include <unistd.h>

#include <exception>

#include "server/http/request_log.h"

namespace vokabino {
namespace {

// The answer to a usable request; runs on a worker. Nothing thrown on the way
// (memory, a thread the engine could not start) may end the worker, so it
// becomes a 500 and a log line.
ServiceReply AnswerRequest(const QueryAnswerer& answer, const RequestHead& request) {
  try {
    const std::size_t mark = request.target.find('?');
    return answer(
        mark == std::string::npos ? std::string_view()
                                           : std::string_view(request.target).substr(mark + 1));
  } catch (const std::exception& error) {
    ServiceReply reply;
    reply.status = 500;
    reply.body = "internal error\n";
    reply.note = std::string("internal error: ") + error.what();
    return reply;
  }
}

}  // namespace

void RunWorker(HttpWorkQueues& queues, const QueryAnswerer& answer, const ServiceOptions& options) {
  for (;;) {
    HttpJob job;
    {
      std::unique_lock<std::mutex> guard(queues.lock);
      queues.jobReady.wait(guard, [&] { return !queues.jobs.empty() || queues.closing; });
      if (queues.jobs.empty()) return;
      job = std::move(queues.jobs.front());
      queues.jobs.pop_front();
    }
    const ServiceReply reply = AnswerRequest(answer, job.request);
    // Logged before the reply goes out, so that whoever has read a reply finds
    // its line in the log.
    if (options.logRequests)
      LogRequest(job.peer, job.request, reply, std::chrono::steady_clock::now() - job.accepted);
    {
      std::lock_guard<std::mutex> guard(queues.lock);
      queues.finished.push_back({job.connection, FormatReply(reply.status, reply.body)});
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t wrote = write(queues.doneFd, &one, sizeof one);
  }
}

HttpWorkerPool::~HttpWorkerPool() {
  {
    std::lock_guard<std::mutex> guard(queues.lock);
    queues.closing = true;
  }
  queues.jobReady.notify_all();
  for (std::thread& thread : threads)
    if (thread.joinable()) thread.join();
}

}  // namespace vokabino
