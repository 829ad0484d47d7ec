// The object's indefinite article after a negation made "de" on the French
// units ("pas une famille" -> "pas de famille").
#include <gtest/gtest.h>

#include "server/apertium/lexical_units.h"
#include "server/french/negated_article.h"

namespace vokabino {
namespace {

TEST(NegatedArticle, TheObjectsArticleAfterANegationIsDe) {
  struct Case {
    const char* units;
    const char* mended;  // null: unchanged
  };
  const Case cases[] = {
      {"^Je<prn><tn><p1><mf><sg>$ ^ne<adv>$ ^avoir<vbhaver><pri><p1><sg>$ ^pas<adv>$ ^un<det><ind><f><sg>$ "
       "^famille<n><f><sg>$^.<sent>$",
       "^Je<prn><tn><p1><mf><sg>$ ^ne<adv>$ ^avoir<vbhaver><pri><p1><sg>$ ^pas<adv>$ ^de<pr>$ "
       "^famille<n><f><sg>$^.<sent>$"},
      // "des" too; after the participle; after "jamais".
      {"^Nous<prn><tn><p1><mf><pl>$ ^ne<adv>$ ^voir<vblex><pri><p1><pl>$ ^pas<adv>$ ^un<det><ind><mf><pl>$ "
       "^arbre<n><m><pl>$",
       "^Nous<prn><tn><p1><mf><pl>$ ^ne<adv>$ ^voir<vblex><pri><p1><pl>$ ^pas<adv>$ ^de<pr>$ "
       "^arbre<n><m><pl>$"},
      {"^Je<prn><tn><p1><mf><sg>$ ^ne<adv>$ ^avoir<vbhaver><pri><p1><sg>$ ^pas<adv>$ ^acheter<vblex><pp><m><sg>$ "
       "^un<det><ind><f><sg>$ ^pomme<n><f><sg>$",
       "^Je<prn><tn><p1><mf><sg>$ ^ne<adv>$ ^avoir<vbhaver><pri><p1><sg>$ ^pas<adv>$ ^acheter<vblex><pp><m><sg>$ "
       "^de<pr>$ ^pomme<n><f><sg>$"},
      {"^Il<prn><tn><p3><m><sg>$ ^ne<adv>$ ^avoir<vbhaver><pri><p3><sg>$ ^jamais<adv>$ ^écrire<vblex><pp><m><sg>$ "
       "^un<det><ind><f><sg>$ ^lettre<n><f><sg>$",
       "^Il<prn><tn><p3><m><sg>$ ^ne<adv>$ ^avoir<vbhaver><pri><p3><sg>$ ^jamais<adv>$ ^écrire<vblex><pp><m><sg>$ "
       "^de<pr>$ ^lettre<n><f><sg>$"},
      // Must not act: "être" ("Ce n'est pas un jeu", "n'a pas été un problème");
      // no "ne" before; a question; "ne" of another clause; a definite article.
      {"^Ce<prn><tn><nt>$ ^ne<adv>$ ^être<vbser><pri><p3><sg>$ ^pas<adv>$ ^un<det><ind><m><sg>$ ^jeu<n><m><sg>$",
       nullptr},
      {"^Cela<prn><tn><nt>$ ^ne<adv>$ ^avoir<vbhaver><pri><p3><sg>$ ^pas<adv>$ ^être<vbser><pp><m><sg>$ "
       "^un<det><ind><m><sg>$ ^problème<n><m><sg>$",
       nullptr},
      {"^Pas<adv>$ ^un<det><ind><m><sg>$ ^mot<n><m><sg>$^!<sent>$", nullptr},
      {"^Tu<prn><tn><p2><mf><sg>$ ^ne<adv>$ ^devoir<vbmod><cni><p2><sg>$ ^pas<adv>$ ^prendre<vblex><inf>$ "
       "^un<det><ind><f><sg>$ ^pause<n><f><sg>$^?<sent>$",
       nullptr},
      {"^Il<prn><tn><p3><m><sg>$ ^ne<adv>$ ^venir<vblex><pri><p3><sg>$^,<cm>$ ^pas<adv>$ ^un<det><ind><m><sg>$ "
       "^mot<n><m><sg>$",
       nullptr},
      {"^Je<prn><tn><p1><mf><sg>$ ^ne<adv>$ ^voir<vblex><pri><p1><sg>$ ^pas<adv>$ ^le<det><def><f><sg>$ "
       "^voiture<n><f><sg>$",
       nullptr},
  };
  for (const Case& c : cases) {
    LexicalStream french = ReadLexicalStream(c.units);
    EXPECT_EQ(DeAfterNegation(french) > 0, c.mended != nullptr) << c.units;
    EXPECT_EQ(WriteLexicalStream(french), c.mended ? c.mended : c.units);
  }
}

}  // namespace
}  // namespace vokabino
