// Questions asked with a question word and "did": read in the English
// analyser's output, made passé composé in the French units; and the object
// question word before a subject. Units as the installed pairs give them.
#include <gtest/gtest.h>

#include <string>

#include "server/apertium/lexical_units.h"
#include "server/french/question_past.h"

namespace vokabino {
namespace {

TEST(QuestionPast, AsksWithDidOnlyAfterAQuestionWordWithSubjectAndVerb) {
  struct Case {
    const char* analysed;
    bool asks;
    const char* subject;
  };
  const Case cases[] = {
      {"^What/What<det><itg><sp>/What<prn><itg><m><sp>$ ^did/do<vbdo><past>/do<vblex><past>$ "
       "^we/prpers<prn><subj><p1><mf><pl>$ ^buy/buy<vblex><inf>/buy<vblex><pres>$^?/?<sent>$",
       true, "prpers<prn><subj><p1><mf><pl>"},
      // eng-cat's analyser, a noun after the question word, a name as subject.
      {"^Which/Which<det><itg><sp>$ ^song/song<n><sg>$ ^did/do<vbdo><past>$ "
       "^Anna/Anna<np><ant><f><sg>$ ^sing/sing<vblex><inf>/sing<vblex><pres>$^?/?<sent>$",
       true, "Anna<np><ant><f><sg>"},
      {"^Who/Who<prn><itg><m><sp>$ ^did/do<vbdo><past>/do<vblex><past>$ ^the/the<det><def><sp>$ "
       "^old/old<adj><sint>$ ^farmer/farmer<n><sg>$ ^sell/sell<vblex><inf>/sell<vblex><pres>$^?/?<sent>$",
       true, ""},
      // Must not act: "didn't", "does", no question word, no verb after the subject.
      {"^What/What<prn><itg><m><sp>$ ^didn't/do<vbdo><past>+not<adv>$ ^you/prpers<prn><subj><p2><mf><sp>$ "
       "^eat/eat<vblex><inf>$^?/?<sent>$",
       false, ""},
      {"^What/What<prn><itg><m><sp>$ ^does/do<vbdo><pres><p3><sg>$ ^he/prpers<prn><subj><p3><m><sg>$ "
       "^need/need<vblex><inf>$^?/?<sent>$",
       false, ""},
      {"^Did/do<vbdo><past>$ ^you/prpers<prn><subj><p2><mf><sp>$ ^sleep/sleep<vblex><inf>$^?/?<sent>$", false,
       ""},
      {"^What/What<prn><itg><m><sp>$ ^did/do<vbdo><past>/do<vblex><past>$ "
       "^you/prpers<prn><subj><p2><mf><sp>$^?/?<sent>$",
       false, ""},
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^know/know<vblex><inf>$ ^what/what<prn><itg><m><sp>$ "
       "^did/do<vbdo><past>$ ^it/prpers<prn><subj><p3><nt><sg>$^./.<sent>$",
       false, ""},
  };
  for (const Case& c : cases) {
    std::string subject;
    EXPECT_EQ(AsksWithDid(ReadLexicalStream(c.analysed), &subject), c.asks) << c.analysed;
    EXPECT_EQ(subject, c.subject) << c.analysed;
  }
}

TEST(QuestionPast, PresentAfterItsSubjectBecomesPasseCompose) {
  struct Case {
    const char* units;
    const char* mended;
  };
  const Case cases[] = {
      {"^Qu'est-ce que<prn><itg><mf><sp>$ ^nous<prn><tn><p1><mf><pl>$ ^acheter<vblex><pri><p1><pl>$^?<sent>$",
       "^Qu'est-ce que<prn><itg><mf><sp>$ ^nous<prn><tn><p1><mf><pl>$ ^avoir<vbhaver><pri><p1><pl>$ "
       "^acheter<vblex><pp><m><sg>$^?<sent>$"},
      // An object pronoun stays before the auxiliary; a name is a subject.
      {"^Quel<adj><itg><m><sg>$ ^cadeau<n><m><sg>$ ^Anna<np><ant>$ ^lui<prn><pro><p3><mf><sg>$ "
       "^offrir<vblex><pri><p3><sg>$^?<sent>$",
       "^Quel<adj><itg><m><sg>$ ^cadeau<n><m><sg>$ ^Anna<np><ant>$ ^lui<prn><pro><p3><mf><sg>$ "
       "^avoir<vbhaver><pri><p3><sg>$ ^offrir<vblex><pp><m><sg>$^?<sent>$"},
      // Verbs of motion take "être".
      {"^Qui<prn><itg><mf><sp>$ ^ils<prn><tn><p3><m><pl>$ ^venir<vblex><pri><p3><pl>$ ^voir<vblex><inf>$^?<sent>$",
       "^Qui<prn><itg><mf><sp>$ ^ils<prn><tn><p3><m><pl>$ ^être<vbser><pri><p3><pl>$ "
       "^venir<vblex><pp><m><sg>$ ^voir<vblex><inf>$^?<sent>$"},
      // Must not act: already a past, no subject before the verb, a reflexive
      // pronoun of the verb's person, an infinitive, a modal.
      {"^Quel<adj><itg><m><sg>$ ^livre<n><m><sg>$ ^il<prn><tn><p3><m><pl>$ ^avoir<vbhaver><pri><p3><pl>$ "
       "^lire<vblex><pp><m><sg>$^?<sent>$",
       nullptr},
      {"^Qu'est-ce que<prn><itg><mf><sp>$ ^acheter<vblex><pri><p3><sg>$^?<sent>$", nullptr},
      {"^Qu'est-ce que<prn><itg><mf><sp>$ ^tu<prn><tn><p2><mf><sg>$ ^te<prn><pro><p2><mf><sg>$ "
       "^rappeler<vblex><pri><p2><sg>$^?<sent>$",
       nullptr},
      {"^Ce que<rel><nn>$ ^sentir<vblex><inf>$^?<sent>$", nullptr},
      {"^Qu'est-ce que<prn><itg><mf><sp>$ ^tu<prn><tn><p2><mf><sg>$ ^pouvoir<vbmod><pri><p2><sg>$ "
       "^faire<vblex><inf>$^?<sent>$",
       nullptr},
  };
  for (const Case& c : cases) {
    LexicalStream french = ReadLexicalStream(c.units);
    EXPECT_EQ(PasseComposeForDidQuestion(french, true), c.mended ? 1 : 0) << c.units;
    EXPECT_EQ(WriteLexicalStream(french), c.mended ? c.mended : c.units);
  }
  // Without the English question nothing moves.
  LexicalStream french = ReadLexicalStream(cases[0].units);
  EXPECT_EQ(PasseComposeForDidQuestion(french, false), 0);
  EXPECT_EQ(WriteLexicalStream(french), cases[0].units);
}

TEST(QuestionPast, SubjectQuestionWordBeforeASubjectAsksForTheObject) {
  struct Case {
    const char* units;
    const char* mended;
  };
  const Case cases[] = {
      {"^Qui est-ce qui<prn><itg><mf><sp>$ ^tu<prn><tn><p2><mf><sg>$ ^avoir<vbhaver><pri><p2><sg>$ "
       "^inviter<vblex><pp><m><sg>$^?<sent>$",
       "Qui est-ce que ^tu<prn><tn><p2><mf><sg>$ ^avoir<vbhaver><pri><p2><sg>$ "
       "^inviter<vblex><pp><m><sg>$^?<sent>$"},
      {"^Qu'est-ce qui<prn><itg><mf><sp>$ ^elle<prn><tn><p3><f><sg>$ ^vouloir<vblex><pri><p3><sg>$^?<sent>$",
       "Qu'est-ce qu'^elle<prn><tn><p3><f><sg>$ ^vouloir<vblex><pri><p3><sg>$^?<sent>$"},
      // Must not act: the question word before its verb, "que" already, inside the line.
      {"^Qui est-ce qui<prn><itg><mf><sp>$ ^venir<vblex><pri><p3><sg>$^?<sent>$", nullptr},
      {"^Qu'est-ce que<prn><itg><mf><sp>$ ^tu<prn><tn><p2><mf><sg>$ ^vouloir<vblex><pri><p2><sg>$^?<sent>$",
       nullptr},
      {"^Il<prn><tn><p3><m><sg>$ ^savoir<vblex><pri><p3><sg>$ ^qui est-ce qui<prn><itg><mf><sp>$ "
       "^il<prn><tn><p3><m><sg>$ ^être<vbser><pri><p3><sg>$^.<sent>$",
       nullptr},
  };
  for (const Case& c : cases) {
    LexicalStream french = ReadLexicalStream(c.units);
    EXPECT_EQ(ObjectQuestionWordBeforeSubject(french), c.mended ? 1 : 0) << c.units;
    EXPECT_EQ(WriteLexicalStream(french), c.mended ? c.mended : c.units);
  }
}

}  // namespace
}  // namespace vokabino
