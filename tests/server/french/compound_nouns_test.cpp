/*
 * Checks that FrenchCompoundNouns rewrites the French units where the English analysis holds a
 * compound from the lexicon. Each case reads the compounds from the English with ReadCompoundNouns
 * and applies them to the parsed French stream. It then compares both the returned count and the
 * rewritten stream.
 */
#include "server/french/compound_nouns.h"

#include <gtest/gtest.h>

#include <string>

#include "server/apertium/lexical_units.h"

namespace vokabino {
namespace {

TEST(CompoundNouns, ACompoundOfTheLexiconTakesItsFrenchNoun) {
  // Each case pairs an English analysis with the French units the pivots gave.
  struct Case {
    const char* english;
    const char* french;
    const char* mended;  // nullptr: left as it is
  } const cases[] = {
      {"^press/press<vblex><imp>$ ^the/the<det><def><sp>$ ^space/space<adj>/space<n><sg>$ "
       "^bar/bar<n><sg>$^./.<sent>$",
       "^Appuyer<vblex><inf># sur$ ^le<det><def><m><sg>$ ^bar<n><m><sg>$ ^spatial<adj><m><sg>$ "
       "^pour<pr>$",
       "^Appuyer<vblex><inf># sur$ ^le<det><def><f><sg>$ ^barre<n><f><sg>$ d'espace ^pour<pr>$"},
      // Word for word in the other order, and a plural.
      {"^the/the<det><def><sp>$ ^remote/remote<adj>$ ^controls/control<n><pl>$",
       "^le<det><def><mf><pl>$ ^contrôle<n><m><pl>$ ^lointain<adj><m><pl>$^.<sent>$",
       "^le<det><def><f><pl>$ ^télécommande<n><f><pl>$^.<sent>$"},
      {"^your/your<det><pos><sp>$ ^phone/phone<n><sg>$ ^number/number<n><sg>$",
       "^votre<det><pos><mf><sg>$ ^nombre<n><m><sg>$ ^de<pr>$ ^téléphone<n><m><sg>$^?<sent>$",
       "^votre<det><pos><m><sg>$ ^numéro<n><m><sg>$ de téléphone^?<sent>$"},
      // Must not act: the words apart, no compound in the English, a head the
      // pivots did not give.
      {"^the/the<det><def><sp>$ ^space/space<n><sg>$ ^is/be<vbser><pres><p3><sg>$ ^big/big<adj>$",
       "^le<det><def><m><sg>$ ^espace<n><m><sg>$ ^être<vbser><pri><p3><sg>$ ^grand<adj><m><sg>$", nullptr},
      {"^a/a<det><ind><sg>$ ^bar/bar<n><sg>$",
       "^un<det><ind><m><sg>$ ^bar<n><m><sg>$^.<sent>$", nullptr},
      {"^the/the<det><def><sp>$ ^space/space<n><sg>$ ^bar/bar<n><sg>$",
       "^le<det><def><f><sg>$ ^touche<n><f><sg>$ ^espace<n><m><sg>$", nullptr},
  };
  for (const Case& c : cases) {
    LexicalStream french = ReadLexicalStream(c.french);
    // Each mending case changes exactly one compound, e.g. "space bar" becomes "barre d'espace",
    // with the determiner turned feminine.
    const int changed = FrenchCompoundNouns(french, ReadCompoundNouns(ReadLexicalStream(c.english)));
    EXPECT_EQ(changed, c.mended ? 1 : 0) << c.french;
    // With no mended form, writing the stream back must reproduce the French input exactly.
    EXPECT_EQ(WriteLexicalStream(french), c.mended ? c.mended : c.french);
  }
}

}  // namespace
}  // namespace vokabino
