#pragma once
// The service's log on standard error: one line per request, and the other
// lines the service writes there. Each line goes out with a single write, so
// lines from concurrent requests (the workers log at once) never interleave.
#include <chrono>
#include <string>

#include "server/http/http_messages.h"
#include "server/http/service_reply.h"

namespace vokabino {

// One log line, newline included. Any thread.
void WriteLogLine(const std::string& line);

// The line for one request: client address, method, status, engine and line
// length, time taken since the connection was accepted, and the reason or
// trouble, if any. What the client sent is shown as printable ASCII only, cut
// short, so that a client cannot break a log line in two.
void LogRequest(const std::string& peer, const RequestHead& request, const ServiceReply& reply,
                std::chrono::steady_clock::duration elapsed);

}  // namespace vokabino
