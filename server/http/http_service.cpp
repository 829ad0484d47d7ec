#include "server/http/http_service.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace vokabino {
namespace {

using Clock = std::chrono::steady_clock;

// After the reply, at most this much of what the client still sends is read and
// dropped before closing anyway.
constexpr std::size_t kMostLingeringBytes = 1 << 20;

// Printable ASCII only, so a client cannot break a log line in two.
std::string Printable(std::string_view text, std::size_t limit) {
  std::string shown;
  for (char c : text.substr(0, limit)) shown += (c >= ' ' && c < 0x7F) ? c : '?';
  if (text.size() > limit) shown += "...";
  return shown;
}

std::string_view ReasonPhrase(int status) {
  switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 414: return "URI Too Long";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Error";
  }
}

// One line: client, method, status, engine and line length, time taken, and the
// reason or trouble, if any.
void LogRequest(const std::string& peer, const RequestHead& request, const ServiceReply& reply,
                Clock::duration elapsed) {
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
  char shown[32];
  std::snprintf(shown, sizeof shown, " %.1fms", static_cast<double>(micros) / 1000.0);
  std::string line = "vokabino-translate: " + peer + " " +
                     (request.method.empty() ? "-" : Printable(request.method, 10)) + " " +
                     std::to_string(reply.status);
  if (!reply.engine.empty())
    line += " " + reply.engine + " text=" + std::to_string(reply.textBytes) + "B";
  line += shown;
  if (!reply.note.empty()) line += " (" + Printable(reply.note, 300) + ")";
  WriteLogLine(line + "\n");
}

ServiceReply Refusal(const RequestHead& request) {
  ServiceReply reply;
  reply.status = request.status;
  reply.body = request.reason + "\n";
  reply.note = request.reason;
  return reply;
}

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

// A usable request handed from the event loop to a worker, and the reply handed
// back.
struct Job {
  std::uint64_t connection = 0;
  std::string peer;
  Clock::time_point accepted;
  RequestHead request;
};
struct Finished {
  std::uint64_t connection = 0;
  std::string reply;  // the whole reply, as it goes on the wire
};

// What the event loop and the workers share. The loop pushes jobs; workers take
// them, push the finished replies and write to doneFd (an eventfd the loop
// watches).
struct WorkQueues {
  std::mutex lock;
  std::condition_variable jobReady;  // a job was pushed, or closing
  std::deque<Job> jobs;
  std::vector<Finished> finished;
  bool closing = false;  // no more jobs: workers finish what is queued and leave
  int doneFd = -1;
};

void RunWorker(WorkQueues& queues, const QueryAnswerer& answer, const ServiceOptions& options) {
  for (;;) {
    Job job;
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
      LogRequest(job.peer, job.request, reply, Clock::now() - job.accepted);
    {
      std::lock_guard<std::mutex> guard(queues.lock);
      queues.finished.push_back({job.connection, FormatReply(reply.status, reply.body)});
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t wrote = write(queues.doneFd, &one, sizeof one);
  }
}

// The workers, closed and joined however the serving ends, an exception
// included: a joinable std::thread destroyed on the way out would end the
// whole service with std::terminate.
struct WorkerPool {
  WorkQueues& queues;
  std::vector<std::thread> threads;
  explicit WorkerPool(WorkQueues& q) : queues(q) {}
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;
  ~WorkerPool() {
    {
      std::lock_guard<std::mutex> guard(queues.lock);
      queues.closing = true;
    }
    queues.jobReady.notify_all();
    for (std::thread& thread : threads)
      if (thread.joinable()) thread.join();
  }
};

std::string PeerAddress(const sockaddr_storage& address) {
  char text[INET6_ADDRSTRLEN] = "?";
  if (address.ss_family == AF_INET) {
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text,
              sizeof text);
  } else if (address.ss_family == AF_INET6) {
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr, text,
              sizeof text);
  }
  return text;
}

