// The service's text transformations: reply coding, Apertium stream escaping and
// tidying.
#include <gtest/gtest.h>

#include <string>

#include "server/apertium_stream.h"
#include "server/reply_coding.h"
#include "text/codepage.h"
#include "translation/url_coding.h"

namespace vokabino {
namespace {

// Only ASCII letters, digits and - _ . ~ stay as they are. Every other byte, even one above 0x7F,
// becomes % followed by two uppercase hex digits, so Windows-1252 text is never widened to UTF-8.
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
  // The escaped body is all ASCII, so the UTF-8 to Windows-1252 step leaves it unchanged, and
  // UrlDecode then turns each %XX back into its byte.
  const Text readBack = UrlDecode(Utf8ToCp1252(body));
  EXPECT_EQ(readBack, "<translation>" + all + "</translation>");
}

TEST(ApertiumStream, EscapingTable) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain words", "plain words"},
      {"a$ [b] /c\\ @d <e> {f}", "a\\$ \\[b\\] \\/c\\\\ \\@d \\<e\\> \\{f\\}"},
      {"up ^", "up [\xEE\x80\x80]"},
      {"~ la #1", "[~] la [#]1"},
      {"caf\xC3\xA9 * + % &", "caf\xC3\xA9 \\* + % &"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(EscapeForApertium(in), out);
}

// A capitalised word after a title is taken as a name. The name is then bracketed wherever it
// stands in the line, not only after its title.
TEST(ApertiumStream, NamesAfterTitlesPassThroughInSuperblanks) {
  const struct {
    std::string line;
    std::vector<std::string> names;
    std::string escaped;
  } cases[] = {
      {"Good morning, Mr. Smith.", {"Smith"}, "Good morning, Mr. [Smith]."},
      {"Doctor Grace Hunter and Captain Baker", {"Grace", "Hunter", "Baker"},
       "Doctor [Grace] [Hunter] and Captain [Baker]"},
      {"Mr. O'Brien-Smith, Mrs. Cl\xC3\xA9ment", {"O'Brien-Smith", "Cl\xC3\xA9ment"},
       "Mr. [O'Brien-Smith], Mrs. [Cl\xC3\xA9ment]"},
      // A name once kept is kept wherever it stands; a title alone keeps nothing.
      {"Mr. Smith? Smith is a smith.", {"Smith"}, "Mr. [Smith]? [Smith] is a smith."},
      {"The doctor, Doctor. Mr. smith. Sir, yes.", {}, "The doctor, Doctor. Mr. smith. Sir, yes."},
      {"Mr Ed$ [x]", {"Ed"}, "Mr [Ed]\\$ \\[x\\]"},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> names = NamesAfterTitles(c.line);
    EXPECT_EQ(names, c.names) << c.line;
    EXPECT_EQ(EscapeForApertium(c.line, names), c.escaped) << c.line;
  }
}

TEST(ApertiumStream, UnescapingUndoesEscapingForEveryAsciiCharacter) {
  std::string all;
  for (char c = ' '; c < 0x7F; ++c) all += c;
  all += "caf\xC3\xA9 \xE2\x80\x99";
  EXPECT_EQ(UnescapeApertiumOutput(EscapeForApertium(all)), all);
  // Unescaping also drops brackets it did not add and keeps their inner text. It brings the
  // bracketed sequence back to ^ and drops a trailing lone backslash.
  EXPECT_EQ(UnescapeApertiumOutput("a[ superblank ]b \\] [\xEE\x80\x80] end\\"),
            "a superblank b ] ^ end");
}

// Each tab, CR, LF, DEL and listed control byte becomes one space, so the line keeps its byte
// count.
TEST(ApertiumStream, CleaningKeepsDelimitersOutOfTheLine) {
  EXPECT_EQ(CleanLineForTranslation(Text("a\tb\r\nc\x7F" "d\x81\x8D\x8F\x90\x9D" "e\x92\xE9")),
            Text("a b  c d     e\x92\xE9"));
}

// Runs of whitespace fold to one space, and spaces before . , and ... are removed. A space stays
// before ? or !, and before a period that starts a number.
TEST(ApertiumStream, TidyingTable) {
  const std::pair<std::string, std::string> cases[] = {
      {"  Le  temps\nest   bon .  ", "Le temps est bon."},
      {"Oui , mais non", "Oui, mais non"},
      {"Quoi ... ?", "Quoi... ?"},
      {"il co\xC3\xBBte .5 euro", "il co\xC3\xBBte .5 euro"},
      {"Salut !", "Salut !"},
      {"\t\r\n ", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(TidyTranslation(in), out) << in;
}

}  // namespace
}  // namespace vokabino
