/*
 * Turns a host name into numeric address strings, giving up at a deadline. Numeric hosts and
 * localhost are answered at once. Any other name goes to getaddrinfo on a detached helper thread,
 * and the caller waits on a shared LookUp until the deadline. Because the LookUp is shared, a
 * helper that finishes after its caller gave up still has somewhere to write.
 */
#include "server/upstream/upstream_resolver.h"

#include "server/upstream/upstream_address.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace vokabino {
namespace {

// One look-up, shared by the caller and the helper thread that makes it.
struct LookUp {
  std::mutex lock;
  std::condition_variable done;
  // The wait checks this flag, so a notify sent before the caller starts waiting, or a spurious
  // wake-up, is handled correctly.
  bool finished = false;
  Resolution result;
};

Resolution LookUpNow(const std::string& host) {
  Resolution resolution;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  // AI_ADDRCONFIG asks only for the families this machine has an address configured for.
  hints.ai_flags = AI_ADDRCONFIG;
  addrinfo* found = nullptr;
  const int error = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
  if (error != 0) {
    resolution.problem = "the name " + host + " is not known (" + ::gai_strerror(error) + ")";
    return resolution;
  }
  for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
    char text[INET6_ADDRSTRLEN] = {};
    const void* raw = nullptr;
    if (entry->ai_family == AF_INET)
      raw = &reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr;
    else if (entry->ai_family == AF_INET6)
      raw = &reinterpret_cast<const sockaddr_in6*>(entry->ai_addr)->sin6_addr;
    // Entries of other families, or ones inet_ntop cannot write, are skipped. If every entry is
    // skipped, the name is reported as having no address.
    if (raw != nullptr && ::inet_ntop(entry->ai_family, raw, text, sizeof text) != nullptr)
      resolution.addresses.emplace_back(text);
  }
  ::freeaddrinfo(found);
  if (resolution.addresses.empty()) resolution.problem = "the name " + host + " has no address";
  return resolution;
}

}  // namespace

Resolution ResolveWithSystem(const std::string& host,
                             std::chrono::steady_clock::time_point deadline) {
  Resolution resolution;
  if (IsNumericAddress(host)) {
    resolution.addresses.push_back(host);
    return resolution;
  }
  if (host == "localhost" || host == "localhost.") {
    resolution.addresses = {"127.0.0.1", "::1"};
    return resolution;
  }
  // getaddrinfo has no time-out of its own: it runs on a helper thread and
  // this waits for it until the deadline at most.
  const auto lookUp = std::make_shared<LookUp>();
  try {
    // The lambda keeps its own shared_ptr and its own copy of host, so both outlive this call if
    // the wait below times out.
    std::thread([lookUp, host] {
      Resolution found = LookUpNow(host);
      std::lock_guard<std::mutex> hold(lookUp->lock);
      lookUp->result = std::move(found);
      lookUp->finished = true;
      lookUp->done.notify_all();
    }).detach();
  } catch (const std::system_error&) {
    resolution.problem = "no thread for the look-up of " + host;
    return resolution;
  }
  std::unique_lock<std::mutex> hold(lookUp->lock);
  // With its predicate, wait_until returns false only when the deadline has passed and finished is
  // still false.
  if (!lookUp->done.wait_until(hold, deadline, [&] { return lookUp->finished; })) {
    resolution.timedOut = true;
    resolution.problem = "the name " + host + " was not found in time";
    return resolution;
  }
  // The lock is still held here, so the result is copied out while the helper cannot write it.
  return lookUp->result;
}

}  // namespace vokabino
