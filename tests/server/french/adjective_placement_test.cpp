// The few French adjectives that stand before their noun, on the French units
// as the installed pairs' transfer gives them.
#include <gtest/gtest.h>

#include "server/apertium/lexical_units.h"
#include "server/french/adjective_placement.h"

namespace vokabino {
namespace {

// GoesBeforeNoun is asked about a lemma alone. "Bon" passing shows a capitalised first letter
// still counts. "rouge" and "intéressant" stand for the adjectives that keep their place after the
// noun.
TEST(AdjectivePlacement, OnlyTheShortCommonOnesGoBefore) {
  EXPECT_TRUE(GoesBeforeNoun("grand"));
  EXPECT_TRUE(GoesBeforeNoun("Bon"));
  EXPECT_FALSE(GoesBeforeNoun("rouge"));
  EXPECT_FALSE(GoesBeforeNoun("intéressant"));
}

// Units of one line before and after AdjectivesBeforeTheirNoun. Unlike the other files' cases,
// mended is never null, so a line that must stay untouched repeats its units in full.
struct PlacementCase {
  const char* units;
  const char* mended;
};

TEST(AdjectivePlacement, TheyTradePlacesWithTheirNoun) {
  // Each moved case has the same shape: a determiner of the noun's gender and number, the noun,
  // then the adjective right after it with only punctuation or the line's end following. The swap
  // keeps every unit's tags, so "grand<adj><f><sg>" stays feminine once it stands before
  // "victoire".
  const PlacementCase cases[] = {
      {"^Ce<prn><tn><nt>$ ^être<vblex><pri><p3><sg>$ ^un<det><ind><f><sg>$ "
       "^victoire<n><f><sg>$ ^grand<adj><f><sg>$^.<sent>$",
       "^Ce<prn><tn><nt>$ ^être<vblex><pri><p3><sg>$ ^un<det><ind><f><sg>$ "
       "^grand<adj><f><sg>$ ^victoire<n><f><sg>$^.<sent>$"},
      {"^Regarder<vblex><imp><p2><sg>$ ^ce<det><dem><m><sg>$ ^chien<n><m><sg>$ "
       "^gros<adj><m><sg>$^.<sent>$",
       "^Regarder<vblex><imp><p2><sg>$ ^ce<det><dem><m><sg>$ ^gros<adj><m><sg>$ "
       "^chien<n><m><sg>$^.<sent>$"},
      {"^Il<prn><tn><p3><m><sg>$ ^avoir<vbhaver><pri><p3><sg>$ ^son<det><pos><m><pl>$ "
       "^ami<n><m><pl>$ ^jeune<adj><mf><pl>$",
       "^Il<prn><tn><p3><m><sg>$ ^avoir<vbhaver><pri><p3><sg>$ ^son<det><pos><m><pl>$ "
       "^jeune<adj><mf><pl>$ ^ami<n><m><pl>$"},
      // Left alone: another adjective; an adverb before it; a complement after
      // it; after "être"; no determiner; a determiner of the other gender;
      // "nouveau" before a vowel.
      {"^un<det><ind><f><sg>$ ^voiture<n><f><sg>$ ^rouge<adj><mf><sg>$",
       "^un<det><ind><f><sg>$ ^voiture<n><f><sg>$ ^rouge<adj><mf><sg>$"},
      {"^un<det><ind><m><sg>$ ^pays<n><m><sg>$ ^très<preadv>$ ^grand<adj><m><sg>$",
       "^un<det><ind><m><sg>$ ^pays<n><m><sg>$ ^très<preadv>$ ^grand<adj><m><sg>$"},
      {"^un<det><ind><m><sg>$ ^plat<n><m><sg>$ ^bon<adj><m><sg>$ ^pour<pr>$ "
       "^le<det><def><f><sg>$ ^santé<n><f><sg>$",
       "^un<det><ind><m><sg>$ ^plat<n><m><sg>$ ^bon<adj><m><sg>$ ^pour<pr>$ "
       "^le<det><def><f><sg>$ ^santé<n><f><sg>$"},
      {"^le<det><def><m><sg>$ ^chien<n><m><sg>$ ^être<vbser><pri><p3><sg>$ ^petit<adj><m><sg>$",
       "^le<det><def><m><sg>$ ^chien<n><m><sg>$ ^être<vbser><pri><p3><sg>$ ^petit<adj><m><sg>$"},
      {"^avoir<vbhaver><pri><p3><sg>$ ^idée<n><f><pl>$ ^nouveau<adj><f><pl>$",
       "^avoir<vbhaver><pri><p3><sg>$ ^idée<n><f><pl>$ ^nouveau<adj><f><pl>$"},
      {"^de<pr>$ ^le<det><def><m><sg>$ ^aide<n><f><sg>$ ^meilleur<adj><f><sg>$",
       "^de<pr>$ ^le<det><def><m><sg>$ ^aide<n><f><sg>$ ^meilleur<adj><f><sg>$"},
      {"^un<det><ind><m><sg>$ ^ami<n><m><sg>$ ^nouveau<adj><m><sg>$",
       "^un<det><ind><m><sg>$ ^ami<n><m><sg>$ ^nouveau<adj><m><sg>$"},
  };
  for (const PlacementCase& c : cases) {
    LexicalStream french = ReadLexicalStream(c.units);
    // The return value of AdjectivesBeforeTheirNoun is not checked here; only the written units
    // are compared.
    AdjectivesBeforeTheirNoun(french);
    // The expected strings keep the input's exact spacing, "$^.<sent>$" with no space included, so
    // WriteLexicalStream must give the units back as read apart from the two swapped ones.
    EXPECT_EQ(WriteLexicalStream(french), c.mended) << c.units;
  }
}

}  // namespace
}  // namespace vokabino
