// The word between a French verb and its infinitive, on the French units as
// the installed pairs' transfer gives them.
#include <gtest/gtest.h>

#include <string>

#include "server/apertium/lexical_units.h"
#include "server/french/infinitive_prepositions.h"

namespace vokabino {
namespace {

TEST(InfinitivePrepositions, VerbsOfEachClassAskForTheirWord) {
  EXPECT_STREQ(PrepositionBeforeInfinitive("oublier"), "de");
  EXPECT_STREQ(PrepositionBeforeInfinitive("Mériter"), "de");
  EXPECT_STREQ(PrepositionBeforeInfinitive("apprendre"), "à");
  EXPECT_STREQ(PrepositionBeforeInfinitive("sembler"), "");
  // Motion and stopping take "pour" for a purpose; nouns are none of ours.
  EXPECT_EQ(PrepositionBeforeInfinitive("aller"), nullptr);
  EXPECT_EQ(PrepositionBeforeInfinitive("arrêter"), nullptr);
  EXPECT_EQ(PrepositionBeforeInfinitive("maison"), nullptr);
}

struct PrepositionCase {
  const char* units;
  const char* mended;
};

TEST(InfinitivePrepositions, PourOrNothingBecomesTheVerbsWord) {
  const PrepositionCase cases[] = {
      // "pour" becomes "de", "à", or goes.
      {"^Nous<prn><tn><p1><mf><pl>$ ^avoir<vbhaver><pri><p1><pl>$ ^oublier<vblex><pp><m><sg>$ "
       "^pour<pr>$ ^fermer<vblex><inf>$ ^le<det><def><f><sg>$ ^porte<n><f><sg>$^.<sent>$",
       "^Nous<prn><tn><p1><mf><pl>$ ^avoir<vbhaver><pri><p1><pl>$ ^oublier<vblex><pp><m><sg>$ "
       "^de<pr>$ ^fermer<vblex><inf>$ ^le<det><def><f><sg>$ ^porte<n><f><sg>$^.<sent>$"},
      {"^Tom<np><ant><m><sg>$ ^me<prn><pro><p1><mf><sg>$ ^enseigner<vblex><pri><p3><sg>$ "
       "^pour<pr>$ ^peindre<vblex><inf>$^.<sent>$",
       "^Tom<np><ant><m><sg>$ ^me<prn><pro><p1><mf><sg>$ ^enseigner<vblex><pri><p3><sg>$ "
       "^à<pr>$ ^peindre<vblex><inf>$^.<sent>$"},
      {"^Tom<np><ant>$ ^sembler<vblex><pri><p3><sg>$ ^pour<pr>$ ^être<vbser><inf>$ "
       "^nerveux<adj><m><sp>$^.<sent>$",
       "^Tom<np><ant>$ ^sembler<vblex><pri><p3><sg>$ ^être<vbser><inf>$ "
       "^nerveux<adj><m><sp>$^.<sent>$"},
      // Nothing there: the word comes in, before the infinitive's pronouns;
      // before "le" and "les" as text, which the post-generator cannot join.
      {"^Je<prn><tn><p1><mf><sg>$ ^refuser<vblex><pri><p1><sg>$ ^répondre<vblex><inf>$ "
       "^cela<prn><tn><nt>$^.<sent>$",
       "^Je<prn><tn><p1><mf><sg>$ ^refuser<vblex><pri><p1><sg>$ ^de<pr>$ ^répondre<vblex><inf>$ "
       "^cela<prn><tn><nt>$^.<sent>$"},
      {"^Je<prn><tn><p1><mf><sg>$ ^ne<adv>$ ^essayer<vblex><pri><p1><sg>$ ^pas<adv>$ "
       "^le<prn><pro><p3><m><sg>$ ^faire<vblex><inf>$^.<sent>$",
       "^Je<prn><tn><p1><mf><sg>$ ^ne<adv>$ ^essayer<vblex><pri><p1><sg>$ ^pas<adv>$ de "
       "^le<prn><pro><p3><m><sg>$ ^faire<vblex><inf>$^.<sent>$"},
      // Left alone: a verb that takes "pour" for a purpose, a "de" already
      // there, a noun after "pour", a verb with no word before its infinitive.
      {"^Il<prn><tn><p3><m><sg>$ ^être<vbser><pri><p3><sg>$ ^venir<vblex><pp><m><sg>$ "
       "^pour<pr>$ ^le<prn><pro><p3><m><sg>$ ^voir<vblex><inf>$^.<sent>$",
       "^Il<prn><tn><p3><m><sg>$ ^être<vbser><pri><p3><sg>$ ^venir<vblex><pp><m><sg>$ "
       "^pour<pr>$ ^le<prn><pro><p3><m><sg>$ ^voir<vblex><inf>$^.<sent>$"},
      {"^J'<prn><tn><p1><mf><sg>$ ^avoir<vbhaver><pri><p1><sg>$ ^essayer<vblex><pp><m><sg>$ "
       "^de<pr>$ ^le<prn><pro><p3><f><sg>$ ^aider<vblex><inf>$",
       "^J'<prn><tn><p1><mf><sg>$ ^avoir<vbhaver><pri><p1><sg>$ ^essayer<vblex><pp><m><sg>$ "
       "^de<pr>$ ^le<prn><pro><p3><f><sg>$ ^aider<vblex><inf>$"},
      {"^Il<prn><tn><p3><m><sg>$ ^travailler<vblex><pri><p3><sg>$ ^pour<pr>$ "
       "^son<det><pos><m><sg>$ ^père<n><m><sg>$",
       "^Il<prn><tn><p3><m><sg>$ ^travailler<vblex><pri><p3><sg>$ ^pour<pr>$ "
       "^son<det><pos><m><sg>$ ^père<n><m><sg>$"},
      {"^Je<prn><tn><p1><mf><sg>$ ^vouloir<vbmod><pri><p1><sg>$ ^partir<vblex><inf>$",
       "^Je<prn><tn><p1><mf><sg>$ ^vouloir<vbmod><pri><p1><sg>$ ^partir<vblex><inf>$"},
      {"^Je<prn><tn><p1><mf><sg>$ ^oublier<vblex><pri><p1><sg>$ ^le<det><def><m><sg>$ "
       "^nom<n><m><sg>$",
       "^Je<prn><tn><p1><mf><sg>$ ^oublier<vblex><pri><p1><sg>$ ^le<det><def><m><sg>$ "
       "^nom<n><m><sg>$"},
  };
  for (const PrepositionCase& c : cases) {
    LexicalStream french = ReadLexicalStream(c.units);
    InfinitivesTakeTheirPreposition(french);
    EXPECT_EQ(WriteLexicalStream(french), c.mended) << c.units;
  }
}

}  // namespace
}  // namespace vokabino
