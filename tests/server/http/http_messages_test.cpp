// The request head as read from the wire, and the reply's bytes.
#include <gtest/gtest.h>

#include <string>

#include "server/http/http_messages.h"

namespace vokabino {
namespace {

// ReadRequestHead is given a limit of 64. The cases expect status 0 only for an uppercase GET of a
// "/" target under HTTP/1.0 or 1.1, with bare "\n" line ends and unescaped #, ' and ! accepted;
// another method gives 405, another path 404, a malformed line or control byte 400, and a 106-byte
// target 414.
TEST(RequestHead, Table) {
  struct Case {
    std::string head;
    int status;
    std::string target;
  };
  const Case cases[] = {
      {"GET /?a=1 HTTP/1.1\r\nHost: x\r\n\r\n", 0, "/?a=1"},
      {"GET /?text=We're%20#1!&b=2 HTTP/1.0\n\n", 0, "/?text=We're%20#1!&b=2"},
      {"GET / HTTP/1.1\r\n\r\n", 0, "/"},
      {"POST /?a=1 HTTP/1.1\r\n\r\n", 405, "/?a=1"},
      {"GET /other?a=1 HTTP/1.1\r\n\r\n", 404, "/other?a=1"},
      {"GET /? HTTP/2.0\r\n\r\n", 400, ""},
      {"get / HTTP/1.1\r\n\r\n", 400, ""},
      {"GET /?a b HTTP/1.1\r\n\r\n", 400, ""},
      {"GET  HTTP/1.1\r\n\r\n", 400, ""},
      {"GARBAGE\r\n\r\n", 400, ""},
      {std::string("GET /?\x01 HTTP/1.1\r\n\r\n"), 400, ""},
      {"GET /?" + std::string(100, 'a') + " HTTP/1.1\r\n\r\n", 414, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.head.substr(0, 40));
    const RequestHead head = ReadRequestHead(c.head, 64);
    EXPECT_EQ(head.status, c.status);
    // A reason must be present exactly when the head is refused.
    EXPECT_EQ(head.reason.empty(), c.status == 0);
    // The 400 and 414 cases name no target, so only their status and reason are checked.
    if (!c.target.empty()) {
      EXPECT_EQ(head.target, c.target);
    }
  }
}

TEST(RequestHead, RepliesCarryTheirLength) {
  // Content-Length 28 is the body's byte count: 13 for the opening tag, 1 for "a", 14 for the
  // closing tag.
  EXPECT_EQ(FormatReply(200, "<translation>a</translation>"),
            "HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=us-ascii\r\n"
            "Content-Length: 28\r\nConnection: close\r\n\r\n<translation>a</translation>");
  // A 405 reply must tell the client which method is allowed.
  EXPECT_NE(FormatReply(405, "x\n").find("\r\nAllow: GET\r\n"), std::string::npos);
}

}  // namespace
}  // namespace vokabino
