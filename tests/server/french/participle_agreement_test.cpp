// Participles and adjectives after "être" agree with the subject, on the French
// units as the pivots' transfer gives them.
#include "server/french/participle_agreement.h"

#include <gtest/gtest.h>

namespace vokabino {
namespace {

struct Case {
  char englishGender;  // what the English subject showed
  const char* units;
  const char* agreed;
};

TEST(ParticipleAgreement, FollowsTheSubjectAndTheVerbsNumber) {
  const Case cases[] = {
      // A dropped "she" given back as "il": the pronoun and the participle.
      {'f', "^Il<prn><tn><p3><m><sg>$ ^être<vbser><pri><p3><sg>$ ^aller<vblex><pp><m><sg>$",
       "^Il<prn><tn><p3><f><sg>$ ^être<vbser><pri><p3><sg>$ ^aller<vblex><pp><f><sg>$"},
      // No subject at all in the first clause: English's gender, the verb's number.
      {'f', "^Être<vbser><pri><p3><sg>$ ^naître<vblex><pp><m><sg>$",
       "^Être<vbser><pri><p3><sg>$ ^naître<vblex><pp><f><sg>$"},
      // A noun subject: its gender; adverbs between are passed over.
      {0, "^le<det><def><mf><pl>$ ^fille<n><f><pl>$ ^être<vbser><pri><p3><pl>$ ^très<adv>$ ^heureux<adj><m><sg>$",
       "^le<det><def><mf><pl>$ ^fille<n><f><pl>$ ^être<vbser><pri><p3><pl>$ ^très<adv>$ ^heureux<adj><f><pl>$"},
      // "nous": masculine, plural from the verb ("cat-fra" gives "être" as vblex).
      {0, "^Nous<prn><tn><p1><mf><pl>$ ^être<vblex><pri><p1><pl>$ ^prêt<adj><m><sg>$",
       "^Nous<prn><tn><p1><mf><pl>$ ^être<vblex><pri><p1><pl>$ ^prêt<adj><m><pl>$"},
      // Left alone: after "avoir"; a participle of "être" itself; a later clause
      // whose subject cannot be seen; something else right before the verb.
      {'f', "^Il<prn><tn><p3><f><sg>$ ^avoir<vbhaver><pri><p3><sg>$ ^manger<vblex><pp><m><sg>$",
       "^Il<prn><tn><p3><f><sg>$ ^avoir<vbhaver><pri><p3><sg>$ ^manger<vblex><pp><m><sg>$"},
      {'f', "^avoir<vbhaver><pri><p3><pl>$ ^être<vblex><pp><m><sg>$ ^inviter<vblex><pp><m><pl>$",
       "^avoir<vbhaver><pri><p3><pl>$ ^être<vblex><pp><m><sg>$ ^inviter<vblex><pp><m><pl>$"},
      {'f', "^dire<vblex><pp><m><sg>$ ^que<cnjsub>$ ^être<vbser><pii><p3><sg>$ ^fatigué<adj><m><sg>$",
       "^dire<vblex><pp><m><sg>$ ^que<cnjsub>$ ^être<vbser><pii><p3><sg>$ ^fatigué<adj><m><sg>$"},
      {0, "^peur<n><f><sg>$ ^que<cnjsub>$ ^tard<adv>$ ^être<vbser><cni><p3><sg>$ ^tardif<adj><m><sg>$",
       "^peur<n><f><sg>$ ^que<cnjsub>$ ^tard<adv>$ ^être<vbser><cni><p3><sg>$ ^tardif<adj><m><sg>$"},
      // He stays he.
      {'m', "^Il<prn><tn><p3><m><sg>$ ^être<vbser><pri><p3><sg>$ ^fatigué<adj><m><sg>$",
       "^Il<prn><tn><p3><m><sg>$ ^être<vbser><pri><p3><sg>$ ^fatigué<adj><m><sg>$"},
  };
  for (const Case& c : cases) {
    LexicalStream french = ReadLexicalStream(c.units);
    EnglishFacts facts;
    facts.subjectGender = c.englishGender;
    AgreeWithSubject(french, facts);
    EXPECT_EQ(WriteLexicalStream(french), c.agreed) << c.units;
  }
}

TEST(ParticipleAgreement, AnEnglishFirstOrSecondPersonSubjectGivesItsPersonBack) {
  struct PersonCase {
    char person, number;
    const char* units;
    const char* mended;
  };
  const PersonCase cases[] = {
      {'1', 's', "^Il<prn><tn><p3><m><sg>$ ^se<prn><pro><p3><mf><sp>$ ^sentir<vblex><pii><p3><sg>$ ^sûr<adj><m><sg>$",
       "^Je<prn><tn><p1><mf><sg>$ ^me<prn><pro><p1><mf><sg>$ ^sentir<vblex><pii><p1><sg>$ ^sûr<adj><m><sg>$"},
      {'1', 'p', "^il<prn><tn><p3><m><sg>$ ^avoir<vbhaver><pri><p3><sg>$ ^gagner<vblex><pp><m><sg>$",
       "^nous<prn><tn><p1><mf><pl>$ ^avoir<vbhaver><pri><p1><pl>$ ^gagner<vblex><pp><m><sg>$"},
      // The subject dropped: the verb still takes the person.
      {'2', 's', "^se<prn><pro><p3><mf><sp>$ ^tromper<vblex><pri><p3><sg>$",
       "^te<prn><pro><p2><mf><sg>$ ^tromper<vblex><pri><p2><sg>$"},
      // Left alone: a third person in English, a subject that is no pronoun, a
      // verb already in the right person.
      {'3', 's', "^Il<prn><tn><p3><m><sg>$ ^sentir<vblex><pii><p3><sg>$",
       "^Il<prn><tn><p3><m><sg>$ ^sentir<vblex><pii><p3><sg>$"},
      {'1', 's', "^Tom<np><ant><m><sg>$ ^sentir<vblex><pii><p3><sg>$",
       "^Tom<np><ant><m><sg>$ ^sentir<vblex><pii><p3><sg>$"},
      {'1', 's', "^Je<prn><tn><p1><mf><sg>$ ^sentir<vblex><pii><p1><sg>$",
       "^Je<prn><tn><p1><mf><sg>$ ^sentir<vblex><pii><p1><sg>$"},
  };
  for (const PersonCase& c : cases) {
    LexicalStream french = ReadLexicalStream(c.units);
    EnglishFacts facts;
    facts.subjectPerson = c.person;
    facts.subjectNumber = c.number;
    AgreeWithSubject(french, facts);
    EXPECT_EQ(WriteLexicalStream(french), c.mended) << c.units;
  }
}

TEST(ParticipleAgreement, TheEnglishSubjectsGenderIsReadFromItsAnalysis) {
  const std::pair<const char*, char> cases[] = {
      {"^She/prpers<prn><subj><p3><f><sg>$ ^has/have<vbhaver><pres><p3><sg>$", 'f'},
      {"^He's/Prpers<prn><subj><p3><m><sg>+be<vbser><pres><p3><sg>$ ^tired/tired<adj>$", 'm'},
      {"^Mary/Mary<np><ant><f><sg>$ ^was born/be<vblex><past><p3><sg># born$", 'f'},
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^am/be<vbser><pres><p1><sg>$", 0},
      {"^The/the<det><def><sp>$ ^girls/girl<n><pl>$ ^have/have<vbhaver><pres>/have<vblex><pres>$", 0},
      // A verb first: the subject after it is not the line's first.
      {"^Is/be<vbser><pres><p3><sg>$ ^she/prpers<prn><subj><p3><f><sg>$", 0},
  };
  for (const auto& [analysed, gender] : cases)
    EXPECT_EQ(FirstSubjectGender(ReadLexicalStream(analysed)), gender) << analysed;
}

}  // namespace
}  // namespace vokabino
