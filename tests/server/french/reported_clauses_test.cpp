// Clauses after verbs of saying and thinking marked with "that" in the English
// analysers' readings (units as the installed pairs' analysers give them), and
// "que" said once on the French side.
#include <gtest/gtest.h>

#include "server/apertium/lexical_units.h"
#include "server/french/reported_clauses.h"

namespace vokabino {
namespace {

struct ClauseCase {
  const char* analysed;
  int marked;
  const char* after;  // the stream after the rule
};

TEST(ReportedClauses, ThatGoesWhereTheClauseStartsAndNowhereElse) {
  const ClauseCase cases[] = {
      // "you" as the subject of the clause, not the object of the verb.
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^believe/believe<vblex><inf>/believe<vblex><pres>$ "
       "^you/prpers<prn><subj><p2><mf><sp>/prpers<prn><obj><p2><mf><sp>$ "
       "^lied/lie<vblex><past>/lie<vblex><pp>$^./.<sent>$",
       1,
       "^I/prpers<prn><subj><p1><mf><sg>$ ^believe/believe<vblex><inf>/believe<vblex><pres>$ "
       "^that/that<cnjsub>$ ^you/prpers<prn><subj><p2><mf><sp>$ ^lied/lie<vblex><past>$^./.<sent>$"},
      // Subject joined to its verb ("we're"), the other analyser's split form.
      {"^She/prpers<prn><subj><p3><f><sg>$ ^hopes/hope<vblex><pres><p3><sg>$ "
       "^we're/prpers<prn><subj><p1><mf><pl>+be<vbser><pres>$ ^fine/fine<adj>$",
       1,
       "^She/prpers<prn><subj><p3><f><sg>$ ^hopes/hope<vblex><pres><p3><sg>$ ^that/that<cnjsub>$ "
       "^we're/prpers<prn><subj><p1><mf><pl>+be<vbser><pres>$ ^fine/fine<adj>$"},
      {"^We/prpers<prn><subj><p1><mf><pl>$ ^knew/know<vblex><past>$ "
       "^it/prpers<prn><subj><p3><nt><sg>/prpers<prn><obj><p3><nt><sg>$ "
       "^'s/'s<gen>/be<vbser><pri><p3><sg>$ ^late/late<adj>$",
       1,
       "^We/prpers<prn><subj><p1><mf><pl>$ ^knew/know<vblex><past>$ ^that/that<cnjsub>$ "
       "^it/prpers<prn><subj><p3><nt><sg>$ ^'s/be<vbser><pri><p3><sg>$ ^late/late<adj>$"},
      // A determiner and its noun as the subject; a name after "tell" is its person.
      {"^He/prpers<prn><subj><p3><m><sg>$ ^says/say<vblex><pres><p3><sg>$ ^the/the<det><def><sp>$ "
       "^old/old<adj>$ ^car/car<n><sg>$ ^works/work<n><pl>/work<vblex><pres><p3><sg>$",
       1,
       "^He/prpers<prn><subj><p3><m><sg>$ ^says/say<vblex><pres><p3><sg>$ ^that/that<cnjsub>$ "
       "^the/the<det><def><sp>$ ^old/old<adj>$ ^car/car<n><sg>$ ^works/work<vblex><pres><p3><sg>$"},
      {"^Tell/tell<vblex><imp>$ ^Anna/Anna<np><ant><f><sg>$ ^I/prpers<prn><subj><p1><mf><sg>$ "
       "^called/call<vblex><past>/call<vblex><pp>$",
       1,
       "^Tell/tell<vblex><imp>$ ^Anna/Anna<np><ant><f><sg>$ ^that/that<cnjsub>$ "
       "^I/prpers<prn><subj><p1><mf><sg>$ ^called/call<vblex><past>$"},
      // An explicit "that" keeps its conjunction reading, nothing added.
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^guess/guess<vblex><pres>$ "
       "^that/that<cnjsub>/that<det><dem><sg>/that<prn><dem><mf><sg>$ "
       "^they/prpers<prn><subj><p3><mf><pl>$ ^left/leave<vblex><past>/left<adj>$",
       1,
       "^I/prpers<prn><subj><p1><mf><sg>$ ^guess/guess<vblex><pres>$ ^that/that<cnjsub>$ "
       "^they/prpers<prn><subj><p3><mf><pl>$ ^left/leave<vblex><past>$"},
      // Left alone: no verb in a tense after the subject, a verb that takes no
      // clause, a bare infinitive after a verb of perception.
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^know/know<vblex><pres>$ "
       "^you/prpers<prn><subj><p2><mf><sp>/prpers<prn><obj><p2><mf><sp>$ ^well/well<adv>$",
       0,
       "^I/prpers<prn><subj><p1><mf><sg>$ ^know/know<vblex><pres>$ "
       "^you/prpers<prn><subj><p2><mf><sp>/prpers<prn><obj><p2><mf><sp>$ ^well/well<adv>$"},
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^think/think<vblex><pres>$ ^so/so<adv>$^./.<sent>$", 0,
       "^I/prpers<prn><subj><p1><mf><sg>$ ^think/think<vblex><pres>$ ^so/so<adv>$^./.<sent>$"},
      {"^We/prpers<prn><subj><p1><mf><pl>$ ^helped/help<vblex><past>$ "
       "^them/prpers<prn><obj><p3><mf><pl>$ ^move/move<vblex><inf>/move<vblex><pres>$",
       0,
       "^We/prpers<prn><subj><p1><mf><pl>$ ^helped/help<vblex><past>$ "
       "^them/prpers<prn><obj><p3><mf><pl>$ ^move/move<vblex><inf>/move<vblex><pres>$"},
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^heard/hear<vblex><past>$ "
       "^her/prpers<prn><obj><p3><f><sg>/her<det><pos><sp>$ ^sing/sing<vblex><inf>/sing<vblex><pres>$",
       0,
       "^I/prpers<prn><subj><p1><mf><sg>$ ^heard/hear<vblex><past>$ "
       "^her/prpers<prn><obj><p3><f><sg>/her<det><pos><sp>$ ^sing/sing<vblex><inf>/sing<vblex><pres>$"},
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^know/know<vblex><pres>$ ^the/the<det><def><sp>$ "
       "^man/man<n><sg>$ ^you/prpers<prn><subj><p2><mf><sp>$ ^met/meet<vblex><past>$",
       0,
       "^I/prpers<prn><subj><p1><mf><sg>$ ^know/know<vblex><pres>$ ^the/the<det><def><sp>$ "
       "^man/man<n><sg>$ ^you/prpers<prn><subj><p2><mf><sp>$ ^met/meet<vblex><past>$"},
  };
  for (const ClauseCase& c : cases) {
    LexicalStream english = ReadLexicalStream(c.analysed);
    EXPECT_EQ(MarkReportedClauses(english), c.marked) << c.analysed;
    EXPECT_EQ(WriteLexicalStream(english), c.after) << c.analysed;
  }
}