enum class Phase {
  Reading,    // receiving the request head; deadline: the head's
  Working,    // a worker has the request; not watched, no deadline
  Writing,    // sending the reply; deadline: the write's
  Lingering,  // reply sent and our side shut: dropping what the client still sends
};

struct Connection {
  int fd = -1;
  std::string peer;  // the client's address, for the log
  Phase phase = Phase::Reading;
  Clock::time_point accepted;
  Clock::time_point deadline;
  std::string bytes;      // Reading: the head so far; Writing: the reply
  std::size_t done = 0;   // Writing: bytes sent; Lingering: bytes dropped
  bool watched = false;   // registered with epoll
};

enum class HeadState { Incomplete, Complete, LineTooLong, HeadTooLarge };

// Where a head stands once searchFrom.. has been appended to it.
HeadState ExamineHead(const std::string& head, std::size_t searchFrom,
                      const ServiceOptions& options) {
  const std::size_t lineEnd = head.find('\n');
  if ((lineEnd == std::string::npos ? head.size() : lineEnd) > options.maxRequestLineBytes)
    return HeadState::LineTooLong;
  const std::size_t end = std::min(head.find("\n\r\n", searchFrom), head.find("\n\n", searchFrom));
  if (std::min(end, head.size()) > options.maxHeadBytes) return HeadState::HeadTooLarge;
  return end == std::string::npos ? HeadState::Incomplete : HeadState::Complete;
}

// Ids for epoll's user data: these three, then one per connection, never reused.
constexpr std::uint64_t kListenerId = 0;
constexpr std::uint64_t kWakeId = 1;
constexpr std::uint64_t kDoneId = 2;

// The accepting and reading side; lives on the thread that serves.
struct EventLoop {
  HttpService& http;
  const QueryAnswerer& answer;
  const ServiceOptions& options;
  WorkQueues& queues;
  int epollFd = -1;
  std::unordered_map<std::uint64_t, Connection> connections = {};
  std::uint64_t nextId = 16;
  bool listening = false;                  // the listener is watched for new connections
  Clock::time_point acceptAgain = {};      // after running out of descriptors
  Clock::time_point nextLimitLog = {};     // the limit is logged at most once a minute
};

void Watch(EventLoop& loop, std::uint64_t id, Connection& connection, std::uint32_t events) {
  epoll_event event{};
  event.events = events;
  event.data.u64 = id;
  epoll_ctl(loop.epollFd, connection.watched ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, connection.fd,
            &event);
  connection.watched = true;
}

void Unwatch(EventLoop& loop, Connection& connection) {
  if (connection.watched) epoll_ctl(loop.epollFd, EPOLL_CTL_DEL, connection.fd, nullptr);
  connection.watched = false;
}

void SetListening(EventLoop& loop, bool on) {
  if (on == loop.listening || loop.http.listenFd < 0) return;
  epoll_event event{};
  event.events = on ? static_cast<std::uint32_t>(EPOLLIN) : 0u;
  event.data.u64 = kListenerId;
  epoll_ctl(loop.epollFd, EPOLL_CTL_MOD, loop.http.listenFd, &event);
  loop.listening = on;
}

void CloseConnection(EventLoop& loop, std::uint64_t id) {
  const auto found = loop.connections.find(id);
  if (found == loop.connections.end()) return;
  close(found->second.fd);  // also takes it out of epoll
  loop.connections.erase(found);
  --loop.http.openConnections;
}

// The reply is out: shut our side and drop what the client still sends until it
// closes, so that closing does not reset the connection under the reply.
void StartLingering(EventLoop& loop, std::uint64_t id, Connection& connection) {
  shutdown(connection.fd, SHUT_WR);
  connection.phase = Phase::Lingering;
  connection.bytes.clear();
  connection.bytes.shrink_to_fit();
  connection.done = 0;
  connection.deadline = Clock::now() + loop.options.lingerTimeout;
  Watch(loop, id, connection, EPOLLIN);
}

