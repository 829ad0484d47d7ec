// "want someone to do" made the clause French says, on the English
// analysers' units as the installed pairs give them (eng-cat after its
// constraint grammar, eng-spa straight from the analyser).
#include <gtest/gtest.h>

#include "server/apertium/lexical_units.h"
#include "server/french/wanted_clauses.h"

namespace vokabino {
namespace {

// One row: the English units, the count MakeWantedClauses must return, and the whole stream
// expected after it.
struct WantCase {
  const char* analysed;
  int made;
  // Never null: the rows left alone spell out their input again, so any dropped reading would fail
  // the check.
  const char* after;
};

TEST(WantedClauses, WantSomeoneToDoBecomesAClause) {
  const WantCase cases[] = {
      {"^I/Prpers<prn><subj><p1><mf><sg>$ ^want/want<vblex><inf>/want<vblex><pres>$ "
       "^you/prpers<prn><subj><p2><mf><sp>/prpers<prn><obj><p2><mf><sp>$ ^to/to<pr>$ "
       "^leave/leave<vblex><inf>$^./.<sent>$",
       1,
       "^I/Prpers<prn><subj><p1><mf><sg>$ ^want/want<vblex><inf>/want<vblex><pres>$ "
       "^that/that<cnjsub>$ ^you/prpers<prn><subj><p2><mf><sp>$ ^leave/leave<vblex><pres>$^./.<sent>$"},
      // "me" read as "I"; the other analyser's present of the third person.
      {"^She/Prpers<prn><subj><p3><f><sg>$ ^wants/want<vblex><pri><p3><sg>$ "
       "^me/prpers<prn><obj><p1><mf><sg>$ ^to/to<pr>$ "
       "^stay/stay<n><sg>/stay<vblex><inf>/stay<vblex><pres>$^./.<sent>$",
       1,
       "^She/Prpers<prn><subj><p3><f><sg>$ ^wants/want<vblex><pri><p3><sg>$ "
       "^that/that<cnjsub>$ ^me/prpers<prn><subj><p1><mf><sg>$ ^stay/stay<vblex><pres>$^./.<sent>$"},
      {"^He/Prpers<prn><subj><p3><m><sg>$ ^wanted/want<vblex><past>$ ^Tom/Tom<np><ant><m><sg>$ "
       "^to/to<pr>$ ^win/win<vblex><inf>$^./.<sent>$",
       1,
       "^He/Prpers<prn><subj><p3><m><sg>$ ^wanted/want<vblex><past>$ ^that/that<cnjsub>$ "
       "^Tom/Tom<np><ant><m><sg>$ ^win/win<vblex><pri><p3><sg>$^./.<sent>$"},
      {"^I'd/Prpers<prn><subj><p1><mf><sg>+will<vbmod><past>$ ^like/like<vblex><inf>$ "
       "^him/prpers<prn><obj><p3><m><sg>$ ^to/to<pr>$ ^be/be<vbser><inf>$ ^happy/happy<adj>$",
       1,
       "^I'd/Prpers<prn><subj><p1><mf><sg>+will<vbmod><past>$ ^like/like<vblex><inf>$ "
       "^that/that<cnjsub>$ ^him/prpers<prn><subj><p3><m><sg>$ ^be/be<vbser><pri><p3><sg>$ "
       "^happy/happy<adj>$"},
      // Left alone: no one between, no "to", a noun after "want", "like"
      // without "would".
      {"^I/Prpers<prn><subj><p1><mf><sg>$ ^want/want<vblex><pres>$ ^to/to<pr>$ "
       "^leave/leave<vblex><inf>$^./.<sent>$",
       0,
       "^I/Prpers<prn><subj><p1><mf><sg>$ ^want/want<vblex><pres>$ ^to/to<pr>$ "
       "^leave/leave<vblex><inf>$^./.<sent>$"},
      {"^I/Prpers<prn><subj><p1><mf><sg>$ ^want/want<vblex><pres>$ "
       "^you/prpers<prn><subj><p2><mf><sp>/prpers<prn><obj><p2><mf><sp>$ ^here/here<adv>$ "
       "^now/now<adv>$",
       0,
       "^I/Prpers<prn><subj><p1><mf><sg>$ ^want/want<vblex><pres>$ "
       "^you/prpers<prn><subj><p2><mf><sp>/prpers<prn><obj><p2><mf><sp>$ ^here/here<adv>$ "
       "^now/now<adv>$"},
      {"^We/Prpers<prn><subj><p1><mf><pl>$ ^want/want<vblex><pres>$ ^something/something<prn><ind><sg>$ "
       "^to/to<pr>$ ^eat/eat<vblex><inf>$",
       0,
       "^We/Prpers<prn><subj><p1><mf><pl>$ ^want/want<vblex><pres>$ ^something/something<prn><ind><sg>$ "
       "^to/to<pr>$ ^eat/eat<vblex><inf>$"},
      {"^They/Prpers<prn><subj><p3><mf><pl>$ ^like/like<vblex><pres>$ "
       "^us/prpers<prn><obj><p1><mf><pl>$ ^to/to<pr>$ ^sing/sing<vblex><inf>$",
       0,
       "^They/Prpers<prn><subj><p3><mf><pl>$ ^like/like<vblex><pres>$ "
       "^us/prpers<prn><obj><p1><mf><pl>$ ^to/to<pr>$ ^sing/sing<vblex><inf>$"},
  };
  // Each row is rewritten in place, then its count and full text are checked. Each changed row
  // here holds one construction and returns 1.
  for (const WantCase& c : cases) {
    LexicalStream english = ReadLexicalStream(c.analysed);
    EXPECT_EQ(MakeWantedClauses(english), c.made) << c.analysed;
    EXPECT_EQ(WriteLexicalStream(english), c.after) << c.analysed;
  }
}

}  // namespace
}  // namespace vokabino
