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

// The pivots agree the participle after "avoir" with the subject ("Ils l'ont
// aidés", "Nous avons mangés"); it agrees with the direct object pronoun
// before "avoir" only, whose gender after elision English gives.
TEST(ObjectAgreement, ParticipleAfterAvoirNeverAgreesWithTheSubject) {
  struct Case {
    const char* units;
    const char* directObjects;
    const char* mended;  // null: must stay as it is
  };
  const Case cases[] = {
      {"^Ils<prn><tn><p3><m><pl>$ ^le<prn><pro><p3><f><sg>$ ^avoir<vbhaver><pri><p3><pl>$ "
       "^aider<vblex><pp><m><pl>$^.<sent>$",
       "f",
       "^Ils<prn><tn><p3><m><pl>$ ^le<prn><pro><p3><f><sg>$ ^avoir<vbhaver><pri><p3><pl>$ "
       "^aider<vblex><pp><f><sg>$^.<sent>$"},
      // "l'" the pivot gave masculine for English "her".
      {"^Nous<prn><tn><p1><mf><pl>$ ^le<prn><pro><p3><m><sg>$ ^avoir<vbhaver><pri><p1><pl>$ "
       "^perdre<vblex><pp><m><pl>$^.<sent>$",
       "f",
       "^Nous<prn><tn><p1><mf><pl>$ ^le<prn><pro><p3><m><sg>$ ^avoir<vbhaver><pri><p1><pl>$ "
       "^perdre<vblex><pp><f><sg>$^.<sent>$"},
      // "it": masculine singular whatever the subject.
      {"^Ils<prn><tn><p3><m><pl>$ ^le<prn><pro><p3><m><sg>$ ^avoir<vbhaver><pri><p3><pl>$ "
       "^trouver<vblex><pp><m><pl>$^.<sent>$",
       "",
       "^Ils<prn><tn><p3><m><pl>$ ^le<prn><pro><p3><m><sg>$ ^avoir<vbhaver><pri><p3><pl>$ "
       "^trouver<vblex><pp><m><sg>$^.<sent>$"},
      // No object before, or an indirect one: the masculine singular.
      {"^Elles<prn><tn><p3><f><pl>$ ^avoir<vbhaver><pri><p3><pl>$ ^manger<vblex><pp><f><pl>$ "
       "^le<det><def><mf><pl>$ ^pomme<n><f><pl>$^.<sent>$",
       "",
       "^Elles<prn><tn><p3><f><pl>$ ^avoir<vbhaver><pri><p3><pl>$ ^manger<vblex><pp><m><sg>$ "
       "^le<det><def><mf><pl>$ ^pomme<n><f><pl>$^.<sent>$"},
      {"^Nous<prn><tn><p1><mf><pl>$ ^leur<prn><pro><p3><mf><pl>$ ^avoir<vbhaver><pri><p1><pl>$ "
       "^obéir<vblex><pp><m><pl>$^.<sent>$",
       "p",
       "^Nous<prn><tn><p1><mf><pl>$ ^leur<prn><pro><p3><mf><pl>$ ^avoir<vbhaver><pri><p1><pl>$ "
       "^obéir<vblex><pp><m><sg>$^.<sent>$"},
      // Must not act: "nous"/"vous" before avoir, a relative "que" opening the
      // clause, a multi-word participle, "être" as auxiliary, already agreed.
      {"^Le<det><def><f><pl>$ ^femme<n><f><pl>$ ^nous<prn><pro><p1><mf><pl>$ "
       "^avoir<vbhaver><pri><p3><pl>$ ^voir<vblex><pp><m><pl>$^.<sent>$",
       "", nullptr},
      {"^Le<det><def><mf><pl>$ ^lettre<n><f><pl>$ ^que<rel><mf><sp>$ ^il<prn><tn><p3><m><sg>$ "
       "^avoir<vbhaver><pri><p3><sg>$ ^écrire<vblex><pp><f><pl>$^.<sent>$",
       "", nullptr},
      {"^Ils<prn><tn><p3><m><pl>$ ^le<prn><pro><p3><f><sg>$ ^avoir<vbhaver><pri><p3><pl>$ "
       "^appuyer<vblex><pp><m><sg># sur$^.<sent>$",
       "f", nullptr},
      {"^Elles<prn><tn><p3><f><pl>$ ^être<vbser><pri><p3><pl>$ ^partir<vblex><pp><f><pl>$^.<sent>$", "",
       nullptr},
      {"^Il<prn><tn><p3><m><sg>$ ^le<prn><pro><p3><mf><pl>$ ^avoir<vbhaver><pri><p3><sg>$ "
       "^voir<vblex><pp><m><pl>$^.<sent>$",
       "p", nullptr},
  };
  for (const Case& c : cases) {
    LexicalStream french = ReadLexicalStream(c.units);
    const int changed = ParticipleAgreesWithObjectPronoun(french, c.directObjects);
    EXPECT_EQ(WriteLexicalStream(french), c.mended ? c.mended : c.units) << c.units;
    EXPECT_EQ(changed, c.mended ? 1 : 0) << c.units;
  }
}

}  // namespace
}  // namespace vokabino