void ContinueWriting(EventLoop& loop, std::uint64_t id, Connection& connection) {
  while (connection.done < connection.bytes.size()) {
    const ssize_t wrote = send(connection.fd, connection.bytes.data() + connection.done,
                               connection.bytes.size() - connection.done, MSG_NOSIGNAL);
    if (wrote > 0) {
      connection.done += static_cast<std::size_t>(wrote);
      continue;
    }
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      Watch(loop, id, connection, EPOLLOUT);
      return;
    }
    CloseConnection(loop, id);  // the client is gone
    return;
  }
  StartLingering(loop, id, connection);
}

void StartWriting(EventLoop& loop, std::uint64_t id, Connection& connection, std::string reply) {
  connection.phase = Phase::Writing;
  connection.bytes = std::move(reply);
  connection.done = 0;
  connection.deadline = Clock::now() + loop.options.writeTimeout;
  ContinueWriting(loop, id, connection);
}

// A head that will not be a request: refused here, on the loop's thread, since
// it costs no more than formatting a line.
void Refuse(EventLoop& loop, std::uint64_t id, Connection& connection,
            const RequestHead& request) {
  const ServiceReply reply = Refusal(request);
  if (loop.options.logRequests)
    LogRequest(connection.peer, request, reply, Clock::now() - connection.accepted);
  StartWriting(loop, id, connection, FormatReply(reply.status, reply.body));
}

void HandHeadOver(EventLoop& loop, std::uint64_t id, Connection& connection) {
  RequestHead request = ReadRequestHead(connection.bytes, loop.options.maxRequestLineBytes);
  if (request.status != 0) {
    Refuse(loop, id, connection, request);
    return;
  }
  Unwatch(loop, connection);
  connection.phase = Phase::Working;
  connection.bytes.clear();
  connection.bytes.shrink_to_fit();
  {
    std::lock_guard<std::mutex> guard(loop.queues.lock);
    loop.queues.jobs.push_back({id, connection.peer, connection.accepted, std::move(request)});
  }
  loop.queues.jobReady.notify_one();
}

