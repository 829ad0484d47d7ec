// The English simple past of a verb of state as the French imparfait: the
// English analysers' units (as the installed pairs give them) read for their
// pasts, and the French units (as the pairs' transfer gives them) mended.
#include <gtest/gtest.h>

#include "server/apertium/lexical_units.h"
#include "server/french/stative_past.h"

namespace vokabino {
namespace {

struct PastsCase {
  const char* analysed;
  EnglishPasts pasts;
};

TEST(StativePast, EnglishPastsAreReadInOrderWithTheirKind) {
  const PastsCase cases[] = {
      {"^You/prpers<prn><subj><p2><mf><sp>$ ^knew/know<vblex><past>$ "
       "^I/Prpers<prn><subj><p1><mf><sg>$ ^was/be<vbser><past><p1><sg>/be<vbser><past><p3><sg>$ "
       "^married/married<adj>/marry<vblex><pp>$^./.<sent>$",
       {true, true}},
      // "did" says the past of the verb after it, in a question too.
      {"^I/Prpers<prn><subj><p1><mf><sg>$ ^didn't/do<vbdo><past>+not<adv>$ "
       "^know/know<vblex><inf>/know<vblex><pres>$^./.<sent>$",
       {true}},
      {"^Did/Do<vbdo><past>$ ^she/prpers<prn><subj><p3><f><sg>$ "
       "^want/want<vblex><inf>/want<vblex><pres>$ ^it/prpers<prn><obj><p3><nt><sg>$^?/?<sent>$",
       {true}},
      // The other analyser's "had", with its three readings.
      {"^She/Prpers<prn><subj><p3><f><sg>$ ^had/have<vbhaver><past>/have<vblex><past>/have<vblex><pp>$ "
       "^a/a<det><ind><sg>$ ^car/car<adj>/car<n><sg>$^./.<sent>$",
       {true}},
      // Actions, a passive, a progressive, "had someone do": pasts, not states.
      {"^He/Prpers<prn><subj><p3><m><sg>$ ^thought/think<vblex><past>$ "
       "^she/prpers<prn><subj><p3><f><sg>$ ^called/call<vblex><past>$^./.<sent>$",
       {true, false}},
      {"^I/Prpers<prn><subj><p1><mf><sg>$ ^was/be<vbser><past><p1><sg>$ "
       "^arrested/arrest<vblex><pp>/arrest<vblex><past>$^./.<sent>$",
       {false}},
      {"^We/Prpers<prn><subj><p1><mf><pl>$ ^were/be<vbser><past>$ ^arguing/argue<vblex><ger>$^./.<sent>$",
       {false}},
      {"^I/Prpers<prn><subj><p1><mf><sg>$ ^had/have<vblex><past>$ ^the/the<det><def><sp>$ "
       "^boy/boy<n><sg>$ ^carry/carry<vblex><inf>/carry<vblex><pres>$^./.<sent>$",
       {false}},
      {"^We/Prpers<prn><subj><p1><mf><pl>$ ^had/have<vblex><past>$ ^dinner/dinner<n><sg>$ "
       "^at/at<pr>$ ^eight/eight<num>$^./.<sent>$",
       {false}},
      {"^We/Prpers<prn><subj><p1><mf><pl>$ ^had/have<vbhaver><past>/have<vblex><past>/have<vblex><pp>$ "
       "^some/some<det><qnt><sp>$ ^soup/soup<n><sg>$^./.<sent>$",
       {false}},
      // No simple past: a perfect, a present.
      {"^I/Prpers<prn><subj><p1><mf><sg>$ ^have/have<vbhaver><inf>/have<vbhaver><pres>$ "
       "^known/know<vblex><pp>$ ^him/prpers<prn><obj><p3><m><sg>$^./.<sent>$",
       {}},
      {"^I/Prpers<prn><subj><p1><mf><sg>$ ^know/know<vblex><inf>/know<vblex><pres>$^./.<sent>$", {}},
  };
  for (const PastsCase& c : cases) {
    EXPECT_EQ(ReadEnglishPasts(ReadLexicalStream(c.analysed)), c.pasts) << c.analysed;
  }
}

struct ImparfaitCase {
  EnglishPasts pasts;
  const char* units;
  const char* mended;
};

TEST(StativePast, StatesTakeTheImparfaitAndActionsKeepThePasseCompose) {
  const ImparfaitCase cases[] = {
      {{true, true},
       "^Tu<prn><tn><p2><mf><sg>$ ^avoir<vbhaver><pri><p2><sg>$ ^savoir<vblex><pp><m><sg>$ "
       "^que<cnjsub>$ ^je<prn><tn><p1><mf><sg>$ ^avoir<vbhaver><pri><p1><sg>$ "
       "^être<vblex><pp><m><sg>$ ^marier<vblex><pp><m><sg>$^.<sent>$",
       "^Tu<prn><tn><p2><mf><sg>$ ^savoir<vblex><pii><p2><sg>$ ^que<cnjsub>$ "
       "^je<prn><tn><p1><mf><sg>$ ^être<vblex><pii><p1><sg>$ ^marier<vblex><pp><m><sg>$^.<sent>$"},
      // The finite verb takes the auxiliary's place: "ne ... pas" around it.
      {{true},
       "^je<prn><tn><p1><mf><sg>$ ^ne<adv>$ ^avoir<vbhaver><pri><p1><sg>$ ^pas<adv>$ "
       "^vouloir<vbmod><pp><m><sg>$ ^cela<prn><tn><nt>$^.<sent>$",
       "^je<prn><tn><p1><mf><sg>$ ^ne<adv>$ ^vouloir<vbmod><pii><p1><sg>$ ^pas<adv>$ "
       "^cela<prn><tn><nt>$^.<sent>$"},
      // A simple past before a passé composé that becomes one word: the
      // simple past is still read right once the units after it are fewer
      // ("He was the only one who believed in me.").
      {{true, true},
       "^Il<prn><tn><p3><m><sg>$ ^être<vbser><pii><p3><sg>$ ^le<det><def><m><sg>$ "
       "^seul<adj><m><sg>$ ^qui<rel><an><mf><sp>$ ^avoir<vbhaver><pri><p3><sg>$ "
       "^croire<vblex><pp><m><sg>$ ^en<pr>$ ^moi<prn><tn><p1><mf><sg>$^.<sent>$",
       "^Il<prn><tn><p3><m><sg>$ ^être<vbser><pii><p3><sg>$ ^le<det><def><m><sg>$ "
       "^seul<adj><m><sg>$ ^qui<rel><an><mf><sp>$ ^croire<vblex><pii><p3><sg>$ "
       "^en<pr>$ ^moi<prn><tn><p1><mf><sg>$^.<sent>$"},
      // A past already in the imparfait counts, and is left as it is.
      {{true, true},
       "^Je<prn><tn><p1><mf><sg>$ ^avoir<vbhaver><pri><p1><sg>$ ^penser<vblex><pp><m><sg>$ "
       "^que<cnjsub>$ ^il<prn><tn><p3><m><sg>$ ^être<vbser><pii><p3><sg>$ ^malade<adj><mf><sg>$",
       "^Je<prn><tn><p1><mf><sg>$ ^penser<vblex><pii><p1><sg>$ "
       "^que<cnjsub>$ ^il<prn><tn><p3><m><sg>$ ^être<vbser><pii><p3><sg>$ ^malade<adj><mf><sg>$"},
      // Left alone: an action; a state of the English rendered as an action in
      // French; as many French pasts as English ones wanting; "être" as the
      // auxiliary; no state at all.
      {{true, false},
       "^Il<prn><tn><p3><m><sg>$ ^avoir<vbhaver><pri><p3><sg>$ ^penser<vblex><pp><m><sg>$ "
       "^que<cnjsub>$ ^elle<prn><tn><p3><f><sg>$ ^avoir<vbhaver><pri><p3><sg>$ "
       "^appeler<vblex><pp><m><sg>$",
       "^Il<prn><tn><p3><m><sg>$ ^penser<vblex><pii><p3><sg>$ "
       "^que<cnjsub>$ ^elle<prn><tn><p3><f><sg>$ ^avoir<vbhaver><pri><p3><sg>$ "
       "^appeler<vblex><pp><m><sg>$"},
      {{true},
       "^Je<prn><tn><p1><mf><sg>$ ^avoir<vbhaver><pri><p1><sg>$ ^faire<vblex><pp><m><sg>$ "
       "^peur<n><f><sg>$",
       "^Je<prn><tn><p1><mf><sg>$ ^avoir<vbhaver><pri><p1><sg>$ ^faire<vblex><pp><m><sg>$ "
       "^peur<n><f><sg>$"},
      {{true, true},
       "^Je<prn><tn><p1><mf><sg>$ ^avoir<vbhaver><pri><p1><sg>$ ^savoir<vblex><pp><m><sg>$^.<sent>$",
       "^Je<prn><tn><p1><mf><sg>$ ^avoir<vbhaver><pri><p1><sg>$ ^savoir<vblex><pp><m><sg>$^.<sent>$"},
      {{true},
       "^Elle<prn><tn><p3><f><sg>$ ^être<vbser><pri><p3><sg>$ ^rester<vblex><pp><f><sg>$^.<sent>$",
       "^Elle<prn><tn><p3><f><sg>$ ^être<vbser><pri><p3><sg>$ ^rester<vblex><pp><f><sg>$^.<sent>$"},
      // "Where were you?": "be" read by the pivot as "go" ("fuiste") is "être".
      {{true},
       "^Où<adv><itg>$ ^Tu<prn><tn><p2><mf><sg>$ ^être<vbser><pri><p2><sg>$ ^aller<vblex><pp><m><sg>$ "
       "^hier soir<adv>$^?<sent>$",
       "^Où<adv><itg>$ ^Tu<prn><tn><p2><mf><sg>$ ^être<vbser><pii><p2><sg>$ "
       "^hier soir<adv>$^?<sent>$"},
      // ... but "Where did you go?" went.
      {{false},
       "^Où<adv><itg>$ ^Tu<prn><tn><p2><mf><sg>$ ^être<vbser><pri><p2><sg>$ ^aller<vblex><pp><m><sg>$^?<sent>$",
       "^Où<adv><itg>$ ^Tu<prn><tn><p2><mf><sg>$ ^être<vbser><pri><p2><sg>$ ^aller<vblex><pp><m><sg>$^?<sent>$"},
      {{false},
       "^Nous<prn><tn><p1><mf><pl>$ ^avoir<vbhaver><pri><p1><pl>$ ^avoir<vblex><pp><m><sg>$ "
       "^un<det><ind><m><sg>$ ^accident<n><m><sg>$",
       "^Nous<prn><tn><p1><mf><pl>$ ^avoir<vbhaver><pri><p1><pl>$ ^avoir<vblex><pp><m><sg>$ "
       "^un<det><ind><m><sg>$ ^accident<n><m><sg>$"},
  };
  for (const ImparfaitCase& c : cases) {
    LexicalStream french = ReadLexicalStream(c.units);
    StatesInTheImparfait(french, c.pasts);
    EXPECT_EQ(WriteLexicalStream(french), c.mended) << c.units;
  }
}

}  // namespace
}  // namespace vokabino
