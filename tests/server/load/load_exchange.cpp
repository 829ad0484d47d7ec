/*
 * Runs one planned HTTP exchange against a local service for load tests and classifies how it
 * ended. RunExchange connects a non-blocking socket to the loopback address, sends the request as
 * its Delivery says (whole, in pieces with short pauses, half-closed, or closed or reset right
 * after sending), reads until the peer closes, and checks the reply with ParseWholeReply. A single
 * deadline, derived from the timeout, is shared by connect, every send and the read, so it bounds
 * the whole exchange rather than each step. Elapsed time is measured from before the connect.
 */
#include "tests/server/load/load_exchange.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <thread>

namespace vokabino {
namespace {

using Clock = std::chrono::steady_clock;

// Clamps to 0 once the deadline has passed, because poll with a negative timeout would wait with
// no limit.
int MillisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

// A non-blocking socket connected to 127.0.0.1:port, or -1.
int ConnectToLoopback(int port, Clock::time_point deadline) {
  // Non-blocking, so connect and send wait only inside poll, bounded by the deadline.
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
  // The connect is still in progress: POLLOUT signals that it finished, and SO_ERROR says whether
  // it succeeded.
  if (errno == EINPROGRESS) {
    pollfd ready = {fd, POLLOUT, 0};
    int error = 0;
    socklen_t length = sizeof error;
    if (poll(&ready, 1, MillisecondsLeft(deadline)) == 1 &&
        getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0)
      return fd;
  }
  // Any other connect error, a timeout or a failed connect closes the socket, so the caller only
  // sees -1.
  close(fd);
  return -1;
}

// Sends bytes before the deadline; false when the service stopped taking them
// (it may have answered already, so the caller still reads).
bool SendAll(int fd, std::string_view bytes, Clock::time_point deadline) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL makes a send to a closed peer fail with EPIPE instead of raising SIGPIPE and
    // ending the load test.
    const ssize_t wrote = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (wrote > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(wrote));
      continue;
    }
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd ready = {fd, POLLOUT, 0};
      // Poll returns 0 at the deadline or less than 0 on error; either one stops the send.
      if (poll(&ready, 1, MillisecondsLeft(deadline)) <= 0) return false;
      continue;
    }
    // A zero-byte send or any other error means the peer no longer takes bytes.
    return false;
  }
  return true;
}

enum class ReadEnd { Closed, Reset, TimedOut };

// Appends to reply as bytes arrive, so whatever was received is kept even when the read ends in
// Reset or TimedOut.
ReadEnd ReadUntilClosed(int fd, std::string& reply, Clock::time_point deadline) {
  char buffer[4096];
  for (;;) {
    const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
    if (got > 0) {
      reply.append(buffer, static_cast<std::size_t>(got));
      continue;
    }
    if (got == 0) return ReadEnd::Closed;
    if (errno == EINTR) continue;
    // An error such as a connection reset ends the read as Reset.
    if (errno != EAGAIN && errno != EWOULDBLOCK) return ReadEnd::Reset;
    pollfd ready = {fd, POLLIN, 0};
    if (poll(&ready, 1, MillisecondsLeft(deadline)) <= 0) return ReadEnd::TimedOut;
  }
}

// pieceEnds holds end offsets into bytes. An end not past the previous one or beyond the buffer is
// skipped: for 10 bytes and ends {4, 4, 20, 7}, the code sends 0–4, then 4–7 after a 1 + 4 % 2 = 1
// ms pause, then the tail 7–10.
void SendInPieces(int fd, const PlannedRequest& request, Clock::time_point deadline) {
  std::size_t from = 0;
  for (const std::size_t end : request.pieceEnds) {
    if (end <= from || end > request.bytes.size()) continue;
    if (from > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1 + from % 2));
    // A failed send abandons the remaining pieces; RunExchange still reads whatever the service
    // answered.
    if (!SendAll(fd, std::string_view(request.bytes).substr(from, end - from), deadline)) return;
    from = end;
  }
  // Bytes after the last usable end go out in one final send with no pause.
  if (from < request.bytes.size())
    SendAll(fd, std::string_view(request.bytes).substr(from), deadline);
}

}  // namespace

