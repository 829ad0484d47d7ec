#pragma once
// Name look-ups for the engine's client, bounded by the request's deadline.
//
// A resolver turns a host name into numeric addresses ("127.0.0.1", "::1")
// before the deadline, or says why not. The client takes one as a value, so
// tests inject their own and no test ever asks the network's name service.
//
// Threading: any thread may call a resolver; the system's one below starts a
// detached helper thread per look-up of a real name (numeric addresses and
// localhost need none). A helper that outlives its deadline holds only its
// own shared result, and ends when the system's look-up does.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace vokabino {

struct Resolution {
  std::vector<std::string> addresses;  // numeric, IPv4 or IPv6, in the order to try
  bool timedOut = false;               // the deadline passed before an answer
  std::string problem;                 // why there is no address, when none
};

using UpstreamResolver = std::function<Resolution(
    const std::string& host, std::chrono::steady_clock::time_point deadline)>;

// The system's resolver (getaddrinfo), waiting at most until the deadline.
// A numeric address is its own answer; localhost is 127.0.0.1 and ::1.
Resolution ResolveWithSystem(const std::string& host,
                             std::chrono::steady_clock::time_point deadline);

}  // namespace vokabino
