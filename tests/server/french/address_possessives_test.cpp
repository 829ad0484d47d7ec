// "votre" / "vos" made "ton" / "ta" / "tes" on the French units of a line that
// says "tu", with the noun's gender from its tags.
#include <gtest/gtest.h>

#include "server/apertium/lexical_units.h"
#include "server/french/address_possessives.h"

namespace vokabino {
namespace {

TEST(AddressPossessives, ALineThatSaysTuSaysTonTaTes) {
  struct Case {
    const char* units;
    const char* mended;  // null: unchanged
  };
  const Case cases[] = {
      // A command: no "tu" written, the verb says it.
      {"^Finir<vblex><imp><p2><sg>$ ^votre<det><pos><mf><sg>$ ^soupe<n><f><sg>$^.<sent>$",
       "^Finir<vblex><imp><p2><sg>$ ^ton<det><pos><f><sg>$ ^soupe<n><f><sg>$^.<sent>$"},
      // An adjective between; "vos" (lemma "votre"); a feminine noun after a
      // vowel keeps "ton".
      {"^Tu<prn><tn><p2><mf><sg>$ ^aimer<vblex><pri><p2><sg>$ ^votre<det><pos><mf><sg>$ ^nouveau<adj><f><sg>$ "
       "^voiture<n><f><sg>$ ^et<cnjcoo>$ ^votre<det><pos><mf><pl>$ ^ami<n><m><pl>$",
       "^Tu<prn><tn><p2><mf><sg>$ ^aimer<vblex><pri><p2><sg>$ ^ton<det><pos><f><sg>$ ^nouveau<adj><f><sg>$ "
       "^voiture<n><f><sg>$ ^et<cnjcoo>$ ^ton<det><pos><mf><pl>$ ^ami<n><m><pl>$"},
      {"^Appeler<vblex><imp><p2><sg>$ ^votre<det><pos><mf><sg>$ ^amie<n><f><sg>$",
       "^Appeler<vblex><imp><p2><sg>$ ^ton<det><pos><m><sg>$ ^amie<n><f><sg>$"},
      // Must not act: the line says "vous" somewhere, nothing says "tu".
      {"^Tu<prn><tn><p2><mf><sg>$ ^vous<prn><pro><p2><mf><pl>$ ^donner<vblex><pri><p2><sg>$ "
       "^votre<det><pos><mf><sg>$ ^clé<n><f><sg>$",
       nullptr},
      {"^Il<prn><tn><p3><m><sg>$ ^aimer<vblex><pri><p3><sg>$ ^votre<det><pos><mf><sg>$ ^maison<n><f><sg>$", nullptr},
  };
  for (const Case& c : cases) {
    LexicalStream french = ReadLexicalStream(c.units);
    EXPECT_EQ(PossessivesOfTheFormOfAddress(french) > 0, c.mended != nullptr) << c.units;
    EXPECT_EQ(WriteLexicalStream(french), c.mended ? c.mended : c.units);
  }
}

}  // namespace
}  // namespace vokabino
