#pragma once
// The one HTTP/1.1 client kept for a neural engine: POSIX sockets, OpenSSL
// for https, connections kept alive between pauses.
//
// - Bounded: each exchange has one wall-clock deadline for all of it (name
//   look-up, connect, TLS handshake, send, wait, read); when it passes the
//   connection is closed, whatever the server trickles. A body larger than
//   maxBodyBytes (64 KiB) is refused without being read further, and so is a
//   compressed one: the request asks for none ("Accept-Encoding: identity")
//   and any Content-Encoding but identity is refused unread. Redirects are
//   never followed.
// - Kept: the TLS context and its CA store are loaded once, at the first
//   https exchange, and up to maxIdle connections wait for the next pause.
//   A kept connection the server has closed meanwhile is replaced once, only
//   when no byte of an answer came on it.
// - Trust: the system's CA store as OpenSSL finds it (its default file and
//   folder; SSL_CERT_FILE and SSL_CERT_DIR honoured), plus caFile when set;
//   the certificate must name the host (compared without regard to case) or
//   its IP address.
//
// Threading: any number of threads may exchange through one client at once,
// each on a connection of its own. StopUpstreamClient, from any thread, ends
// every exchange under way within milliseconds (Stopped) and every later one
// at once. Nothing here throws but std::bad_alloc.
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "server/upstream/upstream_address.h"
#include "server/upstream/upstream_resolver.h"

namespace vokabino {

struct UpstreamClientOptions {
  UpstreamAddress address;  // parsed, valid
  std::string caFile;       // a PEM file of extra authorities; empty for none
  UpstreamResolver resolver = ResolveWithSystem;
  std::size_t maxIdle = 4;
  std::size_t maxBodyBytes = 64 * 1024;
};

struct UpstreamClient;

std::shared_ptr<UpstreamClient> MakeUpstreamClient(UpstreamClientOptions options);

enum class ExchangeFault {
  None,         // an answer came, whatever its status
  Unreachable,  // no connection: name unknown, refused, TLS refused, certificate not trusted
  TimedOut,     // the deadline passed, in the look-up or anywhere after
  BadAnswer,    // not HTTP, too large, compressed, framing broken
  Stopped,      // StopUpstreamClient was called
};

struct HttpExchange {
  ExchangeFault fault = ExchangeFault::None;
  std::string problem;   // a few words when fault is not None, never holding a header's value
  int status = 0;        // the answer's status when one came
  std::string body;      // at most maxBodyBytes
  std::string location;  // a redirect's Location header, never followed
};

// POSTs body (JSON) to target (the path and query) with the extra headers,
// ending by deadline at the latest.
HttpExchange PostToUpstream(UpstreamClient& client, const std::string& target,
                            const std::vector<std::pair<std::string, std::string>>& headers,
                            const std::string& body, std::chrono::steady_clock::time_point deadline);

void StopUpstreamClient(UpstreamClient& client);

// How many connections and TLS contexts the client has made so far.
std::size_t UpstreamConnectionsOpened(const UpstreamClient& client);
std::size_t UpstreamTlsContextsLoaded(const UpstreamClient& client);

}  // namespace vokabino
