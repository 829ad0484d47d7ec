// The reply body as the player decodes it.
#include <gtest/gtest.h>

#include <string>

#include "server/http/reply_coding.h"
#include "text/codepage.h"
#include "translation/url_coding.h"

namespace vokabino {
namespace {

TEST(ReplyCoding, EscapesAllButUnreservedBytes) {
  const std::pair<Text, std::string> cases[] = {
      {"Bonjour tout le monde", "Bonjour%20tout%20le%20monde"},
      {"l\x92\xE9t\xE9 \xE0 \x9C", "l%92%E9t%E9%20%E0%20%9C"},
      {"+<>&%=#?'", "%2B%3C%3E%26%25%3D%23%3F%27"},
      {"A-z_0.9~", "A-z_0.9~"},
      {"", ""},
  };
  for (const auto& [french, escaped] : cases) EXPECT_EQ(EscapeReplyText(french), escaped);
  EXPECT_EQ(TranslationReplyBody("a b"), "<translation>a%20b</translation>");
}

// What the player does with a reply body (read as UTF-8, then URL-decoded) must
// give back every byte the service meant.
TEST(ReplyCoding, ThePlayersDecodingRestoresEveryByte) {
  Text all;
  for (int byte = 1; byte < 256; ++byte) all += static_cast<char>(byte);
  const std::string body = TranslationReplyBody(all);
  const Text readBack = UrlDecode(Utf8ToCp1252(body));
  EXPECT_EQ(readBack, "<translation>" + all + "</translation>");
}

}  // namespace
}  // namespace vokabino
