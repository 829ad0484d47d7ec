// French negation on the units before generation: units as the installed
// pairs' transfer gives them, and the English analysers' units for "no longer".
#include <gtest/gtest.h>

#include "server/apertium/lexical_units.h"
#include "server/french/negation_units.h"

namespace vokabino {
namespace {

// One case for MendNegation: the flag says whether the English said "no longer", and the mended
// text is the exact stream expected after the call.
struct NegationCase {
  bool noLonger;
  const char* units;
  const char* mended;
};

// "pas" is dropped beside a negative word, and "n'importe qui" or "n'importe quoi" becomes
// "personne" or "rien". "rien" moves ahead of the participle. A missing "ne" comes in before the
// verb or auxiliary and any object pronoun, but only in the clause that holds the negative word.
TEST(NegationUnits, NeWithoutPasBesideANegativeWord) {
  // Every case here passes false for the flag, so only the negative-word rules run.
  const NegationCase cases[] = {
      // "pas" goes beside aucun, personne, rien, jamais.
      {false,
       "^Elle<prn><tn><p3><f><sg>$ ^ne<adv>$ ^avoir<vblex><pri><p3><sg>$ ^pas<adv>$ "
       "^aucun<det><ind><f><sg>$ ^soeur<n><f><sg>$^.<sent>$",
       "^Elle<prn><tn><p3><f><sg>$ ^ne<adv>$ ^avoir<vblex><pri><p3><sg>$ "
       "^aucun<det><ind><f><sg>$ ^soeur<n><f><sg>$^.<sent>$"},
      {false,
       "^nous<prn><tn><p1><mf><pl>$ ^ne<adv>$ ^voir<vblex><pri><p1><pl>$ ^pas<adv>$ "
       "^n'importe qui<prn><tn><mf><sp>$^.<sent>$",
       "^nous<prn><tn><p1><mf><pl>$ ^ne<adv>$ ^voir<vblex><pri><p1><pl>$ "
       "^personne<prn><tn><mf><sg>$^.<sent>$"},
      {false,
       "^je<prn><tn><p1><mf><sg>$ ^ne<adv>$ ^avoir<vbhaver><pri><p1><sg>$ ^pas<adv>$ "
       "^manger<vblex><pp><m><sg>$ ^n'importe quoi<prn><tn><nt><sg>$^.<sent>$",
       "^je<prn><tn><p1><mf><sg>$ ^ne<adv>$ ^avoir<vbhaver><pri><p1><sg>$ "
       "^rien<prn><tn><nt><sg>$ ^manger<vblex><pp><m><sg>$^.<sent>$"},
      // "ne" where the clause has none: before the verb and its pronouns.
      {false,
       "^Personne<prn><tn><mf><sg>$ ^le<prn><pro><p3><m><sg>$ ^savoir<vblex><pri><p3><sg>$^.<sent>$",
       "^Personne<prn><tn><mf><sg>$ ^ne<adv>$ ^le<prn><pro><p3><m><sg>$ "
       "^savoir<vblex><pri><p3><sg>$^.<sent>$"},
      {false,
       "^Ils<prn><tn><p3><m><pl>$ ^avoir<vbhaver><pri><p3><pl>$ ^trouver<vblex><pp><m><sg>$ "
       "^rien<prn><tn><nt>$^.<sent>$",
       "^Ils<prn><tn><p3><m><pl>$ ^ne<adv>$ ^avoir<vbhaver><pri><p3><pl>$ ^rien<prn><tn><nt>$ "
       "^trouver<vblex><pp><m><sg>$^.<sent>$"},
      {false,
       "^Marie<np><ant><f><sg>$ ^jamais<adv>$ ^mentir<vblex><fti><p3><sg>$^.<sent>$",
       "^Marie<np><ant><f><sg>$ ^ne<adv>$ ^mentir<vblex><fti><p3><sg>$ ^jamais<adv>$^.<sent>$"},
      // In the second clause only.
      {false,
       "^Il<prn><tn><p3><m><sg>$ ^croire<vblex><pri><p3><sg>$ ^que<cnjsub>$ "
       "^aucun<prn><tn><m><sg>$ ^partir<vblex><fti><p3><sg>$",
       "^Il<prn><tn><p3><m><sg>$ ^croire<vblex><pri><p3><sg>$ ^que<cnjsub>$ "
       "^aucun<prn><tn><m><sg>$ ^ne<adv>$ ^partir<vblex><fti><p3><sg>$"},
      // Left alone: a plain "ne ... pas", a negative word after a preposition,
      // "personne" the noun, a clause with no finite verb.
      {false,
       "^Je<prn><tn><p1><mf><sg>$ ^ne<adv>$ ^dormir<vblex><pri><p1><sg>$ ^pas<adv>$^.<sent>$",
       "^Je<prn><tn><p1><mf><sg>$ ^ne<adv>$ ^dormir<vblex><pri><p1><sg>$ ^pas<adv>$^.<sent>$"},
      {false,
       "^Il<prn><tn><p3><m><sg>$ ^partir<vblex><pri><p3><sg>$ ^sans<pr>$ ^rien<prn><tn><nt>$",
       "^Il<prn><tn><p3><m><sg>$ ^partir<vblex><pri><p3><sg>$ ^sans<pr>$ ^rien<prn><tn><nt>$"},
      {false,
       "^Une<det><ind><f><sg>$ ^personne<n><f><sg>$ ^venir<vblex><pri><p3><sg>$",
       "^Une<det><ind><f><sg>$ ^personne<n><f><sg>$ ^venir<vblex><pri><p3><sg>$"},
      {false, "^Plus<adv>$ ^que<cnjsub>$ ^jamais<adv>$^!<sent>$",
       "^Plus<adv>$ ^que<cnjsub>$ ^jamais<adv>$^!<sent>$"},
  };
  // The same stream is mended in place and then written back. The comparison is of whole text, so
  // both tags and the spacing between units must match.
  for (const NegationCase& c : cases) {
    LexicalStream french = ReadLexicalStream(c.units);
    MendNegation(french, c.noLonger);
    EXPECT_EQ(WriteLexicalStream(french), c.mended) << c.units;
  }
}

// With the flag set, "pas" becomes "plus". A leading "Déjà" is dropped, and the subject takes its
// place with a capital. A later "plus" is removed, so only one is left after the verb.
TEST(NegationUnits, NoLongerIsNePlus) {
  // The last case repeats the "Déjà … pas" shape with the flag off and expects no change. So the
  // flag alone decides whether "plus" is used.
  const NegationCase cases[] = {
      {true,
       "^Déjà<adv>$ ^elle<prn><tn><p3><f><sg>$ ^ne<adv>$ ^chanter<vblex><pri><p3><sg>$ "
       "^pas<adv>$^.<sent>$",
       "^Elle<prn><tn><p3><f><sg>$ ^ne<adv>$ ^chanter<vblex><pri><p3><sg>$ ^plus<adv>$^.<sent>$"},
      {true,
       "^Il<prn><tn><p3><m><sg>$ ^ne<adv>$ ^boire<vblex><pri><p3><sg>$ ^pas<adv>$ "
       "^ici<adv>$ ^plus<adv>$^.<sent>$",
       "^Il<prn><tn><p3><m><sg>$ ^ne<adv>$ ^boire<vblex><pri><p3><sg>$ ^plus<adv>$ "
       "^ici<adv>$^.<sent>$"},
      // Without the English "no longer", "plus" and "déjà" are other words.
      {false,
       "^Déjà<adv>$ ^il<prn><tn><p3><m><sg>$ ^ne<adv>$ ^boire<vblex><pri><p3><sg>$ ^pas<adv>$",
       "^Déjà<adv>$ ^il<prn><tn><p3><m><sg>$ ^ne<adv>$ ^boire<vblex><pri><p3><sg>$ ^pas<adv>$"},
  };
  // The flag comes from each case, so the same loop covers both outcomes.
  for (const NegationCase& c : cases) {
    LexicalStream french = ReadLexicalStream(c.units);
    MendNegation(french, c.noLonger);
    EXPECT_EQ(WriteLexicalStream(french), c.mended) << c.units;
  }
}

// SaysNoLonger reads the English analyser's units rather than the French ones. The cases show
// three shapes that give true: the single "no longer" unit, a "+not" negation with "any more", and
// "any" followed by the comparative "longer". "any more" without a negation gives false, and so
// does a negation with only "more".
TEST(NegationUnits, NoLongerReadFromTheEnglish) {
  const struct {
    const char* analysed;
    bool noLonger;
  } cases[] = {
      {"^He/prpers<prn><subj><p3><m><sg>$ ^no longer/no longer<adv>$ ^sings/sing<vblex><pres><p3><sg>$",
       true},
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^don't/do<vbdo><pres>+not<adv>$ ^smoke/smoke<vblex><inf>$ "
       "^any more/any more<adv>$",
       true},
      {"^We/prpers<prn><subj><p1><mf><pl>$ ^can't/can<vbmod><pres>+not<adv>$ ^wait/wait<vblex><inf>$ "
       "^any/any<det><ind><sp>$ ^longer/long<adj><sint><comp>$",
       true},
      // "any more" with no negation, a negation with no "any more".
      {"^Do/do<vbdo><pres>$ ^you/prpers<prn><subj><p2><mf><sp>$ ^want/want<vblex><inf>$ "
       "^any more/any more<adv>$^?/?<sent>$",
       false},
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^don't/do<vbdo><pres>+not<adv>$ ^want/want<vblex><inf>$ "
       "^more/more<adv>$",
       false},
  };
  // Each stream is built in the call itself, and only the boolean result is checked.
  for (const auto& c : cases)
    EXPECT_EQ(SaysNoLonger(ReadLexicalStream(c.analysed)), c.noLonger) << c.analysed;
}

}  // namespace
}  // namespace vokabino
