// Adverbs of time, frequency and degree moved after the verb in a tense, on
// the French units as the pivots give them.
#include <gtest/gtest.h>

#include "server/apertium/lexical_units.h"
#include "server/french/adverb_placement.h"

namespace vokabino {
namespace {

TEST(AdverbPlacement, TheAdverbGoesAfterTheVerbInATense) {
  struct Case {
    const char* units;
    const char* mended;  // null: unchanged
  };
  const Case cases[] = {
      // Before the subject at the line's start: the capital moves too.
      {"^Toujours<adv>$ ^je<prn><tn><p1><mf><sg>$ ^manger<vblex><pri><p1><sg>$ ^ici<adv>$^.<sent>$",
       "^Je<prn><tn><p1><mf><sg>$ ^manger<vblex><pri><p1><sg>$ ^toujours<adv>$ ^ici<adv>$^.<sent>$"},
      // Between the subject and its auxiliary, an object pronoun before it.
      {"^Je<prn><tn><p1><mf><sg>$ ^déjà<adv>$ ^le<prn><pro><p3><m><sg>$ ^avoir<vbhaver><pri><p1><sg>$ "
       "^faire<vblex><pp><m><sg>$^.<sent>$",
       "^Je<prn><tn><p1><mf><sg>$ ^le<prn><pro><p3><m><sg>$ ^avoir<vbhaver><pri><p1><sg>$ ^déjà<adv>$ "
       "^faire<vblex><pp><m><sg>$^.<sent>$"},
      // The subject the pivot dropped; a clause after a conjunction.
      {"^Encore<adv>$ ^te<prn><pro><p2><mf><sg>$ ^aimer<vblex><pri><p1><sg>$^.<sent>$",
       "^Te<prn><pro><p2><mf><sg>$ ^aimer<vblex><pri><p1><sg>$ ^encore<adv>$^.<sent>$"},
      {"^Il<prn><tn><p3><m><sg>$ ^dire<vblex><pri><p3><sg>$ ^que<cnjsub>$ ^aussi<adv>$ ^il<prn><tn><p3><m><sg>$ "
       "^savoir<vblex><pri><p3><sg>$",
       "^Il<prn><tn><p3><m><sg>$ ^dire<vblex><pri><p3><sg>$ ^que<cnjsub>$ ^il<prn><tn><p3><m><sg>$ "
       "^savoir<vblex><pri><p3><sg>$ ^aussi<adv>$"},
      // Must not act: a negated verb, an infinitive, an adverb not of the list,
      // an adverb already after its verb.
      {"^Toujours<adv>$ ^je<prn><tn><p1><mf><sg>$ ^ne<adv>$ ^manger<vblex><pri><p1><sg>$ ^pas<adv>$", nullptr},
      {"^Toujours<adv>$ ^manger<vblex><inf>$ ^ici<adv>$", nullptr},
      {"^Parfois<adv>$ ^je<prn><tn><p1><mf><sg>$ ^oublier<vblex><pri><p1><sg>$^.<sent>$", nullptr},
      {"^Je<prn><tn><p1><mf><sg>$ ^manger<vblex><pri><p1><sg>$ ^souvent<adv>$^.<sent>$", nullptr},
  };
  for (const Case& c : cases) {
    LexicalStream french = ReadLexicalStream(c.units);
    EXPECT_EQ(AdverbsAfterTheVerb(french) > 0, c.mended != nullptr) << c.units;
    EXPECT_EQ(WriteLexicalStream(french), c.mended ? c.mended : c.units);
  }
}

}  // namespace
}  // namespace vokabino
