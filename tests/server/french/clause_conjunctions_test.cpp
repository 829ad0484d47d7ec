// "before", "after", "until", "since": conjunctions before a clause in the
// English readings, adverbs at a clause's end in the French units.
#include <gtest/gtest.h>

#include <string>

#include "server/apertium/lexical_units.h"
#include "server/french/clause_conjunctions.h"

namespace vokabino {
namespace {

// ConjunctionsBeforeClauses cuts an English "before" or "after" unit down to its single <cnjadv>
// reading when a subject and a verb in a tense follow it. In these cases it returns exactly 1 on a
// change and 0 otherwise.
TEST(ClauseConjunctions, BeforeASubjectAndItsVerbOnlyTheConjunctionStays) {
  struct Case {
    const char* analysed;
    const char* after;  // null: unchanged
  };
  // The "you" cases turn on the next word. "leave" has only verb readings, so a clause follows.
  // "last" also reads as an adjective and "today" as an adverb, so those lines stay. "it" counts
  // only with a tensed verb after it, like "rains" with <pri>.
  const Case cases[] = {
      {"^Leave/leave<vblex><imp>$ ^after/after<adv>/after<cnjadv>/after<pr>$ "
       "^they/prpers<prn><subj><p3><mf><pl>$ ^sing/sing<vblex><pres>$^./.<sent>$",
       "^Leave/leave<vblex><imp>$ ^after/after<cnjadv>$ "
       "^they/prpers<prn><subj><p3><mf><pl>$ ^sing/sing<vblex><pres>$^./.<sent>$"},
      // "it" with a verb in a tense after it.
      {"^Go/go<vblex><imp>$ ^before/before<adv>/before<cnjadv>/before<pr>$ "
       "^it/prpers<prn><subj><p3><nt><sg>/prpers<prn><obj><p3><nt><sg>$ ^rains/rain<vblex><pri><p3><sg>$^./.<sent>$",
       "^Go/go<vblex><imp>$ ^before/before<cnjadv>$ "
       "^it/prpers<prn><subj><p3><nt><sg>/prpers<prn><obj><p3><nt><sg>$ ^rains/rain<vblex><pri><p3><sg>$^./.<sent>$"},
      // "you" before a verb that can be in a tense and is nothing but a verb.
      {"^Call/call<vblex><imp>$ ^me/prpers<prn><obj><p1><mf><sg>$ ^before/before<adv>/before<cnjadv>/before<pr>$ "
       "^you/prpers<prn><subj><p2><mf><sp>/prpers<prn><obj><p2><mf><sp>$ "
       "^leave/leave<vblex><inf>/leave<vblex><pres>/leave<vblex><imp>$^./.<sent>$",
       "^Call/call<vblex><imp>$ ^me/prpers<prn><obj><p1><mf><sg>$ ^before/before<cnjadv>$ "
       "^you/prpers<prn><subj><p2><mf><sp>/prpers<prn><obj><p2><mf><sp>$ "
       "^leave/leave<vblex><inf>/leave<vblex><pres>/leave<vblex><imp>$^./.<sent>$"},
      // Must not act: a noun after, an object, "you" before a word that is not
      // only a verb ("last" is also an adjective), the line's end.
      {"^He/prpers<prn><subj><p3><m><sg>$ ^called/call<vblex><past>$ ^after/after<adv>/after<cnjadv>/after<pr>$ "
       "^you/prpers<prn><subj><p2><mf><sp>/prpers<prn><obj><p2><mf><sp>$ "
       "^last/last<adj><sint>/last<vblex><inf>/last<vblex><pres>$ ^night/night<n><sg>$^./.<sent>$",
       nullptr},
      {"^We/prpers<prn><subj><p1><mf><pl>$ ^ate/eat<vblex><past>$ ^before/before<adv>/before<cnjadv>/before<pr>$ "
       "^the/the<det><def><sp>$ ^film/film<n><sg>$^./.<sent>$",
       nullptr},
      {"^She/prpers<prn><subj><p3><f><sg>$ ^ran/run<vblex><past>$ ^after/after<adv>/after<cnjadv>/after<pr>$ "
       "^him/prpers<prn><obj><p3><m><sg>$^./.<sent>$",
       nullptr},
      {"^They/prpers<prn><subj><p3><mf><pl>$ ^asked/ask<vblex><past>$ ^after/after<adv>/after<cnjadv>/after<pr>$ "
       "^you/prpers<prn><subj><p2><mf><sp>/prpers<prn><obj><p2><mf><sp>$ ^today/today<adv>$^./.<sent>$",
       nullptr},
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^slept/sleep<vblex><past>$ ^before/before<adv>/before<cnjadv>/before<pr>$^./.<sent>$",
       nullptr},
  };
  for (const Case& c : cases) {
    // The English stream is narrowed in place, so later steps see only the chosen reading of the
    // conjunction.
    LexicalStream english = ReadLexicalStream(c.analysed);
    EXPECT_EQ(ConjunctionsBeforeClauses(english), c.after ? 1 : 0) << c.analysed;
    EXPECT_EQ(WriteLexicalStream(english), c.after ? c.after : c.analysed);
  }
}

// AdverbForClauseEndingConjunction turns "avant que" or "après que" with no subject and verb after
// them into the bare "avant" or "après" tagged <adv>. The "que" is dropped because no clause
// follows.
TEST(ClauseConjunctions, ConjunctionWithNoClauseAfterItIsTheAdverb) {
  struct Case {
    const char* units;
    const char* mended;  // null: unchanged
  };
  // In the second case a comma and then a full clause ("je partir") follow "après que", and it
  // still changes. So the clause must come straight after the conjunction, and a comma between
  // them ends its reach. "jusqu'à ce que" is never rewritten by this step.
  const Case cases[] = {
      {"^Nous<prn><tn><p1><mf><pl>$ ^avoir<vbhaver><pri><p1><pl>$ ^manger<vblex><pp><m><sg>$ "
       "^avant que<cnjadv>$^.<sent>$",
       "^Nous<prn><tn><p1><mf><pl>$ ^avoir<vbhaver><pri><p1><pl>$ ^manger<vblex><pp><m><sg>$ "
       "^avant<adv>$^.<sent>$"},
      {"^Il<prn><tn><p3><m><sg>$ ^venir<vblex><pri><p3><sg>$ ^après que<cnjadv>$^,<cm>$ ^je<prn><tn><p1><mf><sg>$ "
       "^partir<vblex><pri><p1><sg>$^.<sent>$",
       "^Il<prn><tn><p3><m><sg>$ ^venir<vblex><pri><p3><sg>$ ^après<adv>$^,<cm>$ ^je<prn><tn><p1><mf><sg>$ "
       "^partir<vblex><pri><p1><sg>$^.<sent>$"},
      // Must not act: a clause after it, another conjunction.
      {"^Partir<vblex><inf>$ ^avant que<cnjadv>$ ^il<prn><tn><p3><m><sg>$ ^pleuvoir<vblex><prs><p3><sg>$^.<sent>$",
       nullptr},
      {"^Je<prn><tn><p1><mf><sg>$ ^attendre<vblex><pri><p1><sg>$ ^jusqu'à ce que<cnjadv>$^.<sent>$", nullptr},
  };
  for (const Case& c : cases) {
    LexicalStream french = ReadLexicalStream(c.units);
    // Each changed line holds one conjunction, and the count returned is exactly 1.
    EXPECT_EQ(AdverbForClauseEndingConjunction(french), c.mended ? 1 : 0) << c.units;
    EXPECT_EQ(WriteLexicalStream(french), c.mended ? c.mended : c.units);
  }
}

// SaysUnless is true for an English "Unless" read as <cnjadv>. "Except that" is a preposition plus
// "that", not "unless", so it gives false.
TEST(ClauseConjunctions, UnlessIsAMoinsQue) {
  EXPECT_TRUE(SaysUnless(ReadLexicalStream(
      "^Unless/Unless<cnjadv>$ ^you/prpers<prn><subj><p2><mf><sp>$ ^leave/leave<vblex><pres>$^./.<sent>$")));
  EXPECT_FALSE(SaysUnless(ReadLexicalStream(
      "^Except/except<pr>$ ^that/that<cnjsub>$ ^you/prpers<prn><subj><p2><mf><sp>$ ^leave/leave<vblex><pres>$")));
  // unless is the English verdict. AMoinsQueForUnless rewrites "sauf que" and "sauf si" to "à
  // moins que" and keeps the capital at the line's start ("Sauf si" gives "À moins que").
  struct Case {
    const char* units;
    bool unless;
    const char* mended;  // null: unchanged
  };
  // The last case shows that "sauf<pr>" as a preposition is left alone even with unless true. Only
  // the conjunction units are rewritten.
  const Case cases[] = {
      {"^Je<prn><tn><p1><mf><sg>$ ^ne<adv>$ ^aller<vblex><fti><p1><sg>$ ^pas<adv>$ ^sauf que<cnjadv>$ "
       "^tu<prn><tn><p2><mf><sg>$ ^venir<vblex><pri><p2><sg>$^.<sent>$",
       true,
       "^Je<prn><tn><p1><mf><sg>$ ^ne<adv>$ ^aller<vblex><fti><p1><sg>$ ^pas<adv>$ ^à moins que<cnjadv>$ "
       "^tu<prn><tn><p2><mf><sg>$ ^venir<vblex><pri><p2><sg>$^.<sent>$"},
      {"^Sauf si<cnjadv>$ ^il<prn><tn><p3><m><sg>$ ^pleuvoir<vblex><pri><p3><sg>$",
       true, "^À moins que<cnjadv>$ ^il<prn><tn><p3><m><sg>$ ^pleuvoir<vblex><pri><p3><sg>$"},
      // Must not act: no "unless" in the English, or "sauf" as a preposition.
      {"^C'<prn><tn><nt>$ ^être<vbser><pri><p3><sg>$ ^bien<adv>$^,<cm>$ ^sauf que<cnjadv>$ "
       "^il<prn><tn><p3><m><sg>$ ^pleuvoir<vblex><pri><p3><sg>$",
       false, nullptr},
      {"^Tout<prn><tn><m><sg>$ ^sauf<pr>$ ^ça<prn><tn><nt>$^.<sent>$", true, nullptr},
  };
  for (const Case& c : cases) {
    LexicalStream french = ReadLexicalStream(c.units);
    // The count is 1 on each changed line and 0 otherwise, as in the other tests of this file.
    EXPECT_EQ(AMoinsQueForUnless(french, c.unless), c.mended ? 1 : 0) << c.units;
    EXPECT_EQ(WriteLexicalStream(french), c.mended ? c.mended : c.units);
  }
}

}  // namespace
}  // namespace vokabino