std::string_view ExchangeOutcomeName(ExchangeOutcome outcome) {
  switch (outcome) {
    case ExchangeOutcome::NotSent:
      return "not sent";
    case ExchangeOutcome::ConnectFailed:
      return "connect failed";
    case ExchangeOutcome::Answered:
      return "answered";
    case ExchangeOutcome::GarbledReply:
      return "garbled reply";
    case ExchangeOutcome::ClosedWithoutReply:
      return "closed";
    case ExchangeOutcome::TimedOut:
      return "timed out";
    case ExchangeOutcome::LetGo:
      return "let go";
  }
  // Returned for values outside the enumerators.
  return "?";
}

ExchangeResult RunExchange(int port, const PlannedRequest& request,
                           std::chrono::milliseconds timeout) {
  ExchangeResult result;
  const Clock::time_point start = Clock::now();
  const Clock::time_point deadline = start + timeout;
  // Stamps the outcome and the time since start, which includes the connect, and returns a copy of
  // result.
  auto finish = [&](ExchangeOutcome outcome) {
    result.outcome = outcome;
    result.elapsed = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
    return result;
  };
  const int fd = ConnectToLoopback(port, deadline);
  if (fd < 0) return finish(ExchangeOutcome::ConnectFailed);

  switch (request.delivery) {
    case Delivery::Whole:
      // SendAll's result is ignored here because a service that stopped reading may already have
      // replied.
      SendAll(fd, request.bytes, deadline);
      break;
    case Delivery::InPieces:
      SendInPieces(fd, request, deadline);
      break;
    case Delivery::HalfClose:
      SendAll(fd, request.bytes, deadline);
      // SHUT_WR signals the end of the request while the reply can still be read.
      shutdown(fd, SHUT_WR);
      break;
    case Delivery::CloseAtOnce:
      SendAll(fd, request.bytes, deadline);
      close(fd);
      return finish(ExchangeOutcome::LetGo);
    case Delivery::ResetAtOnce: {
      SendAll(fd, request.bytes, deadline);
      // Linger on with a zero timeout makes close reset the connection instead of closing it
      // normally.
      const linger reset = {1, 0};
      setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
      close(fd);
      return finish(ExchangeOutcome::LetGo);
    }
  }

  std::string reply;
  const ReadEnd end = ReadUntilClosed(fd, reply, deadline);
  close(fd);
  // A timeout counts as TimedOut even when part of a reply had arrived.
  if (end == ReadEnd::TimedOut) return finish(ExchangeOutcome::TimedOut);
  // A reset or close with nothing read is ClosedWithoutReply; a reset after some bytes still goes
  // to parsing.
  if (reply.empty()) return finish(ExchangeOutcome::ClosedWithoutReply);
  std::optional<ParsedReply> parsed = ParseWholeReply(reply);
  if (!parsed) return finish(ExchangeOutcome::GarbledReply);
  result.status = parsed->status;
  result.body = std::move(parsed->body);
  return finish(ExchangeOutcome::Answered);
}

// Accepts only a complete reply: "HTTP/1." at the start, a space at offset 8, three digits at
// offsets 9–11 giving the status ("HTTP/1.1 200 OK" gives 200), a Content-Length header, and a
// body after the blank line of exactly that length.
std::optional<ParsedReply> ParseWholeReply(std::string_view bytes) {
  const std::size_t headEnd = bytes.find("\r\n\r\n");
  if (headEnd == std::string_view::npos || !bytes.starts_with("HTTP/1.") || bytes.size() < 12 ||
      bytes[8] != ' ')
    return std::nullopt;
  ParsedReply reply;
  for (std::size_t i = 9; i < 12; ++i) {
    if (bytes[i] < '0' || bytes[i] > '9') return std::nullopt;
    reply.status = reply.status * 10 + (bytes[i] - '0');
  }
  const std::string_view head = bytes.substr(0, headEnd + 2);
  const std::string_view field = "\r\nContent-Length: ";
  // The search pattern starts with CRLF, so the header only matches at the start of a line, never
  // on the status line.
  const std::size_t at = head.find(field);
  if (at == std::string_view::npos) return std::nullopt;
  // strtoul reads the leading digits of at most 20 characters; a value with no digits reads as 0.
  const std::size_t length =
      std::strtoul(std::string(head.substr(at + field.size(), 20)).c_str(), nullptr, 10);
  reply.body = bytes.substr(headEnd + 4);
  // A body cut short by an early close, or one with extra bytes, makes the reply garbled.
  if (reply.body.size() != length) return std::nullopt;
  return reply;
}

}  // namespace vokabino
