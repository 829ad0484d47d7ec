/*
 * Builds the one-line record of a request and writes each log line to standard error, looping
 * until the whole line is out.
 */
#include "server/http/request_log.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string_view>

namespace vokabino {
namespace {

// Printable ASCII only, so a client cannot break a log line in two.
std::string Printable(std::string_view text, std::size_t limit) {
  std::string shown;
  // Bytes outside ' '..'~' become '?', newline and bytes from 0x80 up included; a cut appends
  // '...'.
  for (char c : text.substr(0, limit)) shown += (c >= ' ' && c < 0x7F) ? c : '?';
  if (text.size() > limit) shown += "...";
  return shown;
}

}  // namespace

void WriteLogLine(const std::string& line) {
  std::size_t done = 0;
  while (done < line.size()) {
    const ssize_t wrote = write(STDERR_FILENO, line.data() + done, line.size() - done);
    // An interrupted write retries the same slice; any other error, or a write of zero bytes,
    // abandons the rest of the line.
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return;
    done += static_cast<std::size_t>(wrote);
  }
}

void LogRequest(const std::string& peer, const RequestHead& request, const ServiceReply& reply,
                std::chrono::steady_clock::duration elapsed) {
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
  char shown[32];
  // Milliseconds with one decimal: 1260 microseconds gives " 1.3ms".
  std::snprintf(shown, sizeof shown, " %.1fms", static_cast<double>(micros) / 1000.0);
  std::string line = "vokabino-translate: " + peer + " " +
                     (request.method.empty() ? "-" : Printable(request.method, 10)) + " " +
                     std::to_string(reply.status);
  // An empty engine leaves out both the engine and the text length.
  if (!reply.engine.empty())
    line += " " + reply.engine + " text=" + std::to_string(reply.textBytes) + "B";
  line += shown;
  if (!reply.note.empty()) line += " (" + Printable(reply.note, 300) + ")";
  WriteLogLine(line + "\n");
}

}  // namespace vokabino
