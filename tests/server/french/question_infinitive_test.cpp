// The infinitive straight after the question word on the French units ("ce
// que pour faire" -> "quoi faire", "où pour aller" -> "où aller").
#include <gtest/gtest.h>

#include "server/apertium/lexical_units.h"
#include "server/french/question_infinitive.h"

namespace vokabino {
namespace {

TEST(QuestionInfinitive, TheInfinitiveFollowsTheQuestionWord) {
  struct Case {
    const char* units;
    const char* mended;  // null: unchanged
  };
  const Case cases[] = {
      {"^Je<prn><tn><p1><mf><sg>$ ^ne<adv>$ ^savoir<vblex><pri><p1><sg>$ ^pas<adv>$ ^celui que<rel><nt>$ "
       "^pour<pr>$ ^faire<vblex><inf>$^.<sent>$",
       "^Je<prn><tn><p1><mf><sg>$ ^ne<adv>$ ^savoir<vblex><pri><p1><sg>$ ^pas<adv>$ quoi "
       "^faire<vblex><inf>$^.<sent>$"},
      {"^Il<prn><tn><p3><m><sg>$ ^savoir<vblex><pri><p3><sg>$ ^où<rel><adv>$ ^pour<pr>$ ^aller<vblex><inf>$ "
       "^et<cnjcoo>$ ^comment<adv><itg>$ ^pour<pr>$ ^partir<vblex><inf>$",
       "^Il<prn><tn><p3><m><sg>$ ^savoir<vblex><pri><p3><sg>$ ^où<rel><adv>$ ^aller<vblex><inf>$ "
       "^et<cnjcoo>$ ^comment<adv><itg>$ ^partir<vblex><inf>$"},
      {"^Qu'est-ce que<prn><itg><mf><sp>$ ^pour<pr>$ ^dire<vblex><inf>$^?<sent>$",
       "Quoi ^dire<vblex><inf>$^?<sent>$"},
      {"^décider<vblex><inf>$ ^quand<cnjadv>$ ^pour<pr>$ ^laisser<vblex><inf>$",
       "^décider<vblex><inf>$ ^quand<cnjadv>$ ^laisser<vblex><inf>$"},
      // "pour" with its own meaning stays: before a pronoun, a name, after
      // another word.
      {"^ce<prn><tn><nt>$ ^être<vbser><pri><p3><sg>$ ^ce que<rel><nt>$ ^pour<pr>$ ^toi<prn><tn><p2><mf><sg>$", nullptr},
      {"^Je<prn><tn><p1><mf><sg>$ ^venir<vblex><pri><p1><sg>$ ^où<rel><adv>$ ^pour<pr>$ ^Marie<np><ant><f><sg>$", nullptr},
      {"^aller<vblex><pri><p1><sg>$ ^là<adv>$ ^pour<pr>$ ^travailler<vblex><inf>$", nullptr},
  };
  for (const Case& c : cases) {
    LexicalStream french = ReadLexicalStream(c.units);
    EXPECT_EQ(InfinitiveAfterQuestionWord(french) > 0, c.mended != nullptr) << c.units;
    EXPECT_EQ(WriteLexicalStream(french), c.mended ? c.mended : c.units);
  }
}

}  // namespace
}  // namespace vokabino
