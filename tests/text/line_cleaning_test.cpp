// Lines cleaned for any translator, and translations tidied for the player.
#include "text/line_cleaning.h"

#include <gtest/gtest.h>

#include <string>

namespace vokabino {
namespace {

// Tab, CR, LF and 0x7F each become one space, as do the five undefined bytes, so the output keeps
// the input's length; defined high bytes such as 0x92 and 0xE9 pass through.
TEST(LineCleaning, CleaningKeepsDelimitersOutOfTheLine) {
  EXPECT_EQ(CleanLineForTranslation(Text("a\tb\r\nc\x7F" "d\x81\x8D\x8F\x90\x9D" "e\x92\xE9")),
            Text("a b  c d     e\x92\xE9"));
}

TEST(LineCleaning, TidyingTable) {
  const std::pair<std::string, std::string> cases[] = {
      {"  Le  temps\nest   bon .  ", "Le temps est bon."},
      {"Oui , mais non", "Oui, mais non"},
      {"Quoi ... ?", "Quoi... ?"},
      {"il co\xC3\xBBte .5 euro", "il co\xC3\xBBte .5 euro"},
      {"Salut !", "Salut !"},
      {"\t\r\n ", ""},
  };
  // Streaming the input makes a failing row name itself.
  for (const auto& [in, out] : cases) EXPECT_EQ(TidyTranslation(in), out) << in;
}

}  // namespace
}  // namespace vokabino
