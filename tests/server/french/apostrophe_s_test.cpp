#include "server/french/apostrophe_s.h"

#include <gtest/gtest.h>

#include "server/apertium/lexical_units.h"

namespace vokabino {
namespace {

TEST(ApostropheS, AfterANameBeforeAnAdjectiveItIsIs) {
  const char* const be = "^Tom/Tom<np><ant><m><sg>$ ^is/be<vbser><pres><p3><sg>$ ";
  struct Case {
    const char* english;
    const char* read;  // nullptr: left as it is
  } const cases[] = {
      {"^Tom/Tom<np><ant><m><sg>$^'s/'s<gen>/be<vbser><pres><p3><sg>/have<vbhaver><pres><p3><sg>$ "
       "^good/good<adv>/good<n><sg>/good<adj><sint>$ ^at/at<pr>$",
       "good/good<adv>/good<n><sg>/good<adj><sint>$ ^at/at<pr>$"},
      // Must not act: a noun after the adjective ("Tom's old car"), a noun
      // right after ("Tom's car"), a participle alone ("John's been there").
      {"^Tom/Tom<np><ant><m><sg>$^'s/'s<gen>/be<vbser><pres><p3><sg>$ ^old/old<adj><sint>$ "
       "^car/car<n><sg>$",
       nullptr},
      {"^Tom/Tom<np><ant><m><sg>$^'s/'s<gen>/be<vbser><pres><p3><sg>$ ^car/car<n><sg>$", nullptr},
      {"^John/John<np><ant><m><sg>$^'s/'s<gen>/be<vbser><pres><p3><sg>/have<vbhaver><pres><p3><sg>$ "
       "^been/be<vbser><pp>$ ^there/there<adv>$",
       nullptr},
  };
  for (const Case& c : cases) {
    LexicalStream english = ReadLexicalStream(c.english);
    EXPECT_EQ(IsForApostropheS(english), c.read ? 1 : 0) << c.english;
    std::string expected = c.english;
    if (c.read) {
      expected = be;
      expected += '^';
      expected += c.read;
    }
    EXPECT_EQ(WriteLexicalStream(english), expected);
  }
}

}  // namespace
}  // namespace vokabino
