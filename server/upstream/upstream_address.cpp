/*
 * Turns a configured engine URL into its parts in one pass: scheme, host, port, path, query and
 * user info, plus the origin that connections and logs use. ParseUpstreamAddress does the work and
 * reports a short fault. SplitUpstreamUrl and UrlForLog build on it and treat any failure as an
 * empty address. KeyTravelsInClear combines the parsed scheme with IsLoopbackHost, and the
 * remaining helpers are string and inet_pton checks that the client also uses.
 */
#include "server/upstream/upstream_address.h"

#include <arpa/inet.h>
#include <netinet/in.h>

namespace vokabino {
namespace {

// Allows only lower case letters because the host is lowered before this check runs.
bool IsHostNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_';
}

// A scheme short and plain enough to quote back in a fault.
bool QuotableScheme(std::string_view scheme) {
  // A scheme longer than ten characters, or one holding other characters, is left out of the
  // fault, so a long or odd string written before "://" is not echoed back.
  if (scheme.empty() || scheme.size() > 10) return false;
  for (char c : scheme)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '+' || c == '.' || c == '-'))
      return false;
  return true;
}

}  // namespace

bool ParseUpstreamAddress(std::string_view url, UpstreamAddress& address, std::string& fault) {
  address = UpstreamAddress();
  std::string_view rest = url;
  while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
  while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.remove_suffix(1);
  // A URL with no "://" keeps this default, and its whole text is then read as authority and path.
  address.scheme = "http";
  if (const std::size_t at = rest.find("://"); at != std::string_view::npos) {
    const std::string scheme = AsciiLowered(rest.substr(0, at));
    if (scheme != "http" && scheme != "https") {
      fault = QuotableScheme(scheme) ? "the scheme must be http or https, not \"" + scheme + "\""
                                     : "the scheme must be http or https";
      return false;
    }
    address.scheme = scheme;
    rest.remove_prefix(at + 3);
  }
  // The fragment is cut before the query is looked for, so a "?" inside a fragment never becomes
  // part of the query.
  if (const std::size_t hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);
  if (const std::size_t question = rest.find('?'); question != std::string_view::npos) {
    address.query = std::string(rest.substr(question + 1));
    rest = rest.substr(0, question);
  }
  const std::size_t slash = rest.find('/');
  std::string_view authority = rest.substr(0, slash);
  if (slash != std::string_view::npos) {
    std::string_view path = rest.substr(slash);
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    address.path = std::string(path);
  }
  // The last "@" splits user info from host, so a password holding "@" stays whole in userInfo.
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
    address.userInfo = std::string(authority.substr(0, at));
    authority.remove_prefix(at + 1);
  }
  std::string_view port;
  // A bracketed host is checked with inet_pton and stored without its brackets; only ":port" may
  // follow the "]".
  if (authority.starts_with("[")) {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) {
      fault = "an IPv6 address must be closed with ]";
      return false;
    }
    address.host = AsciiLowered(authority.substr(1, close - 1));
    in6_addr ignored{};
    if (::inet_pton(AF_INET6, address.host.c_str(), &ignored) != 1) {
      fault = "the address in [ ] is not an IPv6 address";
      return false;
    }
    const std::string_view after = authority.substr(close + 1);
    if (!after.empty() && !after.starts_with(":")) {
      fault = "only a :port may follow the ] of an IPv6 address";
      return false;
    }
    if (!after.empty()) port = after.substr(1);
    // The "-" marker makes the digit check below reject a colon with nothing after it, instead of
    // taking the default port.
    if (after == ":") port = "-";  // a colon with no number after it
  } else {
    const std::size_t colon = authority.find(':');
    address.host = AsciiLowered(authority.substr(0, colon));
    if (colon != std::string_view::npos) port = authority.substr(colon + 1);
    if (colon != std::string_view::npos && port.empty()) port = "-";
    for (char c : address.host) {
      if (!IsHostNameCharacter(c)) {
        fault = "the server's name may hold only letters, digits, '-' and '.'";
        return false;
      }
    }
  }
  if (address.host.empty()) {
    fault = "it names no server";
    return false;
  }
  // Up to five digits, each one checked: "65536" and "0" fail the range, and "80a" fails the digit
  // test.
  if (!port.empty()) {
    long value = 0;
    bool good = port.size() <= 5;
    for (char c : port) {
      if (c < '0' || c > '9') good = false;
      if (good) value = value * 10 + (c - '0');
    }
    if (!good || value < 1 || value > 65535) {
      fault = "the port must be a number from 1 to 65535";
      return false;
    }
    address.port = static_cast<int>(value);
    address.portWritten = true;
  } else {
    // portWritten stays false here, which keeps the default port out of origin and out of the Host
    // header.
    address.port = address.scheme == "https" ? 443 : 80;
  }
  // A colon can only be in host for a bracketed IPv6 address, so it gets its brackets back in
  // origin.
  const bool ipv6 = address.host.find(':') != std::string::npos;
  address.origin = address.scheme + "://" + (ipv6 ? "[" + address.host + "]" : address.host) +
                   (address.portWritten ? ":" + std::to_string(address.port) : "");
  address.pathPrefix = address.path;
  return true;
}

// Any parse failure yields an all-empty address; callers test origin or scheme instead of reading
// the fault.
UpstreamAddress SplitUpstreamUrl(std::string_view url) {
  UpstreamAddress address;
  std::string fault;
  if (!ParseUpstreamAddress(url, address, fault)) return UpstreamAddress();
  return address;
}

// Query and user info are not part of origin or path, so neither reaches the log.
std::string UrlForLog(std::string_view url) {
  const UpstreamAddress address = SplitUpstreamUrl(url);
  if (address.origin.empty()) return "(a URL that cannot be used)";
  return address.origin + address.path;
}

bool IsLoopbackHost(std::string_view host) {
  const std::string name = AsciiLowered(host);
  if (name == "localhost" || name == "localhost.") return true;
  in_addr v4{};
  if (::inet_pton(AF_INET, name.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  if (::inet_pton(AF_INET6, name.c_str(), &v6) == 1) {
    if (IN6_IS_ADDR_LOOPBACK(&v6)) return true;
    return IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127;
  }
  return false;
}

// Only ASCII letters change; bytes above 127 pass through untouched.
std::string AsciiLowered(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

bool IsNumericAddress(const std::string& host) {
  in_addr v4{};
  in6_addr v6{};
  return ::inet_pton(AF_INET, host.c_str(), &v4) == 1 ||
         ::inet_pton(AF_INET6, host.c_str(), &v6) == 1;
}

// A URL that does not parse has an empty scheme, so it returns false.
bool KeyTravelsInClear(std::string_view url) {
  const UpstreamAddress address = SplitUpstreamUrl(url);
  return address.scheme == "http" && !IsLoopbackHost(address.host);
}

}  // namespace vokabino
