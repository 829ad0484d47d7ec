// Lexical units read out of Apertium's stream and written back.
#include "server/apertium/lexical_units.h"

#include <gtest/gtest.h>

#include <string>

namespace vokabino {
namespace {

// Whatever a stage hands over must come back byte for byte, or the next stage
// reads another line.
TEST(LexicalUnits, WritingBackGivesTheStreamUnchanged) {
  const std::string streams[] = {
      "^Open/open<adj>/open<vblex><imp>$ ^the/the<det><def><sp>$ ^window/window<n><sg>$^./.<sent>$ ",
      "^Get in/get<vblex><inf># in/get<vblex><imp># in$ ^the/the<det><def><sp>$",
      "^Don't/Do<vbdo><pres>+not<adv>$ ^touch/touch<vblex><inf>$",
      "^Il<prn><tn><p3><m><sg>$ ^ouvrir<vblex><pri><p3><sg>$^.<sent>$",
      "[\xee\x80\x80] ^a\\/b/a\\/b<n><sg>$ [Smith] \\^ ^c\\$d/*c\\$d$ ",
      "^unclosed<n> and more",
      "",
      " plain words only ",
  };
  for (const std::string& stream : streams)
    EXPECT_EQ(WriteLexicalStream(ReadLexicalStream(stream)), stream) << stream;
}

TEST(LexicalUnits, UnitsHoldTheirSurfaceAndReadings) {
  const LexicalStream read =
      ReadLexicalStream("^Open/open<adj>/open<vblex><imp>$ [x^y$] ^ouvrir<vblex><inf>$^.<sent>$");
  ASSERT_EQ(read.units.size(), 3u);
  ASSERT_EQ(read.blanks.size(), 4u);
  EXPECT_TRUE(read.units[0].hasSurface);
  EXPECT_EQ(read.units[0].surface, "Open");
  EXPECT_EQ(read.units[0].readings, (std::vector<std::string>{"open<adj>", "open<vblex><imp>"}));
  EXPECT_EQ(read.blanks[1], " [x^y$] ");  // a superblank is blank, whatever it holds
  EXPECT_FALSE(read.units[1].hasSurface);
  EXPECT_EQ(read.units[1].readings, (std::vector<std::string>{"ouvrir<vblex><inf>"}));
  EXPECT_TRUE(IsPunctuation(read.units[2]));
}

TEST(LexicalUnits, ReadingsAreReadByTheirFirstWord) {
  const std::string joined = "Prpers<prn><subj><p3><m><sg>+be<vbser><pres>";
  EXPECT_EQ(LemmaOf(joined), "Prpers");
  EXPECT_EQ(FirstWordOf(joined), "Prpers<prn><subj><p3><m><sg>");
  EXPECT_TRUE(HasTag(joined, "subj"));
  EXPECT_FALSE(HasTag(joined, "vbser"));  // the joined word's tags are not the first's
  EXPECT_TRUE(StartsWithTags(joined, {"prn", "subj"}));
  EXPECT_FALSE(StartsWithTags(joined, {"prn", "obj"}));
  EXPECT_FALSE(StartsWithTags("a<prn>", {"prn", "subj"}));
  EXPECT_EQ(LemmaOf("get<vblex><inf># in"), "get");
  EXPECT_EQ(LemmaOf("a\\<b<n>"), "a\\<b");
  EXPECT_EQ(ReplaceTag("toucher<vblex><prs><p2><sg>", "prs", "imp"), "toucher<vblex><imp><p2><sg>");
  EXPECT_EQ(ReplaceTag("toucher<vblex><inf>", "prs", "imp"), "toucher<vblex><inf>");
}

}  // namespace
}  // namespace vokabino
