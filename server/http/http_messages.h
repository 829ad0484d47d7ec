#pragma once
// The two ends of one exchange as this service sees them: the head of a request
// (whether it is complete yet, and what its request line asks) and the bytes of
// the whole reply. Pure functions, safe on any thread.
#include <cstddef>
#include <string>
#include <string_view>

namespace vokabino {

// What the head of one request says, as far as this service cares.
struct RequestHead {
  int status = 0;       // 0 when usable, else the HTTP status to refuse it with
  std::string reason;   // one line when refused
  std::string method;
  std::string target;   // exactly as sent, "#" and all
};

enum class HeadState { Incomplete, Complete, LineTooLong, HeadTooLarge };

// Where the head received so far stands. searchFrom is where the search for the
// empty line that ends it starts again (a little before the bytes just
// appended, so that an end split across two reads is found). The request line
// counts up to its LF; the head up to its end, or all of it while incomplete.
HeadState ExamineHead(const std::string& head, std::size_t searchFrom,
                      std::size_t maxRequestLineBytes, std::size_t maxHeadBytes);

// Reads the request line of a complete head (which ends with an empty line; CR
// before LF optional). A line that is not "METHOD SP TARGET SP HTTP/1.x" gives
// 400; a request line over maxRequestLineBytes gives 414; a method other than
// GET 405; a target other than "/" or "/?..." 404.
RequestHead ReadRequestHead(std::string_view head, std::size_t maxRequestLineBytes);

// The bytes of a whole reply: status line, Content-Type (text/plain, ASCII),
// Content-Length, Connection: close, and the body.
std::string FormatReply(int status, std::string_view body);

}  // namespace vokabino
