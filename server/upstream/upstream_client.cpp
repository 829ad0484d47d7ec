/*
 * Sends JSON POST requests over HTTP/1.1, plain or TLS, to the one address a client is made for,
 * and keeps finished connections for reuse. PostToUpstream takes an idle connection or opens a new
 * one: it resolves the name, connects to each address in turn, then runs a TLS handshake with
 * certificate and host checks. It writes the request, reads one answer with ReadAnswer, and
 * returns the connection to the idle list when the answer allows. Every wait goes through WaitFor,
 * which watches the socket, the request's one deadline and the client's stop eventfd together. The
 * client's mutex guards only the TLS context and the idle list; the counters and the stop flag are
 * atomics.
 */
#include "server/upstream/upstream_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>

namespace vokabino {

namespace {

using Clock = std::chrono::steady_clock;

// Longest head (status line and headers) and chunk-size line taken.
constexpr std::size_t kMaxHeadBytes = 16 * 1024;
// A chunk-size or trailer line longer than this makes TakeLine fail.
constexpr std::size_t kMaxLineBytes = 1024;

// Closed means the peer ended the stream in order; Failed is any other socket or TLS error.
enum class Io { Done, Closed, TimedOut, Stopped, Failed };

// Writes on a socket whose peer has gone raise SIGPIPE, which would end a
// program that does not ignore it; OpenSSL writes with write(). While an
// exchange runs its thread blocks SIGPIPE, and a SIGPIPE raised meanwhile is
// taken before the mask is restored.
class SigpipeHold {
 public:
  // Records whether SIGPIPE was already pending before blocking it, so the destructor drains only
  // a signal raised during the exchange and leaves an earlier one to the thread.
  SigpipeHold() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    wasPending_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
  }
  ~SigpipeHold() {
    if (!wasPending_) {
      const timespec zero{0, 0};
      // With a zero timeout, takes each pending SIGPIPE without waiting until none is left.
      while (sigtimedwait(&pipe_, nullptr, &zero) > 0) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }
  SigpipeHold(const SigpipeHold&) = delete;
  SigpipeHold& operator=(const SigpipeHold&) = delete;

 private:
  sigset_t pipe_{};
  sigset_t old_{};
  bool wasPending_ = false;
};

}  // namespace

// One connection to the engine, owned by the exchange using it or by the
// client's idle list.
struct UpstreamConnection {
  int fd = -1;
  SSL* ssl = nullptr;
  std::string pending;  // bytes read past the last answer (none on a kept connection)
  ~UpstreamConnection() {
    if (ssl != nullptr) SSL_free(ssl);
    if (fd >= 0) ::close(fd);
  }
};

struct UpstreamClient {
  UpstreamClientOptions options;
  int stopFd = -1;  // an eventfd, readable once stopped: every wait watches it
  std::atomic<bool> stopped = false;
  // These counters are read by UpstreamConnectionsOpened and UpstreamTlsContextsLoaded; they only
  // grow.
  std::atomic<std::size_t> connectionsOpened = 0;
  std::atomic<std::size_t> contextsLoaded = 0;

  std::mutex lock;  // guards what follows
  SSL_CTX* tls = nullptr;
  std::string tlsProblem;  // why the context cannot be made, once tried
  std::vector<std::unique_ptr<UpstreamConnection>> idle;

