// Questions asked with "do", "does", "did": read (and their readings narrowed)
// in the English analyser's output, the French verb agreed with the subject in
// the units. Units as the installed pairs give them.
#include <gtest/gtest.h>

#include <string>

#include "server/apertium/lexical_units.h"
#include "server/french/do_questions.h"

namespace vokabino {
namespace {

TEST(DoQuestions, ReadsTheSubjectAndNarrowsTheReadings) {
  struct Case {
    const char* analysed;
    bool asks;
    bool past;
    bool pronoun;
    char person;
    char number;
    const char* narrowed;  // the stream after, when the question is read
  };
  const Case cases[] = {
      // eng-cat: a noun group after a possessive; "does" loses the verb "do".
      {"^Where/where<adv>/where<adv><itg>$ ^does/do<vblex><pres><p3><sg>/do<vbdo><pres><p3><sg>$ "
       "^your/your<det><pos><sp>$ ^sister/sister<n><sg>$ "
       "^live/live<vblex><inf>/live<vblex><pres>/live<vblex><imp>$^?/?<sent>$",
       true, false, false, '3', 's',
       "^Where/where<adv><itg>$ ^does/do<vbdo><pres><p3><sg>$ ^your/your<det><pos><sp>$ "
       "^sister/sister<n><sg>$ ^live/live<vblex><inf>$^?/?<sent>$"},
      // eng-spa: a plural noun after a plural demonstrative; "mean" is no adjective here.
      {"^What/What<det><itg><sp>/What<prn><itg><m><sp>/What<rel><nn><mf><sg>$ "
       "^do/do<vbdo><pres>/do<vblex><inf>/do<vblex><pres>$ ^these/this<det><dem><pl>/this<prn><tn><mf><pl>$ "
       "^words/word<n><pl>$ ^mean/mean<adj><sint>/mean<vblex><inf>/mean<vblex><pres>$^?/?<sent>$",
       true, false, false, '3', 'p',
       "^What/What<prn><itg><m><sp>$ ^do/do<vbdo><pres>$ ^these/this<det><dem><pl>$ "
       "^words/word<n><pl>$ ^mean/mean<vblex><inf>$^?/?<sent>$"},
      // A name, with "did".
      {"^When/when<adv>/when<cnjadv>/when<adv><itg>$ ^did/do<vblex><past>/do<vbdo><past>$ "
       "^Paul/Paul<np><cog><sg>/Paul<np><ant><m><sg>$ "
       "^arrive/arrive<vblex><inf>/arrive<vblex><pres>/arrive<vblex><imp>$^?/?<sent>$",
       true, true, false, '3', 's', nullptr},
      // No question word; an indefinite pronoun as the subject.
      {"^Does/Do<vbdo><pri><p3><sg>/Do<vblex><pri><p3><sg>$ ^anyone/anyone<prn><tn><m><sg>$ "
       "^know/know<vblex><inf>/know<vblex><pres>$^?/?<sent>$",
       true, false, false, '3', 's', nullptr},
      // A personal pronoun; "cook" is the verb, not the noun.
      {"^What/what<det><itg><sp>/what<prn><itg><mf><sp>/what<prn><rel><nn><mf><sg>$ "
       "^does/do<vblex><pres><p3><sg>/do<vbdo><pres><p3><sg>$ ^she/prpers<prn><subj><p3><f><sg>$ "
       "^cook/cook<n><sg>/cook<vblex><inf>/cook<vblex><pres>/cook<vblex><imp>$^?/?<sent>$",
       true, false, true, '3', 's',
       "^What/what<prn><itg><mf><sp>$ ^does/do<vbdo><pres><p3><sg>$ ^she/prpers<prn><subj><p3><f><sg>$ "
       "^cook/cook<vblex><inf>$^?/?<sent>$"},
      // A noun after the question word: its determiner reading stays.
      {"^What/What<det><itg><sp>/What<prn><itg><m><sp>/What<rel><nn><mf><sg>$ "
       "^time/time<n><sg>/time<vblex><inf>/time<vblex><pres>$ ^do/do<vbdo><pres>/do<vblex><inf>/do<vblex><pres>$ "
       "^the/the<det><def><sp>$ ^shops/shop<n><pl>$ ^open/open<adj>/open<vblex><inf>/open<vblex><pres>$^?/?<sent>$",
       true, false, false, '3', 'p',
       "^What/What<det><itg><sp>$ ^time/time<n><sg>/time<vblex><inf>/time<vblex><pres>$ ^do/do<vbdo><pres>$ "
       "^the/the<det><def><sp>$ ^shops/shop<n><pl>$ ^open/open<vblex><inf>$^?/?<sent>$"},
      // A negative question, "not" joined to the auxiliary.
      {"^Why/why<adv><itg>$ ^don't/do<vblex><pres>+not<adv>/do<vbdo><pres>+not<adv>$ ^the/the<det><def><sp>$ "
       "^boys/boy<n><pl>$ ^swim/swim<vblex><inf>/swim<vblex><pres>$^?/?<sent>$",
       true, false, false, '3', 'p',
       "^Why/why<adv><itg>$ ^don't/do<vbdo><pres>+not<adv>$ ^the/the<det><def><sp>$ "
       "^boys/boy<n><pl>$ ^swim/swim<vblex><inf>$^?/?<sent>$"},
      // "not" spelt out after the auxiliary.
      {"^Why/Why<adv><itg>$ ^does/do<vbdo><pri><p3><sg>/do<vblex><pri><p3><sg>$ ^not/not<adv>$ "
       "^Anna/Anna<np><ant><f><sg>$ ^swim/swim<vblex><inf>/swim<vblex><pres>$^?/?<sent>$",
       true, false, false, '3', 's',
       "^Why/Why<adv><itg>$ ^does/do<vbdo><pri><p3><sg>$ ^not/not<adv>$ "
       "^Anna/Anna<np><ant><f><sg>$ ^swim/swim<vblex><inf>$^?/?<sent>$"},
      // Must not act: "not" after the subject, a command, a question with "be",
      // no verb after the subject, a statement.
      {"^Why/why<adv><itg>$ ^does/do<vbdo><pres><p3><sg>$ ^he/prpers<prn><subj><p3><m><sg>$ ^not/not<adv>$ "
       "^come/come<vblex><inf>/come<vblex><pres>$^?/?<sent>$",
       false, false, false, 0, 0, nullptr},
      {"^Do/do<vblex><inf>/do<vblex><imp>/do<vbdo><pres>/do<vbdo><imp>$ ^the/the<det><def><sp>$ "
       "^dishes/dish<n><pl>/dish<vblex><pres><p3><sg>$^./.<sent>$",
       false, false, false, 0, 0, nullptr},
      {"^Where/where<adv>/where<adv><itg>$ ^is/be<vbser><pres><p3><sg>$ ^your/your<det><pos><sp>$ "
       "^brother/brother<n><sg>$^?/?<sent>$",
       false, false, false, 0, 0, nullptr},
      {"^What/What<det><itg><sp>/What<prn><itg><m><sp>$ ^do/do<vbdo><pres>/do<vblex><inf>$ "
       "^you/prpers<prn><subj><p2><mf><sp>/prpers<prn><obj><p2><mf><sp>$^?/?<sent>$",
       false, false, false, 0, 0, nullptr},
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^do/do<vbdo><pres>/do<vblex><inf>/do<vblex><pres>$ "
       "^know/know<vblex><inf>/know<vblex><pres>$^./.<sent>$",
       false, false, false, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    LexicalStream english = ReadLexicalStream(c.analysed);
    const DoQuestion q = ReadDoQuestion(english);
    EXPECT_EQ(q.asks, c.asks) << c.analysed;
    EXPECT_EQ(q.past, c.past) << c.analysed;
    EXPECT_EQ(q.negative, std::string(c.analysed).find("not<adv>") != std::string::npos && c.asks) << c.analysed;
    EXPECT_EQ(q.pronoun, c.pronoun) << c.analysed;
    EXPECT_EQ(q.person, c.person) << c.analysed;
    EXPECT_EQ(q.number, c.number) << c.analysed;
    if (!c.asks) {
      EXPECT_EQ(WriteLexicalStream(english), c.analysed);
    }
    if (c.narrowed != nullptr) {
      EXPECT_EQ(WriteLexicalStream(english), c.narrowed);
    }
  }
}

TEST(DoQuestions, YouAfterAnAskingAdverbIsTheSubject) {
  struct Case {
    const char* analysed;
    const char* narrowed;  // null: unchanged
  };
  const Case cases[] = {
      {"^Why/why<adv><itg>$ ^you/prpers<prn><subj><p2><mf><sp>/prpers<prn><obj><p2><mf><sp>$ "
       "^do/do<vblex><inf>/do<vblex><pres>/do<vbdo><pres>$ ^not/not<adv>$ ^swim/swim<vblex><inf>$^?/?<sent>$",
       "^Why/why<adv><itg>$ ^you/prpers<prn><subj><p2><mf><sp>$ "
       "^do/do<vblex><inf>/do<vblex><pres>/do<vbdo><pres>$ ^not/not<adv>$ ^swim/swim<vblex><inf>$^?/?<sent>$"},
      {"^Where/Where<adv><itg>/Where<rel><adv>$ ^it/prpers<prn><subj><p3><nt><sg>/prpers<prn><obj><p3><nt><sg>$ "
       "^hurts/hurt<vblex><pri><p3><sg>$^?/?<sent>$",
       "^Where/Where<adv><itg>/Where<rel><adv>$ ^it/prpers<prn><subj><p3><nt><sg>$ "
       "^hurts/hurt<vblex><pri><p3><sg>$^?/?<sent>$"},
      // Must not act: no verb after, "how much", a pronoun that is only a subject.
      {"^How/how<adv><itg>$ ^about/about<pr>$ ^you/prpers<prn><subj><p2><mf><sp>/prpers<prn><obj><p2><mf><sp>$"
       "^?/?<sent>$",
       nullptr},
      {"^Why/why<adv><itg>$ ^you/prpers<prn><subj><p2><mf><sp>/prpers<prn><obj><p2><mf><sp>$^?/?<sent>$", nullptr},
      {"^How much/how much<det><itg><sg>/how much<prn><itg><mf><sg>$ "
       "^it/prpers<prn><subj><p3><nt><sg>/prpers<prn><obj><p3><nt><sg>$ ^costs/cost<vblex><pres><p3><sg>$^?/?<sent>$",
       nullptr},
      {"^When/when<adv><itg>$ ^we/prpers<prn><subj><p1><mf><pl>$ ^go/go<vblex><pres>$^?/?<sent>$", nullptr},
  };
  for (const Case& c : cases) {
    LexicalStream english = ReadLexicalStream(c.analysed);
    EXPECT_EQ(SubjectAfterAskingAdverb(english), c.narrowed != nullptr ? 1 : 0) << c.analysed;
    EXPECT_EQ(WriteLexicalStream(english), c.narrowed != nullptr ? c.narrowed : c.analysed);
  }
}

TEST(DoQuestions, VerbAgreesWithTheSubject) {
  DoQuestion noun;
  noun.asks = true;
  noun.person = '3';
  noun.number = 's';
  DoQuestion nouns = noun;
  nouns.number = 'p';
  DoQuestion negativeNouns = nouns;
  negativeNouns.negative = true;
  DoQuestion negativeHerPast = noun;
  negativeHerPast.negative = true;
  negativeHerPast.past = true;
  negativeHerPast.gender = 'f';
  DoQuestion she = noun;
  she.pronoun = true;
  she.gender = 'f';
  DoQuestion we = noun;
  we.pronoun = true;
  we.person = '1';
  we.number = 'p';
  struct Case {
    const char* units;
    DoQuestion question;
    const char* mended;  // null: left alone
  };
  const Case cases[] = {
      // cat-fra leaves the infinitive after the noun group.
      {"^Où<rel><adv>$  ^votre<det><pos><mf><sg>$ ^sœur<n><f><sg>$ ^habiter<vblex><inf>$^?<sent>$", noun,
       "^Où<rel><adv>$  ^votre<det><pos><mf><sg>$ ^sœur<n><f><sg>$ ^habiter<vblex><pri><p3><sg>$^?<sent>$"},
      // es-fr makes an imperative of the Spanish present and doubles the subject.
      {"^Qu'est-ce que<prn><itg><mf><sp>$ ^ces<det><dem><mf><pl>$ ^mot<n><m><pl>$ ^il<prn><tn><p3><m><pl>$ "
       "^signifier<vblex><imp><p2><sg>$^?<sent>$",
       nouns,
       "^Qu'est-ce que<prn><itg><mf><sp>$ ^ces<det><dem><mf><pl>$ ^mot<n><m><pl>$ "
       "^signifier<vblex><pri><p3><pl>$^?<sent>$"},
      // A dropped pronoun comes back before the object pronoun.
      {"^Qu'est-ce que<prn><itg><mf><sp>$  ^le<prn><pro><p3><m><sg>$ ^cuisiner<vblex><inf>$^?<sent>$", she,
       "^Qu'est-ce que<prn><itg><mf><sp>$  ^il<prn><tn><p3><f><sg>$ ^le<prn><pro><p3><m><sg>$ "
       "^cuisiner<vblex><pri><p3><sg>$^?<sent>$"},
      // A pronoun of the wrong person is put right.
      {"^Où<adv><itg>$ ^il<prn><tn><p3><m><sg>$ ^vouloir<vbmod><pri><p3><sg>$ ^aller<vblex><inf>$^?<sent>$", we,
       "^Où<adv><itg>$ ^nous<prn><tn><p1><mf><pl>$ ^vouloir<vbmod><pri><p1><pl>$ ^aller<vblex><inf>$^?<sent>$"},
      // A negative question: the pivot's "ne" before the subject moves after
      // it, and "pas" follows the verb.
      {"^Pourquoi<adv><itg>$  ^ne<adv>$ ^le<det><def><m><pl>$ ^garçon<n><m><pl>$ ^nager<vblex><inf>$^?<sent>$",
       negativeNouns,
       "^Pourquoi<adv><itg>$  ^le<det><def><m><pl>$ ^garçon<n><m><pl>$ ^ne<adv>$ ^nager<vblex><pri><p3><pl>$ "
       "^pas<adv>$^?<sent>$"},
      // With "did": the passé composé, "pas" after the auxiliary; a "pas"
      // before the subject goes.
      {"^Pourquoi<adv><itg>$ ^ne<adv>$ ^pas<adv>$ ^Anna<np><ant><f><sg>$ ^partir<vblex><inf>$^?<sent>$",
       negativeHerPast,
       "^Pourquoi<adv><itg>$ ^Anna<np><ant><f><sg>$ ^ne<adv>$ ^être<vbser><pri><p3><sg>$ ^pas<adv>$ "
       "^partir<vblex><pp><f><sg>$^?<sent>$"},
      // Must not act: no question read, the pivot already made a past, a verb in
      // another tense, no verb, a negative question with no "ne" in the French.
      {"^Pourquoi<adv><itg>$ ^le<det><def><m><pl>$ ^garçon<n><m><pl>$ ^nager<vblex><inf>$^?<sent>$",
       negativeNouns, nullptr},
      {"^Où<rel><adv>$ ^votre<det><pos><mf><sg>$ ^sœur<n><f><sg>$ ^habiter<vblex><inf>$^?<sent>$", DoQuestion{},
       nullptr},
      {"^Qu'est-ce que<prn><itg><mf><sp>$ ^le<det><def><m><sg>$ ^docteur<n><m><sg>$ ^avoir<vbhaver><pri><p3><sg>$ "
       "^dire<vblex><pp><m><sg>$^?<sent>$",
       noun, nullptr},
      {"^Où<adv><itg>$ ^le<det><def><m><sg>$ ^train<n><m><sg>$ ^partir<vblex><fti><p3><sg>$^?<sent>$", noun,
       nullptr},
      {"^Combien<adv><itg>$ ^le<det><def><m><sg>$ ^train<n><m><sg>$^?<sent>$", noun, nullptr},
  };
  for (const Case& c : cases) {
    LexicalStream french = ReadLexicalStream(c.units);
    const int acted = VerbAgreesInDoQuestion(french, c.question);
    EXPECT_EQ(acted, c.mended != nullptr ? 1 : 0) << c.units;
    EXPECT_EQ(WriteLexicalStream(french), c.mended != nullptr ? c.mended : c.units) << c.units;
  }
}

}  // namespace
}  // namespace vokabino
