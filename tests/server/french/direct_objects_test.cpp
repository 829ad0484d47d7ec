// "him", "her", "them" as direct objects: read in the English analyser's
// output, and the pivots' "lui" / "leur" made "le" / "la" / "les".
#include <gtest/gtest.h>

#include <string>

#include "server/apertium/lexical_units.h"
#include "server/french/direct_objects.h"

namespace vokabino {
namespace {

TEST(DirectObjects, OnlyAnObjectAfterAVerbWithNoSecondObjectIsDirect) {
  struct Case {
    const char* analysed;
    const char* direct;
  };
  const Case cases[] = {
      {"^We/prpers<prn><subj><p1><mf><pl>$ ^trust/trust<vblex><pres>$ ^her/her<det><pos><sp>/prpers<prn><obj><p3><f><sg>$"
       "^./.<sent>$",
       "f"},
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^paid/pay<vblex><past>$ ^them/prpers<prn><obj><p3><mf><pl>$ "
       "^well/well<adv>$^./.<sent>$",
       "p"},
      {"^They/prpers<prn><subj><p3><mf><pl>$ ^let/let<vblex><past>$ ^him/prpers<prn><obj><p3><m><sg>$ "
       "^sleep/sleep<vblex><inf>$^./.<sent>$",
       "m"},
      // Must not be read: a second object after it, "her" before a noun, after a
      // preposition, "it", no verb before.
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^bought/buy<vblex><past>$ ^him/prpers<prn><obj><p3><m><sg>$ "
       "^a/a<det><ind><sg>$ ^hat/hat<n><sg>$^./.<sent>$",
       ""},
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^like/like<vblex><pres>$ ^her/her<det><pos><sp>/prpers<prn><obj><p3><f><sg>$ "
       "^dress/dress<n><sg>/dress<vblex><inf>$^./.<sent>$",
       ""},
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^sat/sit<vblex><past>$ ^near/near<pr>$ ^them/prpers<prn><obj><p3><mf><pl>$"
       "^./.<sent>$",
       ""},
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^fixed/fix<vblex><past>$ ^it/prpers<prn><obj><p3><nt><sg>$^./.<sent>$", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadDirectObjects(ReadLexicalStream(c.analysed)), c.direct) << c.analysed;
}

TEST(DirectObjects, LuiBecomesLeOrLaUnlessItsVerbTakesA) {
  struct Case {
    const char* units;
    const char* direct;
    const char* mended;  // null: unchanged
  };
  const Case cases[] = {
      {"^Nous<prn><tn><p1><mf><pl>$ ^lui<prn><pro><p3><mf><sg>$ ^avoir<vbhaver><pri><p1><pl>$ "
       "^attendre<vblex><pp><m><sg>$^.<sent>$",
       "f",
       "^Nous<prn><tn><p1><mf><pl>$ ^le<prn><pro><p3><f><sg>$ ^avoir<vbhaver><pri><p1><pl>$ "
       "^attendre<vblex><pp><m><sg>$^.<sent>$"},
      // A negation between; the plural.
      {"^Je<prn><tn><p1><mf><sg>$ ^ne<adv>$ ^leur<prn><pro><p3><mf><pl>$ ^croire<vblex><pri><p1><sg>$ "
       "^pas<adv>$^.<sent>$",
       "p",
       "^Je<prn><tn><p1><mf><sg>$ ^ne<adv>$ ^le<prn><pro><p3><mf><pl>$ ^croire<vblex><pri><p1><sg>$ "
       "^pas<adv>$^.<sent>$"},
      // Must not act: a verb built with "à", the number differs, two "lui" in
      // the line, no direct object in the English, two in the English.
      {"^Il<prn><tn><p3><m><sg>$ ^lui<prn><pro><p3><mf><sg>$ ^avoir<vbhaver><pri><p3><sg>$ "
       "^téléphoner<vblex><pp><m><sg>$^.<sent>$",
       "f", nullptr},
      {"^Elle<prn><tn><p3><f><sg>$ ^leur<prn><pro><p3><mf><pl>$ ^voir<vblex><pri><p3><sg>$^.<sent>$", "m", nullptr},
      {"^Il<prn><tn><p3><m><sg>$ ^lui<prn><pro><p3><mf><sg>$ ^dire<vblex><pri><p3><sg>$ ^que<cnjsub>$ "
       "^il<prn><tn><p3><m><sg>$ ^lui<prn><pro><p3><mf><sg>$ ^voir<vblex><pri><p3><sg>$^.<sent>$",
       "m", nullptr},
      {"^Je<prn><tn><p1><mf><sg>$ ^lui<prn><pro><p3><mf><sg>$ ^voir<vblex><pri><p1><sg>$^.<sent>$", "", nullptr},
      {"^Je<prn><tn><p1><mf><sg>$ ^lui<prn><pro><p3><mf><sg>$ ^voir<vblex><pri><p1><sg>$^.<sent>$", "mf", nullptr},
      // Joined after a command's verb ("Kill him!", "Call her again."): the
      // generator spells "le" by its gender and number.
      {"^tuer<vblex><imp><p2><sg>+lui<prn><enc><p3><mf><sg>$^!<sent>$", "m",
       "^tuer<vblex><imp><p2><sg>+le<prn><enc><p3><m><sg>$^!<sent>$"},
      {"^appeler<vblex><imp><p2><sg>+lui<prn><enc><p3><mf><sg>$ ^à nouveau<adv>$^.<sent>$", "f",
       "^appeler<vblex><imp><p2><sg>+le<prn><enc><p3><f><sg>$ ^à nouveau<adv>$^.<sent>$"},
      {"^aider<vblex><imp><p2><sg>+leur<prn><enc><p3><mf><pl>$^.<sent>$", "p",
       "^aider<vblex><imp><p2><sg>+le<prn><enc><p3><mf><pl>$^.<sent>$"},
      // Must not act: "dis-lui" (built with "à"), the number differs.
      {"^dire<vblex><imp><p2><sg>+lui<prn><enc><p3><mf><sg>$^.<sent>$", "m", nullptr},
      {"^tuer<vblex><imp><p2><sg>+lui<prn><enc><p3><mf><sg>$^!<sent>$", "p", nullptr},
  };
  for (const Case& c : cases) {
    LexicalStream french = ReadLexicalStream(c.units);
    EXPECT_EQ(DirectObjectPronouns(french, c.direct), c.mended ? 1 : 0) << c.units;
    EXPECT_EQ(WriteLexicalStream(french), c.mended ? c.mended : c.units);
  }
}

}  // namespace
}  // namespace vokabino
