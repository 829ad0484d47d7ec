// "alone" as "seul", agreeing with the subject, where a pivot gave "seulement".
#include <gtest/gtest.h>

#include "server/apertium/lexical_units.h"
#include "server/french/alone_as_seul.h"

namespace vokabino {
namespace {

// SaysAloneOnly reads the English analyser's output. It is true for "alone" with no "only" in the
// line. It is false when "only" appears, whether before the subject beside an "alone" or before
// the verb with no "alone" at all.
TEST(AloneAsSeul, AloneWithoutOnlyIsSeulInTheSubjectsGenderAndNumber) {
  EXPECT_TRUE(SaysAloneOnly(ReadLexicalStream(
      "^She/prpers<prn><subj><p3><f><sg>$ ^lives/live<vblex><pres><p3><sg>$ ^alone/alone<adj>/alone<adv>$^./.<sent>$")));
  EXPECT_FALSE(SaysAloneOnly(ReadLexicalStream(
      "^Only/only<adv>$ ^she/prpers<prn><subj><p3><f><sg>$ ^was/be<vbser><past>$ ^alone/alone<adj>$^./.<sent>$")));
  EXPECT_FALSE(SaysAloneOnly(ReadLexicalStream("^I/prpers<prn><subj><p1><mf><sg>$ ^only/only<adv>$ "
                                               "^eat/eat<vblex><pres>$ ^bread/bread<n><sg>$^./.<sent>$")));
  // alone, gender and number come from the English side through the caller. Gender 0 means
  // unknown, as for "Je", and gives the masculine.
  struct Case {
    const char* units;
    bool alone;
    char gender, number;
    const char* mended;  // null: unchanged
  };
  // "seulement<adv>" becomes "seul<adj>" with the passed letters as tags: 'f' with 's' gives
  // <f><sg>, and 'm' with 'p' gives <m><pl>.
  const Case cases[] = {
      {"^Elle<prn><tn><p3><f><sg>$ ^vivre<vblex><pri><p3><sg>$ ^seulement<adv>$^.<sent>$", true, 'f', 's',
       "^Elle<prn><tn><p3><f><sg>$ ^vivre<vblex><pri><p3><sg>$ ^seul<adj><f><sg>$^.<sent>$"},
      {"^Ils<prn><tn><p3><m><pl>$ ^être<vbser><pri><p3><pl>$ ^seulement<adv>$", true, 'm', 'p',
       "^Ils<prn><tn><p3><m><pl>$ ^être<vbser><pri><p3><pl>$ ^seul<adj><m><pl>$"},
      // Unknown gender: the masculine.
      {"^Je<prn><tn><p1><mf><sg>$ ^habiter<vblex><pri><p1><sg>$ ^seulement<adv>$", true, 0, 's',
       "^Je<prn><tn><p1><mf><sg>$ ^habiter<vblex><pri><p1><sg>$ ^seul<adj><m><sg>$"},
      // Must not act: no "alone" in the English.
      {"^Je<prn><tn><p1><mf><sg>$ ^avoir<vbhaver><pri><p1><sg>$ ^seulement<adv>$ ^un<det><ind><m><sg>$ "
       "^frère<n><m><sg>$",
       false, 0, 's', nullptr},
  };
  for (const Case& c : cases) {
    LexicalStream french = ReadLexicalStream(c.units);
    // With alone false the units stay as read even though "seulement" is there, so the French word
    // alone never triggers the change.
    EXPECT_EQ(SeulForAlone(french, c.alone, c.gender, c.number) > 0, c.mended != nullptr) << c.units;
    EXPECT_EQ(WriteLexicalStream(french), c.mended ? c.mended : c.units);
  }
}

}  // namespace
}  // namespace vokabino
