// "leave" with no object as "partir", on the French units, so that the verb
// keeps the mood the other rules gave it.
#include <gtest/gtest.h>

#include "server/apertium/lexical_units.h"
#include "server/french/leaving_verb.h"

namespace vokabino {
namespace {

TEST(LeavingVerb, OnlyALeaveWithNoObjectLeavesAlone) {
  struct Case {
    const char* analysed;
    bool alone;
  };
  const Case cases[] = {
      {"^Call/Call<vblex><imp>$ ^me/prpers<prn><obj><p1><mf><sg>$ ^before/before<cnjadv>$ "
       "^you/prpers<prn><subj><p2><mf><sp>$ ^leave/leave<vblex><pres>$^./.<sent>$",
       true},
      {"^She/prpers<prn><subj><p3><f><sg>$ ^left/leave<vblex><past>$ ^early/early<adv>$^./.<sent>$", true},
      {"^Leave/Leave<vblex><imp>$^!/!<sent>$", true},
      // Must not act: an object, "left" as the side, no "leave".
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^will/will<vaux><inf>$ ^leave/leave<vblex><inf>$ ^the/the<det><def><sp>$ "
       "^keys/key<n><pl>$^./.<sent>$",
       false},
      {"^Don't/do<vbdo><imp>+not<adv>$ ^leave/leave<vblex><inf>$ ^me/prpers<prn><obj><p1><mf><sg>$^./.<sent>$", false},
      {"^Turn/Turn<vblex><imp>$ ^left/left<adv>$^./.<sent>$", false},
  };
  for (const Case& c : cases) EXPECT_EQ(LeavesWithoutObject(ReadLexicalStream(c.analysed)), c.alone) << c.analysed;
}

TEST(LeavingVerb, LaisserBecomesPartirInItsOwnMood) {
  struct Case {
    const char* units;
    bool alone;
    const char* mended;  // null: unchanged
  };
  const Case cases[] = {
      // The subjunctive another rule gave stays.
      {"^Appeler<vblex><imp><p2><sg>$ ^avant que<cnjadv>$ ^tu<prn><tn><p2><mf><sg>$ "
       "^laisser<vblex><prs><p2><sg>$^.<sent>$",
       true,
       "^Appeler<vblex><imp><p2><sg>$ ^avant que<cnjadv>$ ^tu<prn><tn><p2><mf><sg>$ "
       "^partir<vblex><prs><p2><sg>$^.<sent>$"},
      {"^Laisser<vblex><imp><p2><sg>$ ^maintenant<adv>$^.<sent>$", true,
       "^Partir<vblex><imp><p2><sg>$ ^maintenant<adv>$^.<sent>$"},
      // The compound past takes "être", past an adverb.
      {"^Il<prn><tn><p3><m><sg>$ ^avoir<vbhaver><pri><p3><sg>$ ^déjà<adv>$ ^laisser<vblex><pp><m><sg>$^.<sent>$",
       true,
       "^Il<prn><tn><p3><m><sg>$ ^être<vbser><pri><p3><sg>$ ^déjà<adv>$ ^partir<vblex><pp><m><sg>$^.<sent>$"},
      // Must not act: an object pronoun before it, or before its auxiliary;
      // an English leave with an object.
      {"^Je<prn><tn><p1><mf><sg>$ ^te<prn><pro><p2><mf><sg>$ ^laisser<vblex><pri><p1><sg>$^.<sent>$", true, nullptr},
      {"^Elle<prn><tn><p3><f><sg>$ ^le<prn><pro><p3><m><sg>$ ^avoir<vbhaver><pri><p3><sg>$ "
       "^laisser<vblex><pp><m><sg>$^.<sent>$",
       true, nullptr},
      {"^Je<prn><tn><p1><mf><sg>$ ^laisser<vblex><fti><p1><sg>$ ^le<det><def><f><pl>$ ^clé<n><f><pl>$^.<sent>$",
       false, nullptr},
  };
  for (const Case& c : cases) {
    LexicalStream french = ReadLexicalStream(c.units);
    EXPECT_EQ(PartirForLaisser(french, c.alone), c.mended ? 1 : 0) << c.units;
    EXPECT_EQ(WriteLexicalStream(french), c.mended ? c.mended : c.units);
  }
}

}  // namespace
}  // namespace vokabino
