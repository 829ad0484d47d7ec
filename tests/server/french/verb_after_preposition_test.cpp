// The verb after "avant", "après" and "sans" in the French units: the
// infinitive, "avant de", the past infinitive after "après". Units as the
// installed pairs give them.
#include <gtest/gtest.h>

#include "server/apertium/lexical_units.h"
#include "server/french/verb_after_preposition.h"

namespace vokabino {
namespace {

TEST(VerbAfterPreposition, TakesTheFormFrenchAsksFor) {
  struct Case {
    const char* units;
    const char* mended;  // null: unchanged
  };
  const Case cases[] = {
      // cat-fra: the gerund after "sans", with its "en".
      {"^Il<prn><tn><p3><m><sg>$ ^partir<vblex><pri><p3><sg>$ ^sans<pr>$ ^en<pr>$ ^payer<vblex><ger>$^.<sent>$",
       "^Il<prn><tn><p3><m><sg>$ ^partir<vblex><pri><p3><sg>$ ^sans<pr>$ ^payer<vblex><inf>$^.<sent>$"},
      // "avant que" before an infinitive, an object pronoun between.
      {"^Lire<vblex><imp><p2><sg>$ ^le<det><def><f><sg>$ ^lettre<n><f><sg>$ ^avant que<cnjadv>$ "
       "^la<prn><pro><p3><f><sg>$ ^signer<vblex><inf>$^.<sent>$",
       "^Lire<vblex><imp><p2><sg>$ ^le<det><def><f><sg>$ ^lettre<n><f><sg>$ ^avant<adv>$ ^de<pr>$ "
       "^la<prn><pro><p3><f><sg>$ ^signer<vblex><inf>$^.<sent>$"},
      // "après": the past infinitive, with "être" for a verb of motion and a reflexive.
      {"^Après<pr>$ ^dîner<vblex><inf>$^,<cm>$ ^nous<prn><tn><p1><mf><pl>$ ^dormir<vblex><pri><p1><pl>$^.<sent>$",
       "^Après<pr>$ ^avoir<vbhaver><inf>$ ^dîner<vblex><pp><m><sg>$^,<cm>$ ^nous<prn><tn><p1><mf><pl>$ "
       "^dormir<vblex><pri><p1><pl>$^.<sent>$"},
      {"^Il<prn><tn><p3><m><sg>$ ^téléphoner<vblex><pri><p3><sg>$ ^après<pr>$ ^arriver<vblex><inf>$^.<sent>$",
       "^Il<prn><tn><p3><m><sg>$ ^téléphoner<vblex><pri><p3><sg>$ ^après<pr>$ ^être<vbser><inf>$ "
       "^arriver<vblex><pp><m><sg>$^.<sent>$"},
      {"^Après<pr>$ ^se<prn><pro><p3><mf><sp>$ ^laver<vblex><ger>$^,<cm>$ ^il<prn><tn><p3><m><sg>$ "
       "^sortir<vblex><pri><p3><sg>$^.<sent>$",
       "^Après<pr>$ ^se<prn><pro><p3><mf><sp>$ ^être<vbser><inf>$ ^laver<vblex><pp><m><sg>$^,<cm>$ "
       "^il<prn><tn><p3><m><sg>$ ^sortir<vblex><pri><p3><sg>$^.<sent>$"},
      // "avant de" before a noun group.
      {"^Je<prn><tn><p1><mf><sg>$ ^partir<vblex><fti><p1><sg>$ ^avant<adv>$ ^de<pr>$ ^le<det><def><m><sg>$ "
       "^dîner<n><m><sg>$^.<sent>$",
       "^Je<prn><tn><p1><mf><sg>$ ^partir<vblex><fti><p1><sg>$ ^avant<adv>$ ^le<det><def><m><sg>$ "
       "^dîner<n><m><sg>$^.<sent>$"},
      // Must not act: "en" + gerund alone, "avant que" before a clause, "après"
      // before a noun, a past infinitive already, "avant de" before an
      // infinitive, "après que" before a clause.
      {"^En<pr>$ ^marcher<vblex><ger>$^,<cm>$ ^il<prn><tn><p3><m><sg>$ ^chanter<vblex><pri><p3><sg>$^.<sent>$",
       nullptr},
      {"^Manger<vblex><imp><p2><sg>$ ^avant que<cnjadv>$ ^il<prn><tn><p3><m><sg>$ "
       "^partir<vblex><pri><p3><sg>$^.<sent>$",
       nullptr},
      {"^Il<prn><tn><p3><m><sg>$ ^dormir<vblex><pri><p3><sg>$ ^après<pr>$ ^le<det><def><m><sg>$ "
       "^repas<n><m><sg>$^.<sent>$",
       nullptr},
      {"^Après<pr>$ ^avoir<vbhaver><inf>$ ^lire<vblex><pp><m><sg>$^,<cm>$ ^je<prn><tn><p1><mf><sg>$ "
       "^dormir<vblex><pri><p1><sg>$^.<sent>$",
       nullptr},
      {"^Boire<vblex><imp><p2><sg>$ ^avant<adv>$ ^de<pr>$ ^partir<vblex><inf>$^.<sent>$", nullptr},
      {"^Il<prn><tn><p3><m><sg>$ ^venir<vblex><pri><p3><sg>$ ^après que<cnjadv>$ ^tu<prn><tn><p2><mf><sg>$ "
       "^partir<vblex><pri><p2><sg>$^.<sent>$",
       nullptr},
  };
  for (const Case& c : cases) {
    LexicalStream french = ReadLexicalStream(c.units);
    const int made = VerbFormsAfterPrepositions(french);
    EXPECT_EQ(made > 0, c.mended != nullptr) << c.units;
    EXPECT_EQ(WriteLexicalStream(french), c.mended != nullptr ? c.mended : c.units) << c.units;
  }
}

}  // namespace
}  // namespace vokabino
