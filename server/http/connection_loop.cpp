/*
 * Runs one epoll loop that accepts HTTP connections, reads each request head, refuses bad heads
 * itself, and queues good ones as jobs for other threads waiting on jobReady, then writes back the
 * replies they return. Each connection moves through Reading, Working, Writing and Lingering, and
 * its phase decides both what an epoll event means for it and which deadline applies. Finished
 * replies come back through queues.finished, signalled on doneFd, an eventfd watched beside the
 * listener and the wake pipe. OpenEventLoop must succeed before RunEventLoop, and CloseEventLoop
 * releases what is left afterwards. The connection cap is kept by closing the oldest connection
 * still sending its head, or by pausing the listener when there is none.
 */
#include "server/http/connection_loop.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <utility>
#include <vector>

#include "server/http/http_messages.h"
#include "server/http/request_log.h"

namespace vokabino {
namespace {

using Clock = std::chrono::steady_clock;

// After the reply, at most this much of what the client still sends is read and
// dropped before closing anyway.
constexpr std::size_t kMostLingeringBytes = 1 << 20;

// The head's status and reason become the reply: the body is the reason plus a newline, and note
// carries the same reason for the request log.
ServiceReply Refusal(const RequestHead& request) {
  ServiceReply reply;
  reply.status = request.status;
  reply.body = request.reason + "\n";
  reply.note = request.reason;
  return reply;
}

std::string PeerAddress(const sockaddr_storage& address) {
  // Starts as "?", so an address family other than IPv4 or IPv6 is logged as "?".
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

// Ids for epoll's user data: these three, then one per connection, never reused.
constexpr std::uint64_t kListenerId = 0;
constexpr std::uint64_t kWakeId = 1;
constexpr std::uint64_t kDoneId = 2;

// The first call for a connection adds it and later calls modify it, tracked by watched. The new
// event set replaces the old one, so asking for EPOLLOUT stops EPOLLIN reports. Without EPOLLET
// the registration is level-triggered.
void Watch(HttpEventLoop& loop, std::uint64_t id, HttpConnection& connection,
           std::uint32_t events) {
  epoll_event event{};
  event.events = events;
  event.data.u64 = id;
  epoll_ctl(loop.epollFd, connection.watched ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, connection.fd,
            &event);
  connection.watched = true;
}

// Keeps the descriptor open but stops its events. Used while a job is Working, so nothing arrives
// for it until the reply is ready.
void Unwatch(HttpEventLoop& loop, HttpConnection& connection) {
  if (connection.watched) epoll_ctl(loop.epollFd, EPOLL_CTL_DEL, connection.fd, nullptr);
  connection.watched = false;
}

void SetListening(HttpEventLoop& loop, bool on) {
  // Does nothing if the state already matches, or once StopAccepting has closed the listener and
  // set listenFd to -1.
  if (on == loop.listening || loop.http.listenFd < 0) return;
  epoll_event event{};
  // An empty event set keeps the listener registered but silent, so turning it back on is a MOD,
  // never a second ADD.
  event.events = on ? static_cast<std::uint32_t>(EPOLLIN) : 0u;
  event.data.u64 = kListenerId;
  epoll_ctl(loop.epollFd, EPOLL_CTL_MOD, loop.http.listenFd, &event);
  loop.listening = on;
}

// An id no longer in the map is ignored. This lets a connection be closed twice without harm, and
// it makes any later reply for that id find nothing.
void CloseConnection(HttpEventLoop& loop, std::uint64_t id) {
  const auto found = loop.connections.find(id);
  if (found == loop.connections.end()) return;
  close(found->second.fd);  // also takes it out of epoll
  loop.connections.erase(found);
  // Kept equal to the map's size, which CloseEventLoop relies on when it subtracts.
  --loop.http.openConnections;
}

// The reply is out: shut our side and drop what the client still sends until it
// closes, so that closing does not reset the connection under the reply.
void StartLingering(HttpEventLoop& loop, std::uint64_t id, HttpConnection& connection) {
  shutdown(connection.fd, SHUT_WR);
  connection.phase = ConnectionPhase::Lingering;
  connection.bytes.clear();
  // The head buffer is released. From here on, done counts the bytes thrown away while lingering.
  connection.bytes.shrink_to_fit();
  connection.done = 0;
  connection.deadline = Clock::now() + loop.options.lingerTimeout;
  Watch(loop, id, connection, EPOLLIN);
}

// Sends from offset done until every byte is out. On EAGAIN it waits for EPOLLOUT, and the next
// event resumes at the same offset. A zero return or any other error closes the connection.
void ContinueWriting(HttpEventLoop& loop, std::uint64_t id, HttpConnection& connection) {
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
  // Reached only once all bytes are sent, including when the reply is empty.
  StartLingering(loop, id, connection);
}

void StartWriting(HttpEventLoop& loop, std::uint64_t id, HttpConnection& connection,
                  std::string reply) {
  connection.phase = ConnectionPhase::Writing;
  connection.bytes = std::move(reply);
  connection.done = 0;
  // The write deadline counts from the start of writing, not from accept.
  connection.deadline = Clock::now() + loop.options.writeTimeout;
  ContinueWriting(loop, id, connection);
}

// A head that will not be a request: refused here, on the loop's thread, since
// it costs no more than formatting a line.
void Refuse(HttpEventLoop& loop, std::uint64_t id, HttpConnection& connection,
            const RequestHead& request) {
  const ServiceReply reply = Refusal(request);
  if (loop.options.logRequests)
    LogRequest(connection.peer, request, reply, Clock::now() - connection.accepted);
  StartWriting(loop, id, connection, FormatReply(reply.status, reply.body));
}

void HandHeadOver(HttpEventLoop& loop, std::uint64_t id, HttpConnection& connection) {
  // A nonzero status means the parser rejected the head.
  RequestHead request = ReadRequestHead(connection.bytes, loop.options.maxRequestLineBytes);
  if (request.status != 0) {
    Refuse(loop, id, connection, request);
    return;
  }
  // Unwatched and marked Working before queuing, so no event or deadline touches the connection
  // while its job runs.
  Unwatch(loop, connection);
  connection.phase = ConnectionPhase::Working;
  connection.bytes.clear();
  connection.bytes.shrink_to_fit();
  {
    std::lock_guard<std::mutex> guard(loop.queues.lock);
    // The job carries the id, not a reference. Because ids are never reused, a reply for a
    // connection closed meanwhile cannot reach a newer one.
    loop.queues.jobs.push_back({id, connection.peer, connection.accepted, std::move(request)});
  }
  // Notified after the lock is released, so the woken thread does not block on it at once.
  loop.queues.jobReady.notify_one();
}

void ContinueReading(HttpEventLoop& loop, std::uint64_t id, HttpConnection& connection) {
  char buffer[4096];
  for (;;) {
    const ssize_t got = recv(connection.fd, buffer, sizeof buffer, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    // Zero means end of stream. A negative value here is an error other than EINTR or EAGAIN.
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
    // The rescan starts three bytes before the new data, so a match that began in the last old
    // bytes is still found. For example, with 10 bytes held, the search starts at 7.
    const std::size_t searchFrom = connection.bytes.size() < 3 ? 0 : connection.bytes.size() - 3;
    connection.bytes.append(buffer, static_cast<std::size_t>(got));
    switch (ExamineHead(connection.bytes, searchFrom, loop.options.maxRequestLineBytes,
                        loop.options.maxHeadBytes)) {
      case HeadState::Incomplete:
        // Keeps reading until the socket reports EAGAIN.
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

// done adds up the discarded bytes. End of stream, an error, or more than kMostLingeringBytes
// closes the connection, while EAGAIN waits for the next event.
void ContinueLingering(HttpEventLoop& loop, std::uint64_t id, HttpConnection& connection) {
  char buffer[4096];
  for (;;) {
    const ssize_t got = recv(connection.fd, buffer, sizeof buffer, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    // An error adds nothing here, and the check below then closes.
    connection.done += got > 0 ? static_cast<std::size_t>(got) : 0;
    if (got <= 0 || connection.done > kMostLingeringBytes) {
      CloseConnection(loop, id);
      return;
    }
  }
}

void OnConnectionEvent(HttpEventLoop& loop, std::uint64_t id) {
  // Events for ids closed earlier in the same epoll batch find nothing and are ignored.
  const auto found = loop.connections.find(id);
  if (found == loop.connections.end()) return;
  HttpConnection& connection = found->second;
  switch (connection.phase) {
    case ConnectionPhase::Reading:
      ContinueReading(loop, id, connection);
      break;
    case ConnectionPhase::Writing:
      ContinueWriting(loop, id, connection);
      break;
    case ConnectionPhase::Lingering:
      ContinueLingering(loop, id, connection);
      break;
    // Working connections are unwatched, so no event is expected here.
    case ConnectionPhase::Working:
      break;
  }
}

// The open connection that has had longest to send its head, other than except;
// connections.end() when every other one is past its head.
auto OldestUnfinished(HttpEventLoop& loop, std::uint64_t except) {
  // Linear scan over all connections. Passing 0 for except excludes only the listener's id, which
  // is never a connection id.
  auto oldest = loop.connections.end();
  for (auto at = loop.connections.begin(); at != loop.connections.end(); ++at) {
    if (at->second.phase != ConnectionPhase::Reading || at->first == except) continue;
    if (oldest == loop.connections.end() || at->second.accepted < oldest->second.accepted)
      oldest = at;
  }
  return oldest;
}

// Over the limit with newest just accepted: the oldest unfinished one goes.
void MakeRoom(HttpEventLoop& loop, std::uint64_t newest) {
  // The newest is excluded so the connection just accepted is not the one closed. If it is the
  // only connection still reading, nothing closes and the count stays over the limit.
  const auto oldest = OldestUnfinished(loop, newest);
  if (oldest == loop.connections.end()) return;
  const Clock::time_point now = Clock::now();
  // Limited to one log line per minute.
  if (loop.options.logRequests && now >= loop.nextLimitLog) {
    WriteLogLine("vokabino-translate: " + std::to_string(loop.connections.size()) +
                 " connections open, over the most allowed: closing the oldest unfinished\n");
    loop.nextLimitLog = now + std::chrono::minutes(1);
  }
  CloseConnection(loop, oldest->first);
}

void AcceptConnections(HttpEventLoop& loop) {
  // A maxConnections of 0 is treated as 1.
  const std::size_t most = std::max<std::size_t>(loop.options.maxConnections, 1);
  // At most 64 accepts per listener event, so other events get a turn. The level-triggered
  // listener reports again if more are pending.
  for (int round = 0; round < 64; ++round) {
    // Full, with no unfinished head to evict. RunEventLoop turns listening back on once the count
    // drops below the limit.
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
        // MillisecondsToNextDeadline counts acceptAgain, so the loop wakes within about 100 ms to
        // try again.
        loop.acceptAgain = Clock::now() + std::chrono::milliseconds(100);
      }
      return;  // EAGAIN: none left; others (a client gone already): next time
    }
    const std::uint64_t id = loop.nextId++;
    HttpConnection& connection = loop.connections[id];
    connection.fd = fd;
    connection.peer = PeerAddress(address);
    connection.accepted = Clock::now();
    connection.deadline = connection.accepted + loop.options.headTimeout;
    Watch(loop, id, connection, EPOLLIN);
    ++loop.http.openConnections;
    // With a limit of 2 and two connections still reading, a third one makes the size 3, so the
    // older of the first two is closed.
    if (loop.connections.size() > most) MakeRoom(loop, id);
    const std::size_t open = loop.http.openConnections;
    std::size_t peak = loop.http.peakConnections;
    // On failure, compare_exchange_weak reloads peak, so the loop ends as soon as the stored peak
    // is at least open.
    while (open > peak && !loop.http.peakConnections.compare_exchange_weak(peak, open)) {
    }
  }
}

void TakeFinishedReplies(HttpEventLoop& loop) {
  std::uint64_t count = 0;
  // Reading resets the eventfd counter, so it stops reporting readable. The count itself is not
  // needed because the whole list is swapped out.
  [[maybe_unused]] const ssize_t got = read(loop.queues.doneFd, &count, sizeof count);
  std::vector<FinishedReply> finished;
  {
    std::lock_guard<std::mutex> guard(loop.queues.lock);
    // Swapped under the lock so the lock is held only briefly.
    finished.swap(loop.queues.finished);
  }
  for (FinishedReply& done : finished) {
    const auto found = loop.connections.find(done.connection);
    // A reply whose connection has already closed is dropped.
    if (found != loop.connections.end())
      StartWriting(loop, done.connection, found->second, std::move(done.reply));
  }
}

// Deadlines passed: a head not complete in time gets 408, a reply not taken in
// time or a client that lingers is closed.
void EnforceDeadlines(HttpEventLoop& loop, Clock::time_point now) {
  // Ids are collected first because Refuse and CloseConnection can erase map entries, which would
  // break the loop over the map.
  std::vector<std::uint64_t> expired;
  for (const auto& [id, connection] : loop.connections)
    if (connection.phase != ConnectionPhase::Working && connection.deadline <= now) expired.push_back(id);
  for (const std::uint64_t id : expired) {
    const auto found = loop.connections.find(id);
    if (found == loop.connections.end()) continue;
    HttpConnection& connection = found->second;
    if (connection.phase == ConnectionPhase::Reading) {
      // The 408 goes through StartWriting, which sets a fresh write deadline.
      Refuse(loop, id, connection, {408, "request not complete within the time allowed", {}, {}});
    } else {
      CloseConnection(loop, id);
    }
  }
}

// Milliseconds until the next deadline (rounded up), -1 for none.
int MillisecondsToNextDeadline(const HttpEventLoop& loop, Clock::time_point now) {
  Clock::time_point next = Clock::time_point::max();
  for (const auto& [id, connection] : loop.connections)
    if (connection.phase != ConnectionPhase::Working) next = std::min(next, connection.deadline);
  // acceptAgain counts only while the listener is paused by accept errors and the loop is not
  // stopping.
  if (!loop.listening && !loop.http.stopping && loop.acceptAgain > now)
    next = std::min(next, loop.acceptAgain);
  if (next == Clock::time_point::max()) return -1;
  if (next <= now) return 0;
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(next - now).count();
  // Rounding up means the wait never ends before a deadline, so 1.2 ms left waits 2 ms. The 60 s
  // cap wakes the loop at least once a minute.
  return static_cast<int>(std::min<long long>(left, 60'000));
}

// Stopping: no new connections, and those still sending a head are closed; the
// requests already read are answered.
void StopAccepting(HttpEventLoop& loop) {
  if (loop.http.listenFd >= 0) {
    // Closing the listener takes it out of epoll, and setting listenFd to -1 makes SetListening do
    // nothing from then on.
    close(loop.http.listenFd);
    loop.http.listenFd = -1;
  }
  loop.listening = false;
  std::vector<std::uint64_t> unfinished;
  for (const auto& [id, connection] : loop.connections)
    if (connection.phase == ConnectionPhase::Reading) unfinished.push_back(id);
  // Connections that are Working, Writing or Lingering stay open. RunEventLoop ends only after
  // they have all closed.
  for (const std::uint64_t id : unfinished) CloseConnection(loop, id);
}

}  // namespace

// The stopping flag is checked once per iteration, after each wait. When stopped and no connection
// is left, the function returns.
void RunEventLoop(HttpEventLoop& loop) {
  epoll_event events[64];
  bool stopped = false;
  for (;;) {
    if (!stopped && loop.http.stopping) {
      StopAccepting(loop);
      stopped = true;
    }
    if (stopped && loop.connections.empty()) return;
    Clock::time_point now = Clock::now();
    // Resumes listening after a pause, once the accept back-off has passed and the count is below
    // the limit.
    if (!stopped && !loop.listening && now >= loop.acceptAgain &&
        loop.connections.size() < std::max<std::size_t>(loop.options.maxConnections, 1))
      SetListening(loop, true);
    const int ready = epoll_wait(loop.epollFd, events, 64, MillisecondsToNextDeadline(loop, now));
    // On EINTR, ready is negative, so no events are handled and only the deadlines are checked.
    if (ready < 0 && errno != EINTR) {
      // Cannot wait any more: end as on a stop, without waiting for anyone.
      loop.http.stopping = true;
      return;
    }
    for (int i = 0; i < ready; ++i) {
      const std::uint64_t id = events[i].data.u64;
      if (id == kListenerId) {
        // Accepts are skipped once stopping is set, even before StopAccepting has run.
        if (!loop.http.stopping) AcceptConnections(loop);
      } else if (id == kWakeId) {
        char drained[16];
        // The wake pipe is read out fully so it stops reporting readable.
        while (read(loop.http.wakeRead, drained, sizeof drained) > 0) {
        }
      } else if (id == kDoneId) {
        TakeFinishedReplies(loop);
      } else {
        OnConnectionEvent(loop, id);
      }
    }
    // A fresh time is taken because handling the batch takes time.
    EnforceDeadlines(loop, Clock::now());
  }
}

// Returns false at the first failure and leaves already opened descriptors for CloseEventLoop to
// release. listening starts true, matching the EPOLLIN registration of the listener.
bool OpenEventLoop(HttpEventLoop& loop) {
  HttpService& http = loop.http;
  const int flags = fcntl(http.listenFd, F_GETFL);
  // A non-blocking listener makes accept4 return EAGAIN when nothing is waiting instead of
  // blocking the loop.
  if (flags < 0 || fcntl(http.listenFd, F_SETFL, flags | O_NONBLOCK) != 0) return false;
  loop.epollFd = epoll_create1(EPOLL_CLOEXEC);
  loop.queues.doneFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (loop.epollFd < 0 || loop.queues.doneFd < 0) return false;
  const std::pair<int, std::uint64_t> fixed[] = {
      {http.listenFd, kListenerId}, {http.wakeRead, kWakeId}, {loop.queues.doneFd, kDoneId}};
  for (const auto& [fd, id] : fixed) {
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.u64 = id;
    if (epoll_ctl(loop.epollFd, EPOLL_CTL_ADD, fd, &event) != 0) return false;
  }
  loop.listening = true;
  return true;
}

// Closes every remaining connection, the epoll descriptor and the eventfd. The listener and the
// wake pipe are not touched here.
void CloseEventLoop(HttpEventLoop& loop) {
  for (const auto& [id, connection] : loop.connections) close(connection.fd);
  loop.http.openConnections -= loop.connections.size();
  loop.connections.clear();
  if (loop.epollFd >= 0) close(loop.epollFd);
  if (loop.queues.doneFd >= 0) close(loop.queues.doneFd);
}

}  // namespace vokabino
