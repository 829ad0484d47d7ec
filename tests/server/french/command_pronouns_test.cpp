// A command's "à moi", "à lui", "à eux" joined after its joined object on the
// French units ("Donne-le à moi" -> "Donne-le-moi").
#include <gtest/gtest.h>

#include "server/apertium/lexical_units.h"
#include "server/french/command_pronouns.h"

namespace vokabino {
namespace {

TEST(CommandPronouns, ThePersonAfterAJoinsTheCommand) {
  struct Case {
    const char* units;
    const char* mended;  // null: unchanged
  };
  const Case cases[] = {
      {"^donner<vblex><imp><p2><sg>+le<prn><enc><p3><m><sg>$ ^à<pr>$ ^moi<prn><tn><p1><mf><sg>$^.<sent>$",
       "^donner<vblex><imp><p2><sg>+le<prn><enc><p3><m><sg>$-moi^.<sent>$"},
      // Two commands; "elle" is "-lui", a plural "-leur".
      {"^montrer<vblex><imp><p2><sg>+le<prn><enc><p3><f><sg>$ ^à<pr>$ ^il<prn><tn><p3><f><sg>$ ^et<cnjcoo>$ "
       "^donner<vblex><imp><p2><sg>+le<prn><enc><p3><mf><pl>$ ^à<pr>$ ^eux<prn><tn><p3><m><pl>$ ^!<sent>$",
       "^montrer<vblex><imp><p2><sg>+le<prn><enc><p3><f><sg>$-lui ^et<cnjcoo>$ "
       "^donner<vblex><imp><p2><sg>+le<prn><enc><p3><mf><pl>$-leur ^!<sent>$"},
      {"^Porter<vblex><imp><p2><sg>+le<prn><enc><p3><m><sg>$ ^à<pr>$ ^nous<prn><tn><p1><mf><pl>$^.<sent>$",
       "^Porter<vblex><imp><p2><sg>+le<prn><enc><p3><m><sg>$-nous^.<sent>$"},
      // The object the command rule joined, written after the verb.
      {"^Amener<vblex><imp><p2><sg>$-le ^à<pr>$ ^nous<prn><tn><p1><mf><pl>$^.<sent>$",
       "^Amener<vblex><imp><p2><sg>$-le-nous^.<sent>$"},
      // Must not act: "à" before no pronoun; no joined object; no imperative;
      // a person already joined ("Donne-moi ... à lui").
      {"^donner<vblex><imp><p2><sg>+le<prn><enc><p3><m><sg>$ ^à<pr>$ ^moitié<n><f><sg>$^.<sent>$", nullptr},
      {"^donner<vblex><imp><p2><sg>$ ^le<det><def><m><sg>$ ^livre<n><m><sg>$ ^à<pr>$ ^moi<prn><tn><p1><mf><sg>$",
       nullptr},
      {"^Je<prn><tn><p1><mf><sg>$ ^le<prn><pro><p3><m><sg>$ ^donner<vblex><pri><p1><sg>$ ^à<pr>$ "
       "^lui<prn><tn><p3><m><sg>$",
       nullptr},
      {"^Donner<vblex><imp><p2><sg>$-moi ^à<pr>$ ^lui<prn><tn><p3><m><sg>$", nullptr},
  };
  for (const Case& c : cases) {
    LexicalStream french = ReadLexicalStream(c.units);
    EXPECT_EQ(JoinedPronounsOfACommand(french) > 0, c.mended != nullptr) << c.units;
    EXPECT_EQ(WriteLexicalStream(french), c.mended ? c.mended : c.units);
  }
}

}  // namespace
}  // namespace vokabino
