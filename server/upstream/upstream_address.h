#pragma once
// The address of a neural engine, read once from the URL its settings give:
// what the client connects to, what the log may show, and whether a key sent
// there would cross the network in clear.
//
// Threading: plain functions of their arguments; any thread may call them.
#include <string>
#include <string_view>

namespace vokabino {

struct UpstreamAddress {
  std::string scheme;  // "http" or "https"
  std::string host;    // lower case; an IPv6 address without its brackets
  int port = 0;        // 1 to 65535; 80 or 443 when the URL names none
  bool portWritten = false;
  std::string path;    // what follows the host, without a trailing "/" ("" for none)
  std::string query;   // what follows "?", sent with each request, never logged
  std::string userInfo;  // "user:password" before "@", sent as Basic authorisation, never logged
  // "scheme://host[:port]" (brackets around IPv6), for connections and logs.
  std::string origin;
  // Kept for callers that knew only these two: origin, and path as pathPrefix.
  std::string pathPrefix;
};

// Reads url. A URL without "://" is taken as http. On a fault returns false
// and fault says what is wrong in a few words a user can act on ("the scheme
// must be http or https, not \"htps\"", "the port must be a number from 1 to
// 65535", "it names no server"); nothing of the URL but a short scheme is
// quoted, so a key written into it never reaches a log.
bool ParseUpstreamAddress(std::string_view url, UpstreamAddress& address, std::string& fault);

// The two halves of url as ParseUpstreamAddress reads it: origin and path
// (both empty when the URL cannot be used).
UpstreamAddress SplitUpstreamUrl(std::string_view url);

// The URL as logs and --check may show it: scheme, host, port and path,
// without user name, password, query or fragment. A URL that cannot be read
// shows as "(a URL that cannot be used)".
std::string UrlForLog(std::string_view url);

// True for this machine's own addresses: 127.0.0.0/8, ::1 (and ::ffff:127.x),
// and the name localhost, judged on the parsed address, never on a prefix.
bool IsLoopbackHost(std::string_view host);

// True when the URL is plain http to a host other than loopback: a key sent
// there can be read on the way.
bool KeyTravelsInClear(std::string_view url);

// text with A to Z made a to z, as host names, schemes and header names compare.
std::string AsciiLowered(std::string_view text);

// True for an IPv4 or IPv6 address written in digits ("127.0.0.1", "::1").
bool IsNumericAddress(const std::string& host);

}  // namespace vokabino