void ContinueReading(EventLoop& loop, std::uint64_t id, Connection& connection) {
  char buffer[4096];
  for (;;) {
    const ssize_t got = recv(connection.fd, buffer, sizeof buffer, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    if (got <= 0) {
      // Closed (or half-closed) by the client, or reset.
      if (connection.bytes.empty()) {
        CloseConnection(loop, id);  // a connection probe, not a request: nothing to log
      } else {
        Refuse(loop, id, connection,
               {400, "connection closed before the request was complete", {}, {}});
      }
      return;
    }
    const std::size_t searchFrom = connection.bytes.size() < 3 ? 0 : connection.bytes.size() - 3;
    connection.bytes.append(buffer, static_cast<std::size_t>(got));
    switch (ExamineHead(connection.bytes, searchFrom, loop.options)) {
      case HeadState::Incomplete:
        continue;
      case HeadState::Complete:
        HandHeadOver(loop, id, connection);
        return;
      case HeadState::LineTooLong:
        Refuse(loop, id, connection,
               {414, "request line longer than " +
                         std::to_string(loop.options.maxRequestLineBytes) + " bytes", {}, {}});
        return;
      case HeadState::HeadTooLarge:
        Refuse(loop, id, connection,
               {431, "request head longer than " + std::to_string(loop.options.maxHeadBytes) +
                         " bytes", {}, {}});
        return;
    }
  }
}

void ContinueLingering(EventLoop& loop, std::uint64_t id, Connection& connection) {
  char buffer[4096];
  for (;;) {
    const ssize_t got = recv(connection.fd, buffer, sizeof buffer, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    connection.done += got > 0 ? static_cast<std::size_t>(got) : 0;
    if (got <= 0 || connection.done > kMostLingeringBytes) {
      CloseConnection(loop, id);
      return;
    }
  }
}

void OnConnectionEvent(EventLoop& loop, std::uint64_t id) {
  const auto found = loop.connections.find(id);
  if (found == loop.connections.end()) return;
  Connection& connection = found->second;
  switch (connection.phase) {
    case Phase::Reading:
      ContinueReading(loop, id, connection);
      break;
    case Phase::Writing:
      ContinueWriting(loop, id, connection);
      break;
    case Phase::Lingering:
      ContinueLingering(loop, id, connection);
      break;
    case Phase::Working:
      break;
  }
}

// The open connection that has had longest to send its head, other than except;
// connections.end() when every other one is past its head.
auto OldestUnfinished(EventLoop& loop, std::uint64_t except) {
  auto oldest = loop.connections.end();
  for (auto at = loop.connections.begin(); at != loop.connections.end(); ++at) {
    if (at->second.phase != Phase::Reading || at->first == except) continue;
    if (oldest == loop.connections.end() || at->second.accepted < oldest->second.accepted)
      oldest = at;
  }
  return oldest;
}

// Over the limit with newest just accepted: the oldest unfinished one goes.
void MakeRoom(EventLoop& loop, std::uint64_t newest) {
  const auto oldest = OldestUnfinished(loop, newest);
  if (oldest == loop.connections.end()) return;
  const Clock::time_point now = Clock::now();
  if (loop.options.logRequests && now >= loop.nextLimitLog) {
    WriteLogLine("vokabino-translate: " + std::to_string(loop.connections.size()) +
                 " connections open, over the most allowed: closing the oldest unfinished\n");
    loop.nextLimitLog = now + std::chrono::minutes(1);
  }
  CloseConnection(loop, oldest->first);
}

void AcceptConnections(EventLoop& loop) {
  const std::size_t most = std::max<std::size_t>(loop.options.maxConnections, 1);
  for (int round = 0; round < 64; ++round) {
    if (loop.connections.size() >= most &&
        OldestUnfinished(loop, 0) == loop.connections.end()) {
      SetListening(loop, false);  // every one is being answered: until one closes
      return;
    }
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    const int fd = accept4(loop.http.listenFd, reinterpret_cast<sockaddr*>(&address), &length,
                           SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) {
      if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
        // Out of descriptors or memory: wait for some to be given back.
        SetListening(loop, false);
        loop.acceptAgain = Clock::now() + std::chrono::milliseconds(100);
      }
      return;  // EAGAIN: none left; others (a client gone already): next time
    }
    const std::uint64_t id = loop.nextId++;
    Connection& connection = loop.connections[id];
    connection.fd = fd;
    connection.peer = PeerAddress(address);
    connection.accepted = Clock::now();
    connection.deadline = connection.accepted + loop.options.headTimeout;
    Watch(loop, id, connection, EPOLLIN);
    ++loop.http.openConnections;
    if (loop.connections.size() > most) MakeRoom(loop, id);
    const std::size_t open = loop.http.openConnections;
    std::size_t peak = loop.http.peakConnections;
    while (open > peak && !loop.http.peakConnections.compare_exchange_weak(peak, open)) {
    }
  }
}

void TakeFinishedReplies(EventLoop& loop) {
  std::uint64_t count = 0;
  [[maybe_unused]] const ssize_t got = read(loop.queues.doneFd, &count, sizeof count);
  std::vector<Finished> finished;
  {
    std::lock_guard<std::mutex> guard(loop.queues.lock);
    finished.swap(loop.queues.finished);
  }
  for (Finished& done : finished) {
    const auto found = loop.connections.find(done.connection);
    if (found != loop.connections.end())
      StartWriting(loop, done.connection, found->second, std::move(done.reply));
  }
}

// Deadlines passed: a head not complete in time gets 408, a reply not taken in
// time or a client that lingers is closed.
void EnforceDeadlines(EventLoop& loop, Clock::time_point now) {
  std::vector<std::uint64_t> expired;
  for (const auto& [id, connection] : loop.connections)
    if (connection.phase != Phase::Working && connection.deadline <= now) expired.push_back(id);
  for (const std::uint64_t id : expired) {
    const auto found = loop.connections.find(id);
    if (found == loop.connections.end()) continue;
    Connection& connection = found->second;
    if (connection.phase == Phase::Reading) {
      Refuse(loop, id, connection, {408, "request not complete within the time allowed", {}, {}});
    } else {
      CloseConnection(loop, id);
    }
  }
}

// Milliseconds until the next deadline (rounded up), -1 for none.
int MillisecondsToNextDeadline(const EventLoop& loop, Clock::time_point now) {
  Clock::time_point next = Clock::time_point::max();
  for (const auto& [id, connection] : loop.connections)
    if (connection.phase != Phase::Working) next = std::min(next, connection.deadline);
  if (!loop.listening && !loop.http.stopping && loop.acceptAgain > now)
    next = std::min(next, loop.acceptAgain);
  if (next == Clock::time_point::max()) return -1;
  if (next <= now) return 0;
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(next - now).count();
  return static_cast<int>(std::min<long long>(left, 60'000));
}

// Stopping: no new connections, and those still sending a head are closed; the
// requests already read are answered.
void StopAccepting(EventLoop& loop) {
  if (loop.http.listenFd >= 0) {
    close(loop.http.listenFd);
    loop.http.listenFd = -1;
  }
  loop.listening = false;
  std::vector<std::uint64_t> unfinished;
  for (const auto& [id, connection] : loop.connections)
    if (connection.phase == Phase::Reading) unfinished.push_back(id);
  for (const std::uint64_t id : unfinished) CloseConnection(loop, id);
}

void RunEventLoop(EventLoop& loop) {
  epoll_event events[64];
  bool stopped = false;
  for (;;) {
    if (!stopped && loop.http.stopping) {
      StopAccepting(loop);
      stopped = true;
    }
    if (stopped && loop.connections.empty()) return;
    Clock::time_point now = Clock::now();
    if (!stopped && !loop.listening && now >= loop.acceptAgain &&
        loop.connections.size() < std::max<std::size_t>(loop.options.maxConnections, 1))
      SetListening(loop, true);
    const int ready = epoll_wait(loop.epollFd, events, 64, MillisecondsToNextDeadline(loop, now));
    if (ready < 0 && errno != EINTR) {
      // Cannot wait any more: end as on a stop, without waiting for anyone.
      loop.http.stopping = true;
      return;
    }
    for (int i = 0; i < ready; ++i) {
      const std::uint64_t id = events[i].data.u64;
      if (id == kListenerId) {
        if (!loop.http.stopping) AcceptConnections(loop);
      } else if (id == kWakeId) {
        char drained[16];
        while (read(loop.http.wakeRead, drained, sizeof drained) > 0) {
        }
      } else if (id == kDoneId) {
        TakeFinishedReplies(loop);
      } else {
        OnConnectionEvent(loop, id);
      }
    }
    EnforceDeadlines(loop, Clock::now());
  }
}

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

RequestHead ReadRequestHead(std::string_view head, std::size_t maxRequestLineBytes) {
  RequestHead request;
  std::string_view line = head.substr(0, head.find('\n'));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.size() > maxRequestLineBytes) {
    return {414, "request line longer than " + std::to_string(maxRequestLineBytes) + " bytes",
            {}, {}};
  }
  const std::size_t firstSpace = line.find(' ');
  const std::size_t lastSpace = line.rfind(' ');
  if (firstSpace == std::string_view::npos || firstSpace == lastSpace || firstSpace == 0) {
    return {400, "malformed request line", {}, {}};
  }
  const std::string_view method = line.substr(0, firstSpace);
  const std::string_view target = line.substr(firstSpace + 1, lastSpace - firstSpace - 1);
  const std::string_view version = line.substr(lastSpace + 1);
  bool methodOk = true;
  for (char c : method) methodOk = methodOk && c >= 'A' && c <= 'Z';
  bool targetOk = !target.empty();
  for (char c : target) targetOk = targetOk && c > ' ' && c != 0x7F;
  if (!methodOk || !targetOk || !version.starts_with("HTTP/1.") || version.size() != 8) {
    return {400, "malformed request line", std::string(method.substr(0, 16)), {}};
  }
  request.method = method;
  request.target = target;
  if (method != "GET") {
    request.status = 405;
    request.reason = "method not allowed: only GET / is served";
    return request;
  }
  if (target.substr(0, target.find('?')) != "/") {
    request.status = 404;
    request.reason = "not found: only GET / is served";
  }
  return request;
}

std::string FormatReply(int status, std::string_view body) {
  std::string reply = "HTTP/1.1 " + std::to_string(status) + " " +
                      std::string(ReasonPhrase(status)) +
                      "\r\nContent-Type: text/plain; charset=us-ascii\r\nContent-Length: " +
                      std::to_string(body.size()) + "\r\nConnection: close\r\n";
  if (status == 405) reply += "Allow: GET\r\n";
  reply += "\r\n";
  reply += body;
  return reply;
}

void WriteLogLine(const std::string& line) {
  std::size_t done = 0;
  while (done < line.size()) {
    const ssize_t wrote = write(STDERR_FILENO, line.data() + done, line.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return;
    done += static_cast<std::size_t>(wrote);
  }
}

std::string BindHttpService(HttpService& http, const ServiceOptions& options) {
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
    if (fd >= 0) close(fd);
    return error;
  }
  sockaddr_storage bound{};
  socklen_t length = sizeof bound;
  getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length);
  http.port = ntohs(bound.ss_family == AF_INET6
                        ? reinterpret_cast<const sockaddr_in6&>(bound).sin6_port
                        : reinterpret_cast<const sockaddr_in&>(bound).sin_port);
  http.listenFd = fd;
  if (http.wakeRead < 0) {
    int wake[2];
    if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) return std::string("pipe: ") + std::strerror(errno);
    http.wakeRead = wake[0];
    http.wakeWrite = wake[1];
  }
  return {};
}

