// A participle after "avoir" agrees with the "la" / "les" object pronoun
// before it; other objects, auxiliaries and "faire"/"laisser" leave it alone.
#include <gtest/gtest.h>

#include "server/apertium/lexical_units.h"
#include "server/french/object_agreement.h"

namespace vokabino {
namespace {

TEST(ObjectAgreement, ParticipleAgreesWithLaOrLesBeforeAvoir) {
  struct Case {
    const char* units;
    const char* mended;  // null: must stay as it is
  };
  const Case cases[] = {
      {"^Je<prn><tn><p1><mf><sg>$ ^le<prn><pro><p3><f><sg>$ ^avoir<vbhaver><pri><p1><sg>$ "
       "^appeler<vblex><pp><m><sg>$^.<sent>$",
       "^Je<prn><tn><p1><mf><sg>$ ^le<prn><pro><p3><f><sg>$ ^avoir<vbhaver><pri><p1><sg>$ "
       "^appeler<vblex><pp><f><sg>$^.<sent>$"},
      {"^Nous<prn><tn><p1><mf><pl>$ ^le<prn><pro><p3><mf><pl>$ ^avoir<vbhaver><pri><p1><pl>$ "
       "^voir<vblex><pp><m><sg>$ ^hier<adv>$^.<sent>$",
       "^Nous<prn><tn><p1><mf><pl>$ ^le<prn><pro><p3><mf><pl>$ ^avoir<vbhaver><pri><p1><pl>$ "
       "^voir<vblex><pp><m><pl>$ ^hier<adv>$^.<sent>$"},
      // An adverb between the auxiliary and its participle ("ne ... pas", "déjà").
      {"^Je<prn><tn><p1><mf><sg>$ ^ne<adv>$ ^le<prn><pro><p3><f><sg>$ ^avoir<vbhaver><pri><p1><sg>$ "
       "^pas<adv>$ ^voir<vblex><pp><m><sg>$^.<sent>$",
       "^Je<prn><tn><p1><mf><sg>$ ^ne<adv>$ ^le<prn><pro><p3><f><sg>$ ^avoir<vbhaver><pri><p1><sg>$ "
       "^pas<adv>$ ^voir<vblex><pp><f><sg>$^.<sent>$"},
      // Must not act: "le" masculine singular, the indirect "lui", "faire" before
      // an infinitive, "avoir" itself the verb (no participle), "être" as auxiliary.
      {"^Je<prn><tn><p1><mf><sg>$ ^le<prn><pro><p3><m><sg>$ ^avoir<vbhaver><pri><p1><sg>$ "
       "^appeler<vblex><pp><m><sg>$^.<sent>$",
       nullptr},
      {"^Je<prn><tn><p1><mf><sg>$ ^lui<prn><pro><p3><mf><sg>$ ^avoir<vbhaver><pri><p1><sg>$ "
       "^demander<vblex><pp><m><sg>$^.<sent>$",
       nullptr},
      {"^Il<prn><tn><p3><m><sg>$ ^le<prn><pro><p3><f><sg>$ ^avoir<vbhaver><pri><p3><sg>$ "
       "^faire<vblex><pp><m><sg>$ ^venir<vblex><inf>$^.<sent>$",
       nullptr},
      {"^Je<prn><tn><p1><mf><sg>$ ^le<prn><pro><p3><mf><pl>$ ^avoir<vbhaver><pri><p1><sg>$ "
       "^ici<adv>$^.<sent>$",
       nullptr},
      {"^Elle<prn><tn><p3><f><sg>$ ^le<prn><pro><p3><mf><pl>$ ^avoir<vbhaver><inf>$ "
       "^voir<vblex><pp><m><sg>$^.<sent>$",
       nullptr},
      {"^Elle<prn><tn><p3><f><sg>$ ^se<prn><pro><ref><p3><mf><sg>$ ^être<vbser><pri><p3><sg>$ "
       "^laver<vblex><pp><m><sg>$^.<sent>$",
       nullptr},
  };
  for (const Case& c : cases) {
    LexicalStream french = ReadLexicalStream(c.units);
    ParticipleAgreesWithObjectPronoun(french);
    EXPECT_EQ(WriteLexicalStream(french), c.mended ? c.mended : c.units) << c.units;
  }
}

}  // namespace
}  // namespace vokabino
