// Pronominal verbs on the French units before generation: the reflexive put in
// where the pivot lost it, "être" where it built the compound tense with
// "avoir", and rows where the rule must not act (an object, a reflexive
// already there, a verb whose English says it is not the pronominal one).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/apertium/lexical_units.h"
#include "server/french/pronominal_verbs.h"

namespace vokabino {
namespace {

struct Case {
  std::vector<std::string> englishVerbs;
  bool command;
  const char* units;
  const char* mended = nullptr;  // unset where the rule must leave the units as they are
};

TEST(PronominalVerbs, ReflexiveGoesInWhereTheVerbHasNoObject) {
  const Case cases[] = {
      // Finite verbs: the pronoun in the verb's person, after "ne".
      {{"quarrel"}, false, "^Il<prn><tn><p3><m><pl>$ ^disputer<vblex><pii><p3><pl>$^.<sent>$",
       "^Il<prn><tn><p3><m><pl>$ ^se<prn><pro><ref><p3><mf><sp>$ ^disputer<vblex><pii><p3><pl>$^.<sent>$"},
      {{}, false, "^Vous<prn><tn><p2><mf><pl>$ ^ne<adv>$ ^tromper<vblex><pri><p2><pl>$ ^pas<adv>$",
       "^Vous<prn><tn><p2><mf><pl>$ ^ne<adv>$ ^vous<prn><pro><p2><mf><pl>$ ^tromper<vblex><pri><p2><pl>$ ^pas<adv>$"},
      // A time phrase after the verb is no object.
      {{}, false, "^Nous<prn><tn><p1><mf><pl>$ ^promener<vblex><fti><p1><pl>$ ^tout<predet><m><sg>$ ^le<det><def><m><sg>$ ^matin<n><m><sg>$",
       "^Nous<prn><tn><p1><mf><pl>$ ^nous<prn><pro><p1><mf><pl>$ ^promener<vblex><fti><p1><pl>$ ^tout<predet><m><sg>$ ^le<det><def><m><sg>$ ^matin<n><m><sg>$"},
      // "y" and "en" stay after the reflexive; the line's capital moves to it.
      {{}, false, "^En<prn><pro><adv>$ ^souvenir<vblex><pri><p1><sg>$",
       "^Me<prn><pro><p1><mf><sg>$ ^en<prn><pro><adv>$ ^souvenir<vblex><pri><p1><sg>$"},
      // A compound tense with "avoir" takes "être".
      {{}, false, "^Elle<prn><tn><p3><f><sg>$ ^avoir<vbhaver><pri><p3><sg>$ ^réveiller<vblex><pp><m><sg>$ ^tard<adv>$",
       "^Elle<prn><tn><p3><f><sg>$ ^se<prn><pro><ref><p3><mf><sp>$ ^être<vbser><pri><p3><sg>$ ^réveiller<vblex><pp><m><sg>$ ^tard<adv>$"},
      // An infinitive takes the person of the verb that governs it, past a prepositional phrase.
      {{"rest"}, false, "^Tu<prn><tn><p2><mf><sg>$ ^rentrer<vblex><pri><p2><sg>$ ^à<pr>$ ^le<det><def><f><sg>$ ^maison<n><f><sg>$ ^pour<pr>$ ^reposer<vblex><inf>$",
       "^Tu<prn><tn><p2><mf><sg>$ ^rentrer<vblex><pri><p2><sg>$ ^à<pr>$ ^le<det><def><f><sg>$ ^maison<n><f><sg>$ ^pour<pr>$ ^te<prn><pro><p2><mf><sg>$ ^reposer<vblex><inf>$"},
      // Commands: joined after a positive one, before a negative one.
      {{"wonder"}, true, "^Demander<vblex><imp><p2><sg>$^!<sent>$",
       "^Demander<vblex><imp><p2><sg>+te<prn><enc><p2><mf><sg>$^!<sent>$"},
      {{}, true, "^Ne<adv>$ ^inquiéter<vblex><imp><p2><pl>$ ^pas<adv>$",
       "^Ne<adv>$ ^vous<prn><pro><p2><mf><pl>$ ^inquiéter<vblex><imp><p2><pl>$ ^pas<adv>$"},
  };
  for (const Case& c : cases) {
    LexicalStream french = ReadLexicalStream(c.units);
    ReflexiveForPronominalVerbs(french, c.englishVerbs, c.command);
    EXPECT_EQ(WriteLexicalStream(french), c.mended) << c.units;
  }
}

TEST(PronominalVerbs, LeavesObjectsReflexivesAndOtherMeaningsAlone) {
  const Case cases[] = {
      // An object after the verb, or an object pronoun before it.
      {{}, false, "^Il<prn><tn><p3><m><sg>$ ^lever<vblex><pri><p3><sg>$ ^le<det><def><f><sg>$ ^main<n><f><sg>$"},
      {{}, false, "^Elle<prn><tn><p3><f><sg>$ ^avoir<vbhaver><pri><p3><sg>$ ^tromper<vblex><pp><m><sg>$ ^son<det><pos><m><sg>$ ^mari<n><m><sg>$"},
      {{}, false, "^Tu<prn><tn><p2><mf><sg>$ ^me<prn><pro><p1><mf><sg>$ ^tromper<vblex><pri><p2><sg>$"},
      {{}, false, "^Il<prn><tn><p3><m><sg>$ ^la<prn><pro><p3><f><sg>$ ^avoir<vbhaver><pri><p3><sg>$ ^marier<vblex><pp><m><sg>$"},
      // Climbed object of an infinitive.
      {{"meet"}, false, "^Elle<prn><tn><p3><f><sg>$ ^le<prn><pro><p3><m><sg>$ ^vouloir<vbmod><pri><p3><sg>$ ^rencontrer<vblex><inf>$"},
      // The reflexive is there already.
      {{}, false, "^Je<prn><tn><p1><mf><sg>$ ^me<prn><pro><p1><mf><sg>$ ^souvenir<vblex><pri><p1><sg>$"},
      // English says the other meaning: "ask", "smell", or no English verb for it.
      {{"ask"}, false, "^Je<prn><tn><p1><mf><sg>$ ^demander<vblex><pri><p1><sg>$^.<sent>$"},
      {{}, false, "^Ça<prn><tn><nt>$ ^sentir<vblex><pri><p3><sg>$ ^bon<adj><m><sg>$"},
      // A participle after "être" or alone: passive or adjective.
      {{}, false, "^Il<prn><tn><p3><m><sg>$ ^être<vbser><pri><p3><sg>$ ^marier<vblex><pp><m><sg>$"},
      {{}, false, "^un<det><ind><m><sg>$ ^homme<n><m><sg>$ ^marier<vblex><pp><m><sg>$"},
      // An imperative inside a clause is no command.
      {{}, false, "^ce<prn><tn><nt>$ ^que<cnjsub>$ ^dire<vblex><pri><p3><sg>$ ^qu'est-ce que<prn><itg><mf><sp>$ ^habiller<vblex><imp><p2><sg>$"},
      // "avoir" after an object pronoun of another person stays.
      {{}, false, "^Il<prn><tn><p3><m><sg>$ ^me<prn><pro><p1><mf><sg>$ ^avoir<vbhaver><pri><p3><sg>$ ^voir<vblex><pp><m><sg>$"},
  };
  for (const Case& c : cases) {
    LexicalStream french = ReadLexicalStream(c.units);
    ReflexiveForPronominalVerbs(french, c.englishVerbs, c.command);
    EXPECT_EQ(WriteLexicalStream(french), c.units) << c.units;
  }
}

TEST(PronominalVerbs, PivotsReflexiveWithAvoirTakesEtre) {
  LexicalStream french = ReadLexicalStream(
      "^Il<prn><tn><p3><m><pl>$ ^se<prn><pro><ref><p3><mf><sp>$ ^avoir<vbhaver><pri><p3><pl>$ ^marier<vblex><pp><m><pl>$");
  ReflexiveForPronominalVerbs(french, {}, false);
  EXPECT_EQ(WriteLexicalStream(french),
            "^Il<prn><tn><p3><m><pl>$ ^se<prn><pro><ref><p3><mf><sp>$ ^être<vbser><pri><p3><pl>$ ^marier<vblex><pp><m><pl>$");
  french = ReadLexicalStream(
      "^Je<prn><tn><p1><mf><sg>$ ^me<prn><pro><p1><mf><sg>$ ^avoir<vbhaver><pri><p1><sg>$ ^couper<vblex><pp><m><sg>$");
  ReflexiveForPronominalVerbs(french, {}, false);
  EXPECT_EQ(WriteLexicalStream(french),
            "^Je<prn><tn><p1><mf><sg>$ ^me<prn><pro><p1><mf><sg>$ ^être<vbser><pri><p1><sg>$ ^couper<vblex><pp><m><sg>$");
}

TEST(PronominalVerbs, SeTakesThePersonOfItsVerb) {
  struct Case {
    const char* units;
    const char* mended;  // null: unchanged
  };
  const Case cases[] = {
      // A do-question's verb made second person after the reflexive was put.
      {"^À<pr>$ ^quel<adj><itg><f><sg>$ ^heure<n><f><sg>$ ^tu<prn><tn><p2><mf><sg>$ "
       "^se<prn><pro><ref><p3><mf><sp>$ ^lever<vblex><pri><p2><sg>$^?<sent>$",
       "^À<pr>$ ^quel<adj><itg><f><sg>$ ^heure<n><f><sg>$ ^tu<prn><tn><p2><mf><sg>$ "
       "^te<prn><pro><p2><mf><sg>$ ^lever<vblex><pri><p2><sg>$^?<sent>$"},
      // Past another clitic, before the auxiliary; first person plural.
      {"^Nous<prn><tn><p1><mf><pl>$ ^se<prn><pro><ref><p3><mf><sp>$ ^en<prn><pro><adv>$ "
       "^être<vbser><pri><p1><pl>$ ^aller<vblex><pp><m><pl>$",
       "^Nous<prn><tn><p1><mf><pl>$ ^nous<prn><pro><p1><mf><pl>$ ^en<prn><pro><adv>$ "
       "^être<vbser><pri><p1><pl>$ ^aller<vblex><pp><m><pl>$"},
      // Must not act: a verb of the third person; "me" before a verb of
      // another person is its object ("tu me vois").
      {"^Il<prn><tn><p3><m><sg>$ ^se<prn><pro><ref><p3><mf><sp>$ ^lever<vblex><pri><p3><sg>$", nullptr},
      {"^Tu<prn><tn><p2><mf><sg>$ ^me<prn><pro><p1><mf><sg>$ ^voir<vblex><pri><p2><sg>$", nullptr},
  };
  for (const Case& c : cases) {
    LexicalStream french = ReadLexicalStream(c.units);
    EXPECT_EQ(ReflexiveAgreesWithVerb(french), c.mended ? 1 : 0) << c.units;
    EXPECT_EQ(WriteLexicalStream(french), c.mended ? c.mended : c.units);
  }
}

TEST(PronominalVerbs, EnglishVerbsWithAnObjectAreNotListed) {
  const LexicalStream english = ReadLexicalStream(
      "^I/prpers<prn><subj><p1><mf><sg>$ ^wonder/wonder<n><sg>/wonder<vblex><pres>$^,/,<cm>$ "
      "^she/prpers<prn><subj><p3><f><sg>$ ^met/meet<vblex><past>$ ^him/prpers<prn><obj><p3><m><sg>$");
  EXPECT_EQ(EnglishVerbLemmas(english), std::vector<std::string>{"wonder"});
}

}  // namespace
}  // namespace vokabino
