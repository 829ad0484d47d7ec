// Lines into and out of the Apertium stream format.
#include <gtest/gtest.h>

#include <string>

#include "server/apertium/apertium_stream.h"

namespace vokabino {
namespace {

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

// A capitalised word after a title is put in a superblank, and so is each later use of it. A
// lowercase word after a title is left alone.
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

// The round trip covers every printable character from space to tilde, plus multi-byte UTF-8.
TEST(ApertiumStream, UnescapingUndoesEscapingForEveryAsciiCharacter) {
  std::string all;
  for (char c = ' '; c < 0x7F; ++c) all += c;
  all += "caf\xC3\xA9 \xE2\x80\x99";
  EXPECT_EQ(UnescapeApertiumOutput(EscapeForApertium(all)), all);
  // Unescaping drops the brackets of a superblank but keeps what is inside. It turns the escaped
  // bracket back into ], maps the three-byte sequence back to ^, and drops a trailing lone
  // backslash.
  EXPECT_EQ(UnescapeApertiumOutput("a[ superblank ]b \\] [\xEE\x80\x80] end\\"),
            "a superblank b ] ^ end");
}

}  // namespace
}  // namespace vokabino
