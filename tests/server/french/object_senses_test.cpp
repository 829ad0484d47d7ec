/*
 * Checks four rules that read a fact from the English analysis and then mend the French units with
 * it: verb–object senses, "to the bottom" and "to the top", false-friend adverbs, and verb–noun
 * idioms. Most tests parse both strings with ReadLexicalStream, run the English reader, hand its
 * result to the French mender, and compare the WriteLexicalStream output with the expected text. A
 * null expected string means the units must come out exactly as they went in, and the mender's
 * returned count must then be zero. Otherwise the count is checked as positive or as exactly one.
 */
#include "server/french/object_senses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/apertium/lexical_units.h"
#include "server/french/adverb_senses.h"
#include "server/french/top_and_bottom.h"
#include "server/french/verb_noun_idioms.h"

namespace vokabino {
namespace {

// Pairs are read from imperatives even when the verb also has a noun reading, and the article
// between the verb and its noun is passed over; the "We move house" sentence is expected to add no
// pair.
TEST(ObjectSenses, EachVerbIsReadWithItsObjectsNoun) {
  const LexicalStream english = ReadLexicalStream(
      "^move/move<n><sg>/move<vblex><imp>$ ^the/the<det><def><sp>$ ^red/red<adj>$ "
      "^pointer/pointer<n><sg>$ ^and/and<cnjcoo>$ ^take/take<vblex><imp>$ ^a/a<det><ind><sg>$ "
      "^picture/picture<n><sg>$^./.<sent>$ ^We/prpers<prn><subj><p1><mf><pl>$ "
      "^move/move<vblex><pres>$ ^house/house<n><sg>$^./.<sent>$");
  // The whole vector is compared, so the pairs must come in sentence order and no extra pair may
  // appear.
  const std::vector<VerbObject> expected = {{"move", "pointer"}, {"take", "picture"}};
  EXPECT_EQ(ReadVerbObjects(english), expected);
}

// In the "take a picture" case the pair swaps both the verb and the noun, and it also moves the
// indefinite article from <m> to <f> to match "photo"; the verb keeps its tense and person tags.
TEST(ObjectSenses, TheVerbAndTheObjectTakeTheSenseTheirPairGives) {
  struct Case {
    std::vector<VerbObject> pairs;
    const char* units;
    const char* mended;  // nullptr: left as it is
  } const cases[] = {
      {{{"move", "pointer"}},
       "^Remuer<vblex><imp><p2><sg>$ ^le<det><def><m><sg>$ ^pointeur<n><m><sg>$^.<sent>$",
       "^Déplacer<vblex><imp><p2><sg>$ ^le<det><def><m><sg>$ ^pointeur<n><m><sg>$^.<sent>$"},
      {{{"take", "picture"}},
       "^Nous<prn><tn><p1><mf><pl>$ ^porter<vblex><pri><p1><pl>$ ^un<det><ind><m><sg>$ "
       "^tableau<n><m><sg>$^.<sent>$",
       "^Nous<prn><tn><p1><mf><pl>$ ^prendre<vblex><pri><p1><pl>$ ^un<det><ind><f><sg>$ "
       "^photo<n><f><sg>$^.<sent>$"},
      // Must not act: the pivot's verb already right, a pair the table does
      // not hold, an object noun it does not know.
      {{{"move", "car"}},
       "^Tu<prn><tn><p2><mf><sg>$ ^déplacer<vblex><pri><p2><sg>$ ^le<det><def><f><sg>$ ^voiture<n><f><sg>$",
       nullptr},
      {{{"stir", "soup"}},
       "^Remuer<vblex><imp><p2><sg>$ ^le<det><def><f><sg>$ ^soupe<n><f><sg>$^.<sent>$", nullptr},
      {{{"take", "picture"}},
       "^prendre<vblex><imp><p2><sg>$ ^le<det><def><m><sg>$ ^livre<n><m><sg>$^.<sent>$", nullptr},
  };
  for (const Case& c : cases) {
    LexicalStream french = ReadLexicalStream(c.units);
    // Only whether the count is above zero is tested, not how many units changed.
    EXPECT_EQ(SensesByObject(french, c.pairs) > 0, c.mended != nullptr) << c.units;
    EXPECT_EQ(WriteLexicalStream(french), c.mended ? c.mended : c.units);
  }
}

// ReadToTheBottom returns 'b' for a sentence-final "to the bottom", 't' for the "to the top"
// adverb, and 0 when "of" follows, as in "to the bottom of the sea".
TEST(TopAndBottom, ToTheBottomOfNoThingIsEnBas) {
  struct Case {
    const char* english;
    char where;
  } const readCases[] = {
      {"^move/move<vblex><imp>$ ^the/the<det><def><sp>$ ^pointer/pointer<n><sg>$ ^to/to<pr>$ "
       "^the/the<det><def><sp>$ ^bottom/bottom<adj>/bottom<n><sg>$^./.<sent>$",
       'b'},
      {"^go/go<vblex><imp>$ ^to the top/to the top<adv>$^./.<sent>$", 't'},
      {"^to/to<pr>$ ^the/the<det><def><sp>$ ^bottom/bottom<n><sg>$ ^of/of<pr>$ ^the/the<det><def><sp>$ "
       "^sea/sea<n><sg>$",
       0},
  };
  for (const Case& c : readCases)
    EXPECT_EQ(ReadToTheBottom(ReadLexicalStream(c.english)), c.where) << c.english;

  struct Mend {
    char where;
    const char* units;
    const char* mended;
  } const mends[] = {
      {'b', "^déplacer<vblex><imp><p2><sg>$ ^le<det><def><m><sg>$ ^pointeur<n><m><sg>$ ^à<pr>$ "
            "^le<det><def><m><sg>$ ^fond<n><m><sg>$ ^pour<pr>$",
       "^déplacer<vblex><imp><p2><sg>$ ^le<det><def><m><sg>$ ^pointeur<n><m><sg>$ ^en bas<adv>$ ^pour<pr>$"},
      {'b', "^Mouvoir<vblex><inf>$ ^jusqu'à<pr>$ ^en bas<adv>$ ^pour<pr>$",
       "^Mouvoir<vblex><inf>$ ^en bas<adv>$ ^pour<pr>$"},
      // Must not act: nothing read in the English; "au fond du jardin".
      {0, "^aller<vblex><imp><p2><sg>$ ^à<pr>$ ^le<det><def><m><sg>$ ^fond<n><m><sg>$", nullptr},
      {'b', "^aller<vblex><imp><p2><sg>$ ^à<pr>$ ^le<det><def><m><sg>$ ^fond<n><m><sg>$ ^de<pr>$ "
            "^le<det><def><m><sg>$ ^jardin<n><m><sg>$",
       nullptr},
  };
  // The three units "à le fond" collapse into one "en bas<adv>" unit, and a "jusqu'à" before an
  // existing "en bas" is dropped. A 0 direction, or a "de" after "fond", leaves the line as it is.
  for (const Mend& c : mends) {
    LexicalStream french = ReadLexicalStream(c.units);
    EXPECT_EQ(EnBasForToTheBottom(french, c.where), c.mended ? 1 : 0) << c.units;
    EXPECT_EQ(WriteLexicalStream(french), c.mended ? c.mended : c.units);
  }
}

// The replacement is written as bare text, not as a ^...$ unit. It takes a capital when the adverb
// it replaces opened the line, so "Actuellement" becomes "En fait".
TEST(AdverbSenses, FalseFriendsGiveWayToWhatTheEnglishSays) {
  struct Case {
    const char* english;
    const char* french;
    const char* mended;  // nullptr: left as it is
  } const cases[] = {
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^usually/usually<adv>$ ^walk/walk<vblex><pres>$",
       "^je<prn><tn><p1><mf><sg>$ ^marcher<vblex><pri><p1><sg>$ ^usuellement<adv>$^.<sent>$",
       "^je<prn><tn><p1><mf><sg>$ ^marcher<vblex><pri><p1><sg>$ d'habitude^.<sent>$"},
      {"^Actually/actually<adv>$^,/,<cm>$ ^no/no<adv>$",
       "^Actuellement<adv>$^,<cm>$ ^non<adv>$^.<sent>$", "En fait^,<cm>$ ^non<adv>$^.<sent>$"},
      // Must not act: "now" said as "actuellement", a pivot that already chose well.
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^work/work<vblex><pres>$ ^now/now<adv>$",
       "^je<prn><tn><p1><mf><sg>$ ^travailler<vblex><pri><p1><sg>$ ^actuellement<adv>$", nullptr},
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^usually/usually<adv>$ ^walk/walk<vblex><pres>$",
       "^je<prn><tn><p1><mf><sg>$ ^marcher<vblex><pri><p1><sg>$ ^habituellement<adv>$", nullptr},
  };
  for (const Case& c : cases) {
    LexicalStream french = ReadLexicalStream(c.french);
    const int changed =
        AdverbsWithoutFalseFriends(french, ReadFalseFriendAdverbs(ReadLexicalStream(c.english)));
    EXPECT_EQ(changed, c.mended ? 1 : 0) << c.french;
    EXPECT_EQ(WriteLexicalStream(french), c.mended ? c.mended : c.french);
  }
}

