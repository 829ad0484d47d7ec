/*
 * Checks, parses and answers the head of one request without any state of its own. ExamineHead is
 * called as bytes arrive, to say whether the head is finished or already over a limit.
 * ReadRequestHead then reads the request line of a finished head and returns either status 0 with
 * the method and target, or the status to refuse it with. FormatReply builds the whole reply,
 * taking the status line's phrase from ReasonPhrase.
 */
#include "server/http/http_messages.h"

#include <algorithm>

namespace vokabino {
namespace {

// Any status not listed here still gets a phrase, "Error", so the status line is never left
// without one.
std::string_view ReasonPhrase(int status) {
  switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 414: return "URI Too Long";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Error";
  }
}

}  // namespace

HeadState ExamineHead(const std::string& head, std::size_t searchFrom,
                      std::size_t maxRequestLineBytes, std::size_t maxHeadBytes) {
  // Until an LF arrives, the whole buffer counts as the request line, so an over-long line is
  // refused before it ends; any CR before the LF is counted here.
  const std::size_t lineEnd = head.find('\n');
  if ((lineEnd == std::string::npos ? head.size() : lineEnd) > maxRequestLineBytes)
    return HeadState::LineTooLong;
  // The end is the LF before the blank line, at whichever of the two terminators comes first. For
  // "GET / HTTP/1.1\r\n\r\n", "\n\r\n" is found at 15 and "\n\n" is npos, so end is 15.
  const std::size_t end = std::min(head.find("\n\r\n", searchFrom), head.find("\n\n", searchFrom));
  // While the head is incomplete, end is npos and the whole buffer is measured. The line check
  // runs first, so a head breaking both limits reports LineTooLong.
  if (std::min(end, head.size()) > maxHeadBytes) return HeadState::HeadTooLarge;
  return end == std::string::npos ? HeadState::Incomplete : HeadState::Complete;
}

RequestHead ReadRequestHead(std::string_view head, std::size_t maxRequestLineBytes) {
  RequestHead request;
  std::string_view line = head.substr(0, head.find('\n'));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.size() > maxRequestLineBytes) {
    return {414, "request line longer than " + std::to_string(maxRequestLineBytes) + " bytes",
            {}, {}};
  }
  const std::size_t firstSpace = line.find(' ');
  const std::size_t lastSpace = line.rfind(' ');
  // The line needs two distinct spaces and no leading space: "GET /" has one space, so first
  // equals last and it gets 400.
  if (firstSpace == std::string_view::npos || firstSpace == lastSpace || firstSpace == 0) {
    return {400, "malformed request line", {}, {}};
  }
  const std::string_view method = line.substr(0, firstSpace);
  const std::string_view target = line.substr(firstSpace + 1, lastSpace - firstSpace - 1);
  const std::string_view version = line.substr(lastSpace + 1);
  bool methodOk = true;
  for (char c : method) methodOk = methodOk && c >= 'A' && c <= 'Z';
  bool targetOk = !target.empty();
  for (char c : target) targetOk = targetOk && c > ' ' && c != 0x7F;
  // The version must be exactly 8 bytes, so "HTTP/1.1" passes and "HTTP/1.10" gets 400.
  if (!methodOk || !targetOk || !version.starts_with("HTTP/1.") || version.size() != 8) {
    return {400, "malformed request line", std::string(method.substr(0, 16)), {}};
  }
  request.method = method;
  request.target = target;
  // The method is checked before the target, so "POST /x" gives 405, not 404.
  if (method != "GET") {
    request.status = 405;
    request.reason = "method not allowed: only GET / is served";
    return request;
  }
  // Only the part before "?" must be "/". "/?q" passes, while "/#a" has no "?" and gets 404.
  if (target.substr(0, target.find('?')) != "/") {
    request.status = 404;
    request.reason = "not found: only GET / is served";
  }
  return request;
}

std::string FormatReply(int status, std::string_view body) {
  std::string reply = "HTTP/1.1 " + std::to_string(status) + " " +
                      std::string(ReasonPhrase(status)) +
                      "\r\nContent-Type: text/plain; charset=us-ascii\r\nContent-Length: " +
                      std::to_string(body.size()) + "\r\nConnection: close\r\n";
  if (status == 405) reply += "Allow: GET\r\n";
  reply += "\r\n";
  reply += body;
  return reply;
}

}  // namespace vokabino