bool ServeHttpService(HttpService& http, const QueryAnswerer& answer,
                      const ServiceOptions& options, const std::function<void()>& serving) {
  if (http.listenFd < 0 || http.wakeRead < 0) return false;
  WorkQueues queues;
  EventLoop loop{http, answer, options, queues};
  // Closed on every way out, after the workers (declared later) are joined.
  struct Descriptors {
    EventLoop& loop;
    ~Descriptors() {
      for (const auto& [id, connection] : loop.connections) close(connection.fd);
      loop.http.openConnections -= loop.connections.size();
      loop.connections.clear();
      if (loop.epollFd >= 0) close(loop.epollFd);
      if (loop.queues.doneFd >= 0) close(loop.queues.doneFd);
    }
  } descriptors{loop};
  // Non-blocking, so that accepting until EAGAIN never waits.
  const int flags = fcntl(http.listenFd, F_GETFL);
  if (flags < 0 || fcntl(http.listenFd, F_SETFL, flags | O_NONBLOCK) != 0) return false;
  loop.epollFd = epoll_create1(EPOLL_CLOEXEC);
  queues.doneFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (loop.epollFd < 0 || queues.doneFd < 0) return false;
  const std::pair<int, std::uint64_t> fixed[] = {
      {http.listenFd, kListenerId}, {http.wakeRead, kWakeId}, {queues.doneFd, kDoneId}};
  for (const auto& [fd, id] : fixed) {
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.u64 = id;
    if (epoll_ctl(loop.epollFd, EPOLL_CTL_ADD, fd, &event) != 0) return false;
  }
  loop.listening = true;
  http.peakConnections = 0;

  WorkerPool workers(queues);
  for (std::size_t i = 0; i < std::max<std::size_t>(options.threads, 1); ++i)
    workers.threads.emplace_back([&] { RunWorker(queues, answer, options); });
  if (serving) serving();
  RunEventLoop(loop);
  CloseIfOpen(http.listenFd);
  return true;
}

void StopHttpService(HttpService& http) {
  http.stopping = true;
  const char wake = 1;
  [[maybe_unused]] const ssize_t wrote = write(http.wakeWrite, &wake, 1);
}

}  // namespace vokabino