  // Idle connections are freed first, since their SSL objects were made from tls.
  ~UpstreamClient() {
    idle.clear();
    if (tls != nullptr) SSL_CTX_free(tls);
    if (stopFd >= 0) ::close(stopFd);
  }
};

namespace {

// Waits until fd is ready for events, the deadline passes or the client stops.
Io WaitFor(const UpstreamClient& client, int fd, short events, Clock::time_point deadline) {
  // Each round rechecks the stop flag and the deadline, so a poll that returns with nothing ready
  // just loops until the deadline passes.
  for (;;) {
    if (client.stopped) return Io::Stopped;
    const auto now = Clock::now();
    if (now >= deadline) return Io::TimedOut;
    // Rounds the time left up so poll does not return just before the deadline and spin; the value
    // is clamped to INT_MAX because poll takes an int timeout.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
    pollfd waits[2] = {{fd, events, 0}, {client.stopFd, POLLIN, 0}};
    // Without an eventfd only the socket is polled, and a stop is seen only when this poll
    // returns.
    const int ready = ::poll(waits, client.stopFd >= 0 ? 2 : 1,
                             static_cast<int>(std::min<long long>(left, INT_MAX)));
    if (ready < 0) {
      if (errno == EINTR) continue;
      return Io::Failed;
    }
    // When both fire in the same poll, the stop takes precedence over readiness.
    if (waits[1].revents != 0) return Io::Stopped;
    if (waits[0].revents != 0) return Io::Done;
  }
}

// An OpenSSL call that wants the socket readable or writable first.
Io WaitForTls(const UpstreamClient& client, UpstreamConnection& connection, int result,
              Clock::time_point deadline) {
  // Maps OpenSSL's reason to a wait in the wanted direction; the caller then retries its OpenSSL
  // call.
  switch (SSL_get_error(connection.ssl, result)) {
    case SSL_ERROR_WANT_READ:
      return WaitFor(client, connection.fd, POLLIN, deadline);
    case SSL_ERROR_WANT_WRITE:
      return WaitFor(client, connection.fd, POLLOUT, deadline);
    case SSL_ERROR_ZERO_RETURN:
      return Io::Closed;
    case SSL_ERROR_SYSCALL:
      // An SSL_ERROR_SYSCALL with errno 0 is taken as the peer closing without a TLS close notice.
      return errno == 0 ? Io::Closed : Io::Failed;
    default:
      return Io::Failed;
  }
}

Io WriteAll(const UpstreamClient& client, UpstreamConnection& connection, std::string_view bytes,
            Clock::time_point deadline) {
  // Loops until every byte is written; a partial write only advances the view.
  while (!bytes.empty()) {
    if (connection.ssl != nullptr) {
      ERR_clear_error();
      // SSL_write takes an int length, so a very large request goes out in pieces of at most
      // INT_MAX bytes.
      const int chunk = static_cast<int>(std::min<std::size_t>(bytes.size(), INT_MAX));
      const int written = SSL_write(connection.ssl, bytes.data(), chunk);
      if (written > 0) {
        bytes.remove_prefix(static_cast<std::size_t>(written));
        continue;
      }
      if (const Io waited = WaitForTls(client, connection, written, deadline); waited != Io::Done)
        return waited == Io::Closed ? Io::Failed : waited;
      continue;
    }
    // MSG_NOSIGNAL keeps plain sockets from raising SIGPIPE; the TLS path relies on SigpipeHold
    // instead.
    const ssize_t written = ::send(connection.fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (const Io waited = WaitFor(client, connection.fd, POLLOUT, deadline); waited != Io::Done)
        return waited;
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else {
      return Io::Failed;
    }
  }
  return Io::Done;
}

// Reads what has come (at least one byte) onto connection.pending.
Io ReadSome(const UpstreamClient& client, UpstreamConnection& connection, Clock::time_point deadline) {
  // Returns after one successful read of up to 16 KiB, so callers loop until they have what they
  // need.
  char buffer[16 * 1024];
  for (;;) {
    // A server that writes its head and body apart without TCP_NODELAY holds
    // the body until the head is acknowledged; on a kept connection Linux
    // would delay that acknowledgement by up to 40 ms. Asked again before
    // each read, since the kernel drops it on its own.
    const int on = 1;
    ::setsockopt(connection.fd, IPPROTO_TCP, TCP_QUICKACK, &on, sizeof on);
    if (connection.ssl != nullptr) {
      ERR_clear_error();
      const int got = SSL_read(connection.ssl, buffer, sizeof buffer);
      if (got > 0) {
        connection.pending.append(buffer, static_cast<std::size_t>(got));
        return Io::Done;
      }
      if (const Io waited = WaitForTls(client, connection, got, deadline); waited != Io::Done)
        return waited;
      continue;
    }
    const ssize_t got = ::recv(connection.fd, buffer, sizeof buffer, 0);
    if (got > 0) {
      connection.pending.append(buffer, static_cast<std::size_t>(got));
      return Io::Done;
    }
    // A zero-byte recv means the peer closed its side.
    if (got == 0) return Io::Closed;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return Io::Failed;
    if (const Io waited = WaitFor(client, connection.fd, POLLIN, deadline); waited != Io::Done)
      return waited;
  }
}

// Also strips a trailing carriage return, so lines ended by CRLF or by a bare LF read the same.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

// Base64 with padding, for the Basic authorisation header. One leftover byte pads with two '=', so
// "a" becomes "YQ=="; two leftover bytes pad with one.
std::string Base64(std::string_view bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                       (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                       static_cast<unsigned char>(bytes[i + 2]);
    out += {kDigits[v >> 18], kDigits[(v >> 12) & 63], kDigits[(v >> 6) & 63], kDigits[v & 63]};
  }
  if (i + 1 == bytes.size()) {
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    out += {kDigits[v >> 18], kDigits[(v >> 12) & 63], '=', '='};
  } else if (i + 2 == bytes.size()) {
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                       (static_cast<unsigned char>(bytes[i + 1]) << 8);
    out += {kDigits[v >> 18], kDigits[(v >> 12) & 63], kDigits[(v >> 6) & 63], '='};
  }
  return out;
}

// The TLS context, made at the first https exchange and kept; null with
// problem set when it cannot be made.
SSL_CTX* TlsContext(UpstreamClient& client, std::string& problem) {
  // Works under the lock so that threads racing on their first https request build only one
  // context. A failure is remembered in tlsProblem and repeated without another try.
  std::lock_guard<std::mutex> hold(client.lock);
  if (client.tls != nullptr) return client.tls;
  if (!client.tlsProblem.empty()) {
    problem = client.tlsProblem;
    return nullptr;
  }
  SSL_CTX* context = SSL_CTX_new(TLS_client_method());
  if (context == nullptr) {
    problem = client.tlsProblem = "OpenSSL could not make a TLS context";
    return nullptr;
  }
  // Requires TLS 1.2 or later, and the handshake fails unless the peer's certificate chains to a
  // trusted authority.
  SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
  SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
  // The system's store where OpenSSL looks for it, SSL_CERT_FILE and
  // SSL_CERT_DIR included; a store that is missing shows as an unverified
  // certificate, with the hint that goes with it.
  ERR_clear_error();
  SSL_CTX_set_default_verify_paths(context);
  ERR_clear_error();
  const std::string& caFile = client.options.caFile;
  // ca_file adds to the system store rather than replacing it. A file that cannot be loaded makes
  // every later https request fail with the same message.
  if (!caFile.empty() && SSL_CTX_load_verify_locations(context, caFile.c_str(), nullptr) != 1) {
    ERR_clear_error();
    SSL_CTX_free(context);
    problem = client.tlsProblem = "ca_file " + caFile + " holds no certificate OpenSSL can read";
    return nullptr;
  }
  client.tls = context;
  ++client.contextsLoaded;
  return context;
}

// Name and IP mismatches get their own wording; every other verification error suggests setting
// ca_file.
std::string CertificateProblem(long result) {
  std::string why = X509_verify_cert_error_string(result);
  if (result == X509_V_ERR_HOSTNAME_MISMATCH || result == X509_V_ERR_IP_ADDRESS_MISMATCH)
    return "the server's certificate could not be verified: it is for another name (" + why + ")";
  return "the server's certificate could not be verified (" + why +
         "); for a server with its own authority, set ca_file";
}

// Holds either a connection with fault None, or a fault and its problem with no connection.
struct Opened {
  std::unique_ptr<UpstreamConnection> connection;
  ExchangeFault fault = ExchangeFault::None;
  std::string problem;
};

Opened Fail(ExchangeFault fault, std::string problem) {
  Opened opened;
  opened.fault = fault;
  opened.problem = std::move(problem);
  return opened;
}

// Any other Io, Failed and Closed included, is reported as Unreachable.
ExchangeFault FaultOf(Io io) {
  switch (io) {
    case Io::TimedOut:
      return ExchangeFault::TimedOut;
    case Io::Stopped:
      return ExchangeFault::Stopped;
    default:
      return ExchangeFault::Unreachable;
  }
}

// Connects to one numeric address; the socket is non-blocking from the start.
Io ConnectTo(const UpstreamClient& client, const std::string& numeric, int port,
             Clock::time_point deadline, int& fd, int& error) {
  // The address is tried as IPv4 first, then IPv6; anything else fails with EINVAL without opening
  // a socket.
  sockaddr_storage storage{};
  socklen_t length = 0;
  auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
  if (::inet_pton(AF_INET, numeric.c_str(), &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    v4->sin_port = htons(static_cast<std::uint16_t>(port));
    length = sizeof *v4;
  } else if (::inet_pton(AF_INET6, numeric.c_str(), &v6->sin6_addr) == 1) {
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(static_cast<std::uint16_t>(port));
    length = sizeof *v6;
  } else {
    error = EINVAL;
    return Io::Failed;
  }
  fd = ::socket(storage.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error = errno;
    return Io::Failed;
  }
  // A non-blocking connect usually returns EINPROGRESS. Writability then marks completion, and
  // SO_ERROR holds the result, 0 on success.
  if (::connect(fd, reinterpret_cast<sockaddr*>(&storage), length) != 0) {
    if (errno != EINPROGRESS) {
      error = errno;
      return Io::Failed;
    }
    if (const Io waited = WaitFor(client, fd, POLLOUT, deadline); waited != Io::Done) return waited;
    socklen_t size = sizeof error;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
    if (error != 0) return Io::Failed;
  }
  // Nagle's algorithm is turned off so small writes are sent at once.
  const int on = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return Io::Done;
}

// The TLS context is fetched before the name is resolved, so a ca_file that cannot be loaded fails
// before any look-up or connection.
Opened OpenConnection(UpstreamClient& client, Clock::time_point deadline) {
  const UpstreamAddress& address = client.options.address;
  SSL_CTX* tls = nullptr;
  if (address.scheme == "https") {
    std::string problem;
    tls = TlsContext(client, problem);
    if (tls == nullptr) return Fail(ExchangeFault::Unreachable, problem);
  }
  const Resolution resolved = client.options.resolver(address.host, deadline);
  if (client.stopped) return Fail(ExchangeFault::Stopped, "stopped");
  if (resolved.addresses.empty()) {
    return Fail(resolved.timedOut ? ExchangeFault::TimedOut : ExchangeFault::Unreachable,
                resolved.problem.empty() ? "the name " + address.host + " is not known"
                                         : resolved.problem);
  }
  auto connection = std::make_unique<UpstreamConnection>();
  int error = 0;
  Io connected = Io::Failed;
  // Addresses are tried in the resolver's order. Only an outright failure moves on to the next; a
  // timeout or a stop ends the loop at once, since the deadline is shared. error keeps the last
  // address's errno for the message.
  for (const std::string& numeric : resolved.addresses) {
    if (connection->fd >= 0) ::close(connection->fd);
    connection->fd = -1;
    connected = ConnectTo(client, numeric, address.port, deadline, connection->fd, error);
    if (connected != Io::Failed) break;
  }
  if (connected != Io::Done) {
    if (connected == Io::Failed)
      return Fail(ExchangeFault::Unreachable, std::string("could not connect (") +
                                                  std::strerror(error) + ")");
    return Fail(FaultOf(connected), connected == Io::TimedOut ? "no connection before the deadline"
                                                              : "stopped");
  }
  // Counted once TCP is up, before any TLS handshake.
  ++client.connectionsOpened;
  if (tls == nullptr) return Opened{std::move(connection), ExchangeFault::None, ""};

  connection->ssl = SSL_new(tls);
  if (connection->ssl == nullptr || SSL_set_fd(connection->ssl, connection->fd) != 1)
    return Fail(ExchangeFault::Unreachable, "OpenSSL could not start the secure connection");
  // The certificate must name the host asked: a name (OpenSSL compares it
  // without regard to case), or an address as an IP entry.
  if (IsNumericAddress(address.host)) {
    X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(connection->ssl), address.host.c_str());
  } else {
    SSL_set_tlsext_host_name(connection->ssl, address.host.c_str());
    SSL_set1_host(connection->ssl, address.host.c_str());
  }
  // After each unfinished handshake step the verify result is checked first, so a rejected
  // certificate is reported as such rather than as a broken connection.
  for (;;) {
    ERR_clear_error();
    const int result = SSL_connect(connection->ssl);
    if (result == 1) break;
    const long verified = SSL_get_verify_result(connection->ssl);
    if (verified != X509_V_OK) return Fail(ExchangeFault::Unreachable, CertificateProblem(verified));
    const Io waited = WaitForTls(client, *connection, result, deadline);
    if (waited == Io::TimedOut) return Fail(ExchangeFault::TimedOut, "no secure connection before the deadline");
    if (waited == Io::Stopped) return Fail(ExchangeFault::Stopped, "stopped");
    if (waited != Io::Done) {
      ERR_clear_error();
      return Fail(ExchangeFault::Unreachable, "the secure connection failed");
    }
  }
  return Opened{std::move(connection), ExchangeFault::None, ""};
}

// Builds the whole request as one string so WriteAll can send it in one pass. Content-Length is
// the body's byte count, and an empty target becomes "/".
std::string RequestText(const UpstreamClient& client, const std::string& target,
                        const std::vector<std::pair<std::string, std::string>>& headers,
                        const std::string& body) {
  const UpstreamAddress& address = client.options.address;
  const bool ipv6 = address.host.find(':') != std::string::npos;
  std::string text = "POST " + (target.empty() ? std::string("/") : target) + " HTTP/1.1\r\n";
  text += "Host: " + (ipv6 ? "[" + address.host + "]" : address.host) +
          (address.portWritten ? ":" + std::to_string(address.port) : "") + "\r\n";
  text += "User-Agent: vokabino-translate\r\n";
  text += "Accept: application/json\r\n";
  text += "Accept-Encoding: identity\r\n";
  text += "Content-Type: application/json\r\n";
  text += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  bool authorised = false;
  for (const auto& [name, value] : headers) {
    text += name + ": " + value + "\r\n";
    if (AsciiLowered(name) == "authorization") authorised = true;
  }
  // User info from the URL becomes Basic authorisation only when no caller header, compared
  // without regard to case, already authorises.
  if (!authorised && !address.userInfo.empty())
    text += "Authorization: Basic " + Base64(address.userInfo) + "\r\n";
  text += "\r\n";
  text += body;
  return text;
}

// anyByte tells PostToUpstream whether a retry on a new connection is allowed; reusable tells it
// whether the connection may go back to the idle list.
struct AnswerReading {
  ExchangeFault fault = ExchangeFault::None;
  std::string problem;
  bool anyByte = false;  // some of an answer came
  bool reusable = false;
};

AnswerReading AnswerFault(ExchangeFault fault, std::string problem, bool anyByte) {
  AnswerReading reading;
  reading.fault = fault;
  reading.problem = std::move(problem);
  reading.anyByte = anyByte;
  return reading;
}

// A close before any byte looks like a stale kept connection and is reported as Unreachable; a
// close after some bytes is a cut answer and is reported as BadAnswer.
AnswerReading IoFault(Io io, bool anyByte) {
  switch (io) {
    case Io::TimedOut:
      return AnswerFault(ExchangeFault::TimedOut, "no whole answer before the deadline", anyByte);
    case Io::Stopped:
      return AnswerFault(ExchangeFault::Stopped, "stopped", anyByte);
    case Io::Closed:
      return AnswerFault(anyByte ? ExchangeFault::BadAnswer : ExchangeFault::Unreachable,
                       anyByte ? "the server closed the connection in the middle of its answer"
                               : "the server closed the connection without answering",
                       anyByte);
    default:
      return AnswerFault(ExchangeFault::Unreachable, "the connection broke", anyByte);
  }
}

// One line of at most kMaxLineBytes from pending, reading more as needed.
Io TakeLine(const UpstreamClient& client, UpstreamConnection& connection, Clock::time_point deadline,
            std::string& line) {
  // Takes the line up to its LF and trims it; a pending buffer over kMaxLineBytes with no LF yet
  // gives Failed.
  for (;;) {
    const std::size_t end = connection.pending.find('\n');
    if (end != std::string::npos) {
      line.assign(Trimmed(std::string_view(connection.pending).substr(0, end)));
      connection.pending.erase(0, end + 1);
      return Io::Done;
    }
    if (connection.pending.size() > kMaxLineBytes) return Io::Failed;
    if (const Io read = ReadSome(client, connection, deadline); read != Io::Done) return read;
  }
}

// Exactly count bytes from pending onto body, reading more as needed.
Io TakeBytes(const UpstreamClient& client, UpstreamConnection& connection, Clock::time_point deadline,
             std::size_t count, std::string& body) {
  // Reads until count bytes are buffered; any bytes beyond count stay in pending for the next
  // step.
  while (connection.pending.size() < count) {
    if (const Io read = ReadSome(client, connection, deadline); read != Io::Done) return read;
  }
  body.append(connection.pending, 0, count);
  connection.pending.erase(0, count);
  return Io::Done;
}

// Reads exactly one answer and stops at its end, so anything after it stays in pending. Body
// framing is chosen in this order: no body for 204 and 304, then chunked, then Content-Length,
// otherwise read until the server closes.
AnswerReading ReadAnswer(const UpstreamClient& client, UpstreamConnection& connection,
                   Clock::time_point deadline, HttpExchange& exchange) {
  const std::size_t cap = client.options.maxBodyBytes;
  const std::string tooLarge = "the answer is larger than " + std::to_string(cap / 1024) + " KiB";
  // The head, skipping any 1xx answers before the real one.
  std::string head;
  for (;;) {
    std::size_t end = std::string::npos;
    // CRLF CRLF is searched for first, then a bare LF LF, so a server that ends lines with LF
    // alone still parses.
    while ((end = connection.pending.find("\r\n\r\n")) == std::string::npos &&
           (end = connection.pending.find("\n\n")) == std::string::npos) {
      if (connection.pending.size() > kMaxHeadBytes)
        return AnswerFault(ExchangeFault::BadAnswer, "the answer's headers are too long", true);
      const bool anyByte = !connection.pending.empty();
      if (const Io read = ReadSome(client, connection, deadline); read != Io::Done)
        return IoFault(read, anyByte);
    }
    const std::size_t skip = connection.pending.compare(end, 4, "\r\n\r\n") == 0 ? 4 : 2;
    head = connection.pending.substr(0, end);
    connection.pending.erase(0, end + skip);
    // A head such as "HTTP/1.1 100 Continue" has '1' at index 9, so it is dropped and the loop
    // reads the next head.
    if (!(head.size() >= 12 && head.starts_with("HTTP/1.") && head[9] == '1')) break;
  }
  // "HTTP/1.x NNN ..."
  const std::string_view statusLine = Trimmed(std::string_view(head).substr(0, head.find('\n')));
  // For "HTTP/1.1 200 OK", index 8 is the space, indexes 9 to 11 are "200" and index 12 is the
  // space before the reason; a line of exactly 12 characters has no reason.
  const bool digits = statusLine.size() >= 12 &&
                      statusLine.substr(9, 3).find_first_not_of("0123456789") == std::string_view::npos;
  if (!digits || !statusLine.starts_with("HTTP/1.") || statusLine[8] != ' ' ||
      (statusLine.size() > 12 && statusLine[12] != ' '))
    return AnswerFault(ExchangeFault::BadAnswer, "the server did not answer in HTTP", true);
  exchange.status = std::stoi(head.substr(9, 3));
  // HTTP/1.0 closes after the answer unless it says keep-alive; HTTP/1.1 stays open unless it says
  // close.
  const bool http10 = head[7] == '0';
  bool chunked = false, closes = http10, keepAlive = false, hasLength = false;
  std::size_t length = 0;
  std::string encoding;
  std::size_t lineStart = head.find('\n');
  while (lineStart != std::string::npos) {
    const std::size_t lineEnd = head.find('\n', lineStart + 1);
    const std::string_view line = Trimmed(std::string_view(head).substr(
        lineStart + 1, lineEnd == std::string::npos ? std::string::npos : lineEnd - lineStart - 1));
    lineStart = lineEnd;
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string name = AsciiLowered(Trimmed(line.substr(0, colon)));
    const std::string_view value = Trimmed(line.substr(colon + 1));
    if (name == "transfer-encoding") {
      chunked = AsciiLowered(value).find("chunked") != std::string::npos;
    } else if (name == "content-length") {
      // At most 18 digits, so stoull cannot overflow.
      if (value.empty() || value.size() > 18 || value.find_first_not_of("0123456789") != std::string_view::npos)
        return AnswerFault(ExchangeFault::BadAnswer, "the answer's length is not a number", true);
      hasLength = true;
      length = std::stoull(std::string(value));
    } else if (name == "connection") {
      const std::string lower = AsciiLowered(value);
      if (lower.find("close") != std::string::npos) closes = true;
      if (lower.find("keep-alive") != std::string::npos) keepAlive = true;
    } else if (name == "content-encoding") {
      encoding = AsciiLowered(value);
    } else if (name == "location") {
      exchange.location = std::string(value);
    }
  }
  if (http10 && keepAlive) closes = false;
  // Accept-Encoding: identity was sent, so an answer in any other encoding fails instead of
  // handing compressed bytes on.
  if (!encoding.empty() && encoding != "identity")
    return AnswerFault(ExchangeFault::BadAnswer,
                     "the answer came compressed (" + encoding.substr(0, 16) + "), which was not asked for",
                     true);
  AnswerReading reading;
  reading.anyByte = true;
  const bool noBody = exchange.status == 204 || exchange.status == 304;
  if (noBody) {
    reading.reusable = !closes;
    return reading;
  }
  if (chunked) {
    std::string line;
    for (;;) {
      if (const Io got = TakeLine(client, connection, deadline, line); got != Io::Done)
        return got == Io::Failed ? AnswerFault(ExchangeFault::BadAnswer, "a chunk's size line is too long", true)
                                 : IoFault(got, true);
      // Chunk extensions after ';' are ignored. At most 8 hex digits are allowed: "1a;name=v"
      // gives size 26, and "ffffffff" is the largest.
      const std::string_view digits = std::string_view(line).substr(0, line.find(';'));
      std::size_t size = 0;
      bool good = !Trimmed(digits).empty() && Trimmed(digits).size() <= 8;
      for (char c : Trimmed(digits)) {
        const int digit = (c >= '0' && c <= '9')   ? c - '0'
                          : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                          : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                   : -1;
        if (digit < 0) good = false;
        if (good) size = size * 16 + static_cast<std::size_t>(digit);
      }
      if (!good) return AnswerFault(ExchangeFault::BadAnswer, "the answer's chunks are malformed", true);
      if (size == 0) break;
      // Checked before reading, so a chunk that would pass the cap is refused without being read.
      if (exchange.body.size() + size > cap) return AnswerFault(ExchangeFault::BadAnswer, tooLarge, true);
      if (const Io got = TakeBytes(client, connection, deadline, size, exchange.body); got != Io::Done)
        return IoFault(got, true);
      // Each chunk's data must be followed by an empty line; anything else counts as malformed.
      if (const Io got = TakeLine(client, connection, deadline, line); got != Io::Done || !line.empty())
        return got == Io::Done || got == Io::Failed
                   ? AnswerFault(ExchangeFault::BadAnswer, "the answer's chunks are malformed", true)
                   : IoFault(got, true);
    }
    // Trailer lines, up to the empty one.
    for (std::size_t lines = 0;; ++lines) {
      if (const Io got = TakeLine(client, connection, deadline, line); got != Io::Done)
        return got == Io::Failed ? AnswerFault(ExchangeFault::BadAnswer, "the answer's trailer is malformed", true)
                                 : IoFault(got, true);
      if (line.empty()) break;
      // lines counts the trailer lines already taken, so 33 non-empty trailer lines pass and the
      // 34th fails.
      if (lines > 32) return AnswerFault(ExchangeFault::BadAnswer, "the answer's trailer is too long", true);
    }
    reading.reusable = !closes;
    return reading;
  }
  if (hasLength) {
    if (length > cap) return AnswerFault(ExchangeFault::BadAnswer, tooLarge, true);
    if (const Io got = TakeBytes(client, connection, deadline, length, exchange.body); got != Io::Done)
      return IoFault(got, true);
    reading.reusable = !closes;
    return reading;
  }
  // Neither length nor chunks: the body runs until the server closes.
  for (;;) {
    exchange.body += connection.pending;
    connection.pending.clear();
    if (exchange.body.size() > cap) return AnswerFault(ExchangeFault::BadAnswer, tooLarge, true);
    const Io got = ReadSome(client, connection, deadline);
    if (got == Io::Closed) break;
    if (got != Io::Done) return IoFault(got, true);
  }
  return reading;
}

}  // namespace

// If eventfd fails, stopFd stays -1 and waits rely on the stopped flag alone.
std::shared_ptr<UpstreamClient> MakeUpstreamClient(UpstreamClientOptions options) {
  auto client = std::make_shared<UpstreamClient>();
  client->options = std::move(options);
  // An empty resolver is replaced by the system one.
  if (!client->options.resolver) client->options.resolver = ResolveWithSystem;
  client->stopFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  return client;
}

// Makes at most two attempts. An idle connection is tried first; a fresh one is tried only if the
// kept one failed as Unreachable before any byte of an answer came, as happens when the server has
// closed an idle connection. A failure on a fresh connection is final.
HttpExchange PostToUpstream(UpstreamClient& client, const std::string& target,
                            const std::vector<std::pair<std::string, std::string>>& headers,
                            const std::string& body, Clock::time_point deadline) {
  HttpExchange exchange;
  // SIGPIPE stays blocked for the whole exchange, both attempts included.
  const SigpipeHold holdSigpipe;
  const std::string request = RequestText(client, target, headers, body);
  // A kept connection first; when it turns out closed before any byte of an
  // answer, once more on a new one.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (client.stopped) {
      exchange.fault = ExchangeFault::Stopped;
      exchange.problem = "stopped";
      return exchange;
    }
    std::unique_ptr<UpstreamConnection> connection;
    if (attempt == 0) {
      std::lock_guard<std::mutex> hold(client.lock);
      // The most recently returned connection is reused first.
      if (!client.idle.empty()) {
        connection = std::move(client.idle.back());
        client.idle.pop_back();
      }
    }
    const bool kept = connection != nullptr;
    if (!kept) {
      Opened opened = OpenConnection(client, deadline);
      if (opened.fault != ExchangeFault::None) {
        exchange.fault = opened.fault;
        exchange.problem = std::move(opened.problem);
        return exchange;
      }
      connection = std::move(opened.connection);
    }
    const Io sent = WriteAll(client, *connection, request, deadline);
    AnswerReading reading;
    if (sent != Io::Done) {
      reading = IoFault(sent, false);
      if (sent == Io::Failed) reading.problem = "could not send the request";
    } else {
      // The answer fields are cleared before each read, so a second attempt starts clean.
      exchange.status = 0;
      exchange.body.clear();
      exchange.location.clear();
      reading = ReadAnswer(client, *connection, deadline, exchange);
    }
    if (reading.fault == ExchangeFault::None) {
      // A connection goes back only when nothing is left unread, there is room under maxIdle and
      // the client is still running. Otherwise it closes when the unique_ptr goes out of scope.
      if (reading.reusable && connection->pending.empty()) {
        std::lock_guard<std::mutex> hold(client.lock);
        if (client.idle.size() < client.options.maxIdle && !client.stopped)
          client.idle.push_back(std::move(connection));
      }
      return exchange;
    }
    // A fresh connection never counts as stale, so a failure on one always returns here.
    const bool staleKept = kept && !reading.anyByte && reading.fault == ExchangeFault::Unreachable;
    if (!staleKept) {
      exchange.fault = reading.fault;
      exchange.problem = std::move(reading.problem);
      exchange.body.clear();
      return exchange;
    }
  }
  exchange.fault = ExchangeFault::Unreachable;
  exchange.problem = "the connection broke";
  return exchange;
}

// The flag is set first, then the eventfd write makes every poll in WaitFor see the stop. Idle
// connections are closed here; ones in use are not put back and close when their exchange ends.
void StopUpstreamClient(UpstreamClient& client) {
  client.stopped = true;
  if (client.stopFd >= 0) {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(client.stopFd, &one, sizeof one);
  }
  std::lock_guard<std::mutex> hold(client.lock);
  client.idle.clear();
}

std::size_t UpstreamConnectionsOpened(const UpstreamClient& client) {
  return client.connectionsOpened;
}

std::size_t UpstreamTlsContextsLoaded(const UpstreamClient& client) {
  return client.contextsLoaded;
}

}  // namespace vokabino
