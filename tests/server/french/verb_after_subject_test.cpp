// The word after a subject pronoun read as its verb, on the English analysers'
// units as the installed pairs give them.
#include <gtest/gtest.h>

#include "server/apertium/lexical_units.h"
#include "server/french/verb_after_subject.h"

namespace vokabino {
namespace {

struct SubjectCase {
  const char* analysed;
  int narrowed;
  const char* after;
};

TEST(VerbAfterSubject, TheWordAfterASubjectPronounIsItsVerb) {
  const SubjectCase cases[] = {
      {"^I/Prpers<prn><subj><p1><mf><sg>$ "
       "^like/like<pr>/like<vblex><inf>/like<vblex><pres>/like<vblex><imp>$ ^tennis/tennis<n><sg>$",
       1,
       "^I/Prpers<prn><subj><p1><mf><sg>$ ^like/like<vblex><inf>/like<vblex><pres>$ "
       "^tennis/tennis<n><sg>$"},
      // eng-spa's "I" is also a numeral; an adverb between.
      {"^I/I<num><mf><sg>/prpers<prn><subj><p1><mf><sg>$ ^really/really<adv>$ "
       "^like/like<pr>/like<vblex><inf>/like<vblex><pres>$ ^it/prpers<prn><obj><p3><nt><sg>$",
       1,
       "^I/I<num><mf><sg>/prpers<prn><subj><p1><mf><sg>$ ^really/really<adv>$ "
       "^like/like<vblex><inf>/like<vblex><pres>$ ^it/prpers<prn><obj><p3><nt><sg>$"},
      // "still" before a verb is the adverb, not the adjective, and the verb is read.
      {"^I/Prpers<prn><subj><p1><mf><sg>$ ^still/still<adj>/still<adv>$ "
       "^love/love<n><sg>/love<vblex><pres>$ ^you/prpers<prn><obj><p2><mf><sp>$",
       2,
       "^I/Prpers<prn><subj><p1><mf><sg>$ ^still/still<adv>$ "
       "^love/love<vblex><pres>$ ^you/prpers<prn><obj><p2><mf><sp>$"},
      // "you" after "do" opens its clause.
      {"^Do/Do<vbdo><pres>$ ^you/prpers<prn><subj><p2><mf><sp>/prpers<prn><obj><p2><mf><sp>$ "
       "^like/like<pr>/like<vblex><inf>/like<vblex><pres>$ ^fish/fish<n><sg>$^?/?<sent>$",
       1,
       "^Do/Do<vbdo><pres>$ ^you/prpers<prn><subj><p2><mf><sp>/prpers<prn><obj><p2><mf><sp>$ "
       "^like/like<vblex><inf>/like<vblex><pres>$ ^fish/fish<n><sg>$^?/?<sent>$"},
      // Left alone: no verb reading after it; "you" after a verb; a noun subject;
      // a verb already alone.
      {"^We/Prpers<prn><subj><p1><mf><pl>$ ^all/all<det><qnt><pl>/all<prn><qnt><mf><pl>/all<adv>$ "
       "^left/leave<vblex><past>/left<adj>$",
       0,
       "^We/Prpers<prn><subj><p1><mf><pl>$ ^all/all<det><qnt><pl>/all<prn><qnt><mf><pl>/all<adv>$ "
       "^left/leave<vblex><past>/left<adj>$"},
      {"^He/Prpers<prn><subj><p3><m><sg>$ ^saw/see<vblex><past>$ "
       "^you/prpers<prn><subj><p2><mf><sp>/prpers<prn><obj><p2><mf><sp>$ "
       "^like/like<pr>/like<vblex><inf>/like<vblex><pres>$ ^that/that<prn><dem><mf><sg>$",
       0,
       "^He/Prpers<prn><subj><p3><m><sg>$ ^saw/see<vblex><past>$ "
       "^you/prpers<prn><subj><p2><mf><sp>/prpers<prn><obj><p2><mf><sp>$ "
       "^like/like<pr>/like<vblex><inf>/like<vblex><pres>$ ^that/that<prn><dem><mf><sg>$"},
      {"^Life/life<n><sg>$ ^is/be<vbser><pres><p3><sg>$ "
       "^like/like<pr>/like<vblex><inf>/like<vblex><pres>$ ^a/a<det><ind><sg>$ ^game/game<n><sg>$",
       0,
       "^Life/life<n><sg>$ ^is/be<vbser><pres><p3><sg>$ "
       "^like/like<pr>/like<vblex><inf>/like<vblex><pres>$ ^a/a<det><ind><sg>$ ^game/game<n><sg>$"},
      // "just" with no verb after it keeps all its readings.
      {"^I/Prpers<prn><subj><p1><mf><sg>$ ^just/just<adj>/just<adv>$ ^man/man<n><sg>$", 0,
       "^I/Prpers<prn><subj><p1><mf><sg>$ ^just/just<adj>/just<adv>$ ^man/man<n><sg>$"},
      {"^She/Prpers<prn><subj><p3><f><sg>$ ^likes/like<vblex><pres><p3><sg>$ ^dogs/dog<n><pl>$", 0,
       "^She/Prpers<prn><subj><p3><f><sg>$ ^likes/like<vblex><pres><p3><sg>$ ^dogs/dog<n><pl>$"},
  };
  for (const SubjectCase& c : cases) {
    LexicalStream english = ReadLexicalStream(c.analysed);
    EXPECT_EQ(VerbAfterSubjectPronoun(english), c.narrowed) << c.analysed;
    EXPECT_EQ(WriteLexicalStream(english), c.after) << c.analysed;
  }
}

}  // namespace
}  // namespace vokabino
