// "Y a" with no subject made "il y a" on the French units, in the tense the
// pivot gave, before the generator.
#include <gtest/gtest.h>

#include "server/apertium/lexical_units.h"
#include "server/french/there_is.h"

namespace vokabino {
namespace {

TEST(ThereIs, YAWithNoSubjectTakesIl) {
  struct Case {
    const char* units;
    const char* mended;  // null: unchanged
  };
  const Case cases[] = {
      // The line's start: the capital goes to "il"; each sentence its own.
      {"^Y<prn><pro><adv>$ ^avoir<vbhaver><pri><p3><sg>$ ^un<det><ind><m><sg>$ ^parc<n><m><sg>$^.<sent>$ "
       "^Y<prn><pro><adv>$ ^avoir<vbhaver><pii><p3><sg>$ ^un<prn><tn><m><sg>$^.<sent>$",
       "^Il<prn><tn><p3><m><sg>$ ^y<prn><pro><adv>$ ^avoir<vbhaver><pri><p3><sg>$ ^un<det><ind><m><sg>$ "
       "^parc<n><m><sg>$^.<sent>$ ^Il<prn><tn><p3><m><sg>$ ^y<prn><pro><adv>$ ^avoir<vbhaver><pii><p3><sg>$ "
       "^un<prn><tn><m><sg>$^.<sent>$"},
      // "ne" before "y", the capital on "y"; after a comma; the future.
      {"^ne<adv>$ ^Y<prn><pro><adv>$ ^avoir<vbhaver><pri><p3><sg>$ ^pas<adv>$ ^beaucoup<adv>$^.<sent>$",
       "^Il<prn><tn><p3><m><sg>$ ^ne<adv>$ ^y<prn><pro><adv>$ ^avoir<vbhaver><pri><p3><sg>$ ^pas<adv>$ "
       "^beaucoup<adv>$^.<sent>$"},
      {"^ne<adv>$ ^y<prn><pro><adv>$ ^avoir<vbhaver><pri><p3><sg>$ ^pas<adv>$ ^de<pr>$ ^temps<n><m><sp>$^.<sent>$",
       "^il<prn><tn><p3><m><sg>$ ^ne<adv>$ ^y<prn><pro><adv>$ ^avoir<vbhaver><pri><p3><sg>$ ^pas<adv>$ "
       "^de<pr>$ ^temps<n><m><sp>$^.<sent>$"},
      {"^Eh bien<ij>$^,<cm>$ ^y<prn><pro><adv>$ ^avoir<vbhaver><fti><p3><sg>$ ^un<det><ind><f><sg>$ "
       "^fête<n><f><sg>$^.<sent>$",
       "^Eh bien<ij>$^,<cm>$ ^il<prn><tn><p3><m><sg>$ ^y<prn><pro><adv>$ ^avoir<vbhaver><fti><p3><sg>$ "
       "^un<det><ind><f><sg>$ ^fête<n><f><sg>$^.<sent>$"},
      // The one unit some pivots give.
      {"^y avoir<vblex><pri><p3><sg>$ ^quelqu'un<prn><tn><m><sg>$^.<sent>$",
       "^il<prn><tn><p3><m><sg>$ ^y avoir<vblex><pri><p3><sg>$ ^quelqu'un<prn><tn><m><sg>$^.<sent>$"},
      // Must not act: a subject is there ("Il y a", "qu'il y a"); "y" as the
      // object of another subject ("Il y a été"); no verb of "avoir" after it.
      {"^Il<prn><tn><p3><m><sg>$ ^y<prn><pro><adv>$ ^avoir<vbhaver><pri><p3><sg>$ ^un<det><ind><m><sg>$ "
       "^parc<n><m><sg>$",
       nullptr},
      {"^Je<prn><tn><p1><mf><sg>$ ^penser<vblex><pri><p1><sg>$ ^que<cnjsub>$ ^il<prn><tn><p3><m><sg>$ "
       "^y<prn><pro><adv>$ ^avoir<vbhaver><pri><p3><sg>$ ^un<det><ind><f><sg>$ ^erreur<n><f><sg>$",
       nullptr},
      {"^Il<prn><tn><p3><m><sg>$ ^y<prn><pro><adv>$ ^avoir<vbhaver><pri><p3><sg>$ ^être<vbser><pp><m><sg>$^.<sent>$",
       nullptr},
      {"^Y<prn><pro><adv>$ ^aller<vblex><imp><p2><sg>$^!<sent>$", nullptr},
      {"^Elle<prn><tn><p3><f><sg>$ ^ne<adv>$ ^y<prn><pro><adv>$ ^avoir<vbhaver><pri><p3><sg>$ ^pas<adv>$ "
       "^penser<vblex><pp><m><sg>$",
       nullptr},
  };
  for (const Case& c : cases) {
    LexicalStream french = ReadLexicalStream(c.units);
    EXPECT_EQ(IlForThereIs(french) > 0, c.mended != nullptr) << c.units;
    EXPECT_EQ(WriteLexicalStream(french), c.mended ? c.mended : c.units);
  }
}

}  // namespace
}  // namespace vokabino