// "faire" becomes "avoir" but keeps its <vblex> tags. A bare "du" goes before "sens" only when the
// noun has no determiner of its own; in the second case "aucun" already fills that place.
TEST(VerbNounIdioms, MakeSenseIsAvoirDuSens) {
  struct Case {
    const char* english;
    const char* french;
    const char* mended;  // nullptr: left as it is
  } const cases[] = {
      {"^that/that<prn><dem><mf><sg>$ ^makes/make<n><pl>/make<vblex><pres><p3><sg>$ "
       "^sense/sense<n><sg>/sense<vblex><inf>$^./.<sent>$",
       "^Cela<prn><tn><nt><sg>$ ^faire<vblex><pri><p3><sg>$ ^sens<n><m><sp>$^.<sent>$",
       "^Cela<prn><tn><nt><sg>$ ^avoir<vblex><pri><p3><sg>$ du ^sens<n><m><sp>$^.<sent>$"},
      // With a determiner of its own, no article is added.
      {"^it/prpers<prn><subj><p3><nt><sg>$ ^makes/make<vblex><pres><p3><sg>$ ^no/no<det><qnt><sp>$ "
       "^sense/sense<n><sg>$^./.<sent>$",
       "^il<prn><tn><p3><m><sg>$ ^ne<adv>$ ^faire<vblex><pri><p3><sg>$ ^pas<adv>$ ^aucun<det><ind><m><sg>$ "
       "^sens<n><m><sp>$^.<sent>$",
       "^il<prn><tn><p3><m><sg>$ ^ne<adv>$ ^avoir<vblex><pri><p3><sg>$ ^pas<adv>$ ^aucun<det><ind><m><sg>$ "
       "^sens<n><m><sp>$^.<sent>$"},
      // Must not act: "make" with another noun; "sense" after another verb.
      {"^make/make<vblex><imp>$ ^cakes/cake<n><pl>$",
       "^faire<vblex><imp><p2><sg>$ ^gâteau<n><m><pl>$", nullptr},
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^have/have<vblex><pres>$ ^sense/sense<n><sg>$",
       "^je<prn><tn><p1><mf><sg>$ ^avoir<vbhaver><pri><p1><sg>$ ^sens<n><m><sp>$", nullptr},
  };
  for (const Case& c : cases) {
    LexicalStream english = ReadLexicalStream(c.english);
    LexicalStream french = ReadLexicalStream(c.french);
    EXPECT_EQ(FrenchVerbNounIdioms(french, ReadVerbNounIdioms(english)), c.mended ? 1 : 0) << c.french;
    EXPECT_EQ(WriteLexicalStream(french), c.mended ? c.mended : c.french);
  }
  // The taggers are left no noun reading of "makes", no verb reading of "sense".
  LexicalStream english = ReadLexicalStream(cases[0].english);
  // ReadVerbNounIdioms also prunes the English stream in place, dropping the readings that do not
  // fit the idiom.
  ReadVerbNounIdioms(english);
  EXPECT_EQ(WriteLexicalStream(english),
            "^that/that<prn><dem><mf><sg>$ ^makes/make<vblex><pres><p3><sg>$ ^sense/sense<n><sg>$^./.<sent>$");
}

}  // namespace
}  // namespace vokabino
