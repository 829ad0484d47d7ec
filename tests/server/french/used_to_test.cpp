// "used to" + a verb: read in the English analyser's output (both pairs'
// analysers), made imparfait in the French units (both pairs' renderings).
#include <gtest/gtest.h>

#include <string>

#include "server/apertium/lexical_units.h"
#include "server/french/used_to.h"

namespace vokabino {
namespace {

TEST(UsedTo, ReadOnlyBeforeABaseVerbAndNotAfterBeOrGet) {
  struct Case {
    const char* analysed;
    bool usedTo;
    const char* after;  // the whole stream after the rule, or null: unchanged
  };
  const Case cases[] = {
      // eng-spa: "used" and "to" apart; the verb loses its noun reading.
      {"^We/prpers<prn><subj><p1><mf><pl>$ ^used/use<vblex><past>/use<vblex><pp>$ ^to/to<pr>$ "
       "^cook/cook<n><sg>/cook<vblex><inf>/cook<vblex><pres>$^./.<sent>$",
       true,
       "^We/prpers<prn><subj><p1><mf><pl>$ ^used/use<vblex><past>/use<vblex><pp>$ ^to/to<pr>$ "
       "^cook/cook<vblex><inf>$^./.<sent>$"},
      // eng-cat: one multi-word unit, as the analyser gives it and after cg-proc.
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^used to/use<vblex><past># to/use<vblex><pp># to$ "
       "^be/be<vbser><inf>$ ^shy/shy<adj><sint>$^./.<sent>$",
       true, nullptr},
      {"^She/Prpers<prn><subj><p3><f><sg>$ ^used to/use# to<vblex><past>$ "
       "^dance/dance<n><sg>/dance<vblex><inf>/dance<vblex><imp>$^./.<sent>$",
       true,
       "^She/Prpers<prn><subj><p3><f><sg>$ ^used to/use# to<vblex><past>$ ^dance/dance<vblex><inf>$^./.<sent>$"},
      // Must not act: accustomed ("be"/"get" before), a noun after, "used" with an object.
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^am used to/be<vblex><pri><p1><sg># used to$ "
       "^it/prpers<prn><obj><p3><nt><sg>$^./.<sent>$",
       false, nullptr},
      {"^They/prpers<prn><subj><p3><mf><pl>$ ^got/get<vblex><past>$ ^used/use<vblex><past>/use<vblex><pp>$ "
       "^to/to<pr>$ ^work/work<n><sg>/work<vblex><inf>$^./.<sent>$",
       false, nullptr},
      {"^He/prpers<prn><subj><p3><m><sg>$ ^used/use<vblex><past>/use<vblex><pp>$ ^to/to<pr>$ "
       "^sugar/sugar<n><sg>$^./.<sent>$",
       false, nullptr},
      {"^He/prpers<prn><subj><p3><m><sg>$ ^used/use<vblex><past>/use<vblex><pp>$ ^a/a<det><ind><sg>$ "
       "^pen/pen<n><sg>$ ^to/to<pr>$ ^write/write<vblex><inf>$^./.<sent>$",
       false, nullptr},
  };
  for (const Case& c : cases) {
    LexicalStream english = ReadLexicalStream(c.analysed);
    EXPECT_EQ(ReadUsedTo(english), c.usedTo) << c.analysed;
    EXPECT_EQ(WriteLexicalStream(english), c.after ? c.after : c.analysed);  // null: nothing to narrow
  }
}

TEST(UsedTo, HabitBecomesTheImparfaitInTheAuxiliarysPerson) {
  struct Case {
    const char* units;
    const char* mended;  // null: unchanged
  };
  const Case cases[] = {
      // es-fr: "utiliser" + "pour".
      {"^Nous<prn><tn><p1><mf><pl>$ ^avoir<vbhaver><pri><p1><pl>$ ^utiliser<vblex><pp><m><sg>$ ^pour<pr>$ "
       "^cuisiner<vblex><inf>$^.<sent>$",
       "^Nous<prn><tn><p1><mf><pl>$ ^cuisiner<vblex><pii><p1><pl>$^.<sent>$"},
      // cat-fra: "avoir ... l'habitude de"; "être" as cat-fra tags it.
      {"^Anna<np><ant><f><sg>$ ^avoir<vbhaver><pri><p3><sg>$ ^avoir<vblex><pp><m><sg># l'habitude de$ "
       "^être<vblex><inf>$ ^infirmier<n><f><sg>$^.<sent>$",
       "^Anna<np><ant><f><sg>$ ^être<vblex><pii><p3><sg>$ ^infirmier<n><f><sg>$^.<sent>$"},
      // An object pronoun stays before its verb.
      {"^Il<prn><tn><p3><m><sg>$ ^avoir<vbhaver><pri><p3><sg>$ ^utiliser<vblex><pp><m><sg>$ ^pour<pr>$ "
       "^nous<prn><pro><p1><mf><pl>$ ^aider<vblex><inf>$^.<sent>$",
       "^Il<prn><tn><p3><m><sg>$ ^nous<prn><pro><p1><mf><pl>$ ^aider<vblex><pii><p3><sg>$^.<sent>$"},
      // Must not act: "utiliser" with its own object, a negation between, no infinitive after.
      {"^Il<prn><tn><p3><m><sg>$ ^avoir<vbhaver><pri><p3><sg>$ ^utiliser<vblex><pp><m><sg>$ "
       "^un<det><ind><m><sg>$ ^stylo<n><m><sg>$ ^pour<pr>$ ^écrire<vblex><inf>$^.<sent>$",
       nullptr},
      {"^Elle<prn><tn><p3><f><sg>$ ^ne<adv>$ ^avoir<vbhaver><pri><p3><sg>$ ^pas<adv>$ "
       "^avoir<vblex><pp><m><sg># l'habitude de$ ^danser<vblex><inf>$^.<sent>$",
       nullptr},
      {"^Je<prn><tn><p1><mf><sg>$ ^avoir<vbhaver><pri><p1><sg>$ ^avoir<vblex><pp><m><sg># l'habitude de$ "
       "^le<prn><tn><p3><m><sg>$^.<sent>$",
       nullptr},
  };
  for (const Case& c : cases) {
    LexicalStream french = ReadLexicalStream(c.units);
    EXPECT_EQ(ImparfaitForUsedTo(french, true), c.mended ? 1 : 0) << c.units;
    EXPECT_EQ(WriteLexicalStream(french), c.mended ? c.mended : c.units);
  }
  // Without "used to" in the English, "avoir utilisé pour" is what it says.
  LexicalStream french = ReadLexicalStream(cases[0].units);
  EXPECT_EQ(ImparfaitForUsedTo(french, false), 0);
  EXPECT_EQ(WriteLexicalStream(french), cases[0].units);
}

}  // namespace
}  // namespace vokabino
