// "before" of time: read in the English analyser's output, "devant" made
// "avant" in the French units.
#include <gtest/gtest.h>

#include "server/apertium/lexical_units.h"
#include "server/french/before_in_time.h"

namespace vokabino {
namespace {

// SaysBeforeInTime looks at the whole English line. A word of place anywhere, such as "in front
// of" or "ahead", makes it false, even when the "before" itself is followed by "noon" as in the
// third case.
TEST(BeforeInTime, OnlyABeforeWithNoWordOfPlaceSpeaksOfTime) {
  struct Case {
    const char* analysed;
    bool inTime;
  };
  const Case cases[] = {
      {"^We/prpers<prn><subj><p1><mf><pl>$ ^ate/eat<vblex><past>$ ^before/before<adv>/before<cnjadv>/before<pr>$ "
       "^the/the<det><def><sp>$ ^show/show<n><sg>$^./.<sent>$",
       true},
      {"^Before/before<adv>/before<cnjadv>/before<pr>$ ^noon/noon<n><sg>$^./.<sent>$", true},
      // Must not act: a word of place, no "before".
      {"^Wait/wait<vblex><imp>$ ^in front of/in front of<pr>$ ^the/the<det><def><sp>$ ^bank/bank<n><sg>$ "
       "^before/before<adv>/before<cnjadv>/before<pr>$ ^noon/noon<n><sg>$^./.<sent>$",
       false},
      {"^He/prpers<prn><subj><p3><m><sg>$ ^walked/walk<vblex><past>$ ^ahead/ahead<adv>$ "
       "^before/before<adv>/before<cnjadv>/before<pr>$ ^us/prpers<prn><obj><p1><mf><pl>$^./.<sent>$",
       false},
      {"^We/prpers<prn><subj><p1><mf><pl>$ ^ate/eat<vblex><past>$ ^after/after<adv>/after<cnjadv>/after<pr>$ "
       "^the/the<det><def><sp>$ ^show/show<n><sg>$^./.<sent>$",
       false},
  };
  // Each analysed line is read and tested in one expression and never written back.
  for (const Case& c : cases) EXPECT_EQ(SaysBeforeInTime(ReadLexicalStream(c.analysed)), c.inTime) << c.analysed;
}

// AvantForBefore takes the English verdict as a flag. It changes the lemma "devant" to "avant" and
// the tag <pr> to <adv>, and it keeps the capital at the line's start ("Devant" gives "Avant").
TEST(BeforeInTime, DevantBecomesAvant) {
  struct Case {
    const char* units;
    bool inTime;
    const char* mended;  // null: unchanged
  };
  // The "après" case passes inTime true and still expects no change, so the flag alone does
  // nothing without a "devant" unit. The "banque" case has "devant" but a false flag.
  const Case cases[] = {
      {"^Nous<prn><tn><p1><mf><pl>$ ^manger<vblex><pri><p1><pl>$ ^devant<pr>$ ^le<det><def><m><sg>$ "
       "^spectacle<n><m><sg>$^.<sent>$",
       true,
       "^Nous<prn><tn><p1><mf><pl>$ ^manger<vblex><pri><p1><pl>$ ^avant<adv>$ ^le<det><def><m><sg>$ "
       "^spectacle<n><m><sg>$^.<sent>$"},
      {"^Devant<pr>$ ^midi<n><m><sg>$^.<sent>$", true, "^Avant<adv>$ ^midi<n><m><sg>$^.<sent>$"},
      // Must not act: the English spoke of place, or no "devant".
      {"^Il<prn><tn><p3><m><sg>$ ^attendre<vblex><pri><p3><sg>$ ^devant<pr>$ ^le<det><def><f><sg>$ "
       "^banque<n><f><sg>$^.<sent>$",
       false, nullptr},
      {"^Nous<prn><tn><p1><mf><pl>$ ^manger<vblex><pri><p1><pl>$ ^après<pr>$ ^le<det><def><m><sg>$ "
       "^spectacle<n><m><sg>$^.<sent>$",
       true, nullptr},
  };
  for (const Case& c : cases) {
    LexicalStream french = ReadLexicalStream(c.units);
    // Only whether the count is above zero is checked, not how many units changed.
    EXPECT_EQ(AvantForBefore(french, c.inTime) > 0, c.mended != nullptr) << c.units;
    EXPECT_EQ(WriteLexicalStream(french), c.mended != nullptr ? c.mended : c.units) << c.units;
  }
}

}  // namespace
}  // namespace vokabino