TEST(ReportedClauses, TwoClausesInOneLine) {
  LexicalStream english = ReadLexicalStream(
      "^You/prpers<prn><subj><p2><mf><sp>$ ^think/think<vblex><pres>$ "
      "^he/prpers<prn><subj><p3><m><sg>$ ^knows/know<vblex><pres><p3><sg>$ "
      "^I/prpers<prn><subj><p1><mf><sg>$ ^lied/lie<vblex><past>$");
  EXPECT_EQ(MarkReportedClauses(english), 2);
  EXPECT_EQ(WriteLexicalStream(english),
            "^You/prpers<prn><subj><p2><mf><sp>$ ^think/think<vblex><pres>$ ^that/that<cnjsub>$ "
            "^he/prpers<prn><subj><p3><m><sg>$ ^knows/know<vblex><pres><p3><sg>$ "
            "^that/that<cnjsub>$ ^I/prpers<prn><subj><p1><mf><sg>$ ^lied/lie<vblex><past>$");
}

TEST(ReportedClauses, QueIsSaidOnce) {
  const char* const cases[][2] = {
      {"^Je<prn><tn><p1><mf><sg>$ ^croire<vblex><pri><p1><sg>$ ^que<cnjsub>$ ^que<cnjsub>$ "
       "^il<prn><tn><p3><m><sg>$",
       "^Je<prn><tn><p1><mf><sg>$ ^croire<vblex><pri><p1><sg>$ ^que<cnjsub>$ ^il<prn><tn><p3><m><sg>$"},
      // A relative "que" after the conjunction is another word; one "que" stays.
      {"^dire<vblex><pri><p3><sg>$ ^que<cnjsub>$ ^le<det><def><m><sg>$ ^que<rel><an><mf><sp>$",
       "^dire<vblex><pri><p3><sg>$ ^que<cnjsub>$ ^le<det><def><m><sg>$ ^que<rel><an><mf><sp>$"},
      {"^que<cnjsub>$ ^que<rel><an><mf><sp>$", "^que<cnjsub>$ ^que<rel><an><mf><sp>$"},
  };
  for (const auto& c : cases) {
    LexicalStream french = ReadLexicalStream(c[0]);
    SayQueOnce(french);
    EXPECT_EQ(WriteLexicalStream(french), c[1]) << c[0];
  }
}

}  // namespace
}  // namespace vokabino
