// "like" said with "aimer", on the French units as the installed pairs'
// transfer gives them (the service's own dumps of real lines).
#include <gtest/gtest.h>

#include "server/apertium/lexical_units.h"
#include "server/french/liking_verbs.h"

namespace vokabino {
namespace {

struct LikingCase {
  bool englishLikes;
  char gender;
  const char* units;
  const char* mended;
};

TEST(LikingVerbs, LikeIsSeenWhereItCanBeAVerb) {
  EXPECT_TRUE(SaysLike(ReadLexicalStream(
      "^She/Prpers<prn><subj><p3><f><sg>$ ^likes/like<vblex><pres><p3><sg>$ ^dogs/dog<n><pl>$")));
  EXPECT_TRUE(SaysLike(ReadLexicalStream(
      "^I/Prpers<prn><subj><p1><mf><sg>$ ^don't/do<vbdo><pres>+not<adv>$ "
      "^like/like<pr>/like<vblex><inf>/like<vblex><pres>$ ^rain/rain<n><sg>$")));
  EXPECT_FALSE(SaysLike(ReadLexicalStream(
      "^It/Prpers<prn><subj><p3><nt><sg>$ ^looks like/look# like<vblex><pres><p3><sg>$ "
      "^rain/rain<n><sg>$")));
  EXPECT_FALSE(SaysLike(ReadLexicalStream(
      "^Life/life<n><sg>$ ^is/be<vbser><pres><p3><sg>$ ^like/like<pr>$ ^a/a<det><ind><sg>$")));
}

TEST(LikingVerbs, PlaireWithTheOneWhoLikesBecomesAimer) {
  const LikingCase cases[] = {
      // The pivot's subject was the thing liked; the pronoun is the one who likes.
      {true, 0,
       "^Il<prn><tn><p3><m><sg>$ ^me<prn><pro><p1><mf><sg>$ ^plaire<vblex><pri><p3><sg>$ "
       "^le<det><def><m><sg>$ ^tennis<n><m><sp>$^.<sent>$",
       "^Je<prn><tn><p1><mf><sg>$ ^aimer<vblex><pri><p1><sg>$ "
       "^le<det><def><m><sg>$ ^tennis<n><m><sp>$^.<sent>$"},
      // No subject: the pronoun becomes it, before a "ne" that opened the line;
      // the infinitive says the present.
      {true, 0,
       "^ne<adv>$ ^Te<prn><pro><p2><mf><sg>$ ^plaire<vblex><pri><p3><sg>$ ^pas<adv>$ "
       "^le<det><def><f><sg>$ ^nage<n><f><sg>$^?<sent>$",
       "^Tu<prn><tn><p2><mf><sg>$ ^ne<adv>$ ^aimer<vblex><pri><p2><sg>$ ^pas<adv>$ "
       "^le<det><def><f><sg>$ ^nage<n><f><sg>$^?<sent>$"},
      {true, 'f',
       "^Lui<prn><pro><p3><mf><sg>$ ^plaire<vblex><pri><p3><pl>$ ^le<det><def><mf><pl>$ "
       "^chien<n><m><pl>$^.<sent>$",
       "^Il<prn><tn><p3><f><sg>$ ^aimer<vblex><pri><p3><sg>$ ^le<det><def><mf><pl>$ "
       "^chien<n><m><pl>$^.<sent>$"},
      {true, 0,
       "^Me<prn><pro><p1><mf><sg>$ ^plaire<vblex><inf>$ ^le<det><def><m><sg>$ "
       "^tennis<n><m><sg>$^.<sent>$",
       "^Je<prn><tn><p1><mf><sg>$ ^aimer<vblex><pri><p1><sg>$ ^le<det><def><m><sg>$ "
       "^tennis<n><m><sg>$^.<sent>$"},
      // The passé composé: the auxiliary takes the person too.
      {true, 0,
       "^Il<prn><tn><p3><m><sg>$ ^leur<prn><pro><p3><mf><pl>$ ^avoir<vbhaver><pri><p3><sg>$ "
       "^plaire<vblex><pp><m><sg>$ ^le<det><def><m><sg>$ ^film<n><m><sg>$^.<sent>$",
       "^Il<prn><tn><p3><m><pl>$ ^avoir<vbhaver><pri><p3><pl>$ "
       "^aimer<vblex><pp><m><sg>$ ^le<det><def><m><sg>$ ^film<n><m><sg>$^.<sent>$"},
      // Nothing after the verb: the old subject stays as its object.
      {true, 0,
       "^que<cnjsub>$ ^il<prn><tn><p3><m><sg>$ ^te<prn><pro><p2><mf><sg>$ "
       "^plaire<vblex><fti><p3><sg>$^.<sent>$",
       "^que<cnjsub>$ ^tu<prn><tn><p2><mf><sg>$ ^le<prn><pro><p3><m><sg>$ "
       "^aimer<vblex><fti><p2><sg>$^.<sent>$"},
      // After a name, the pronoun goes.
      {true, 0,
       "^Tom<np><ant><m><sg>$ ^lui<prn><pro><p3><mf><sg>$ ^plaire<vblex><pri><p3><pl>$ "
       "^le<det><def><mf><pl>$ ^chat<n><m><pl>$",
       "^Tom<np><ant><m><sg>$ ^aimer<vblex><pri><p3><sg>$ "
       "^le<det><def><mf><pl>$ ^chat<n><m><pl>$"},
      // The pivot kept the one who likes as subject; "à" before a noun.
      {true, 0,
       "^Nous<prn><tn><p1><mf><pl>$ ^plaire<vblex><pri><p1><pl>$ ^le<det><def><f><sg>$ "
       "^mer<n><f><sg>$^.<sent>$",
       "^Nous<prn><tn><p1><mf><pl>$ ^aimer<vblex><pri><p1><pl>$ ^le<det><def><f><sg>$ "
       "^mer<n><f><sg>$^.<sent>$"},
      {true, 0,
       "^À<pr>$ ^mon<det><pos><m><sg>$ ^frère<n><m><sg>$ ^lui<prn><pro><p3><mf><sg>$ "
       "^plaire<vblex><pri><p3><sg>$ ^le<det><def><f><sg>$ ^musique<n><f><sg>$^.<sent>$",
       "^Mon<det><pos><m><sg>$ ^frère<n><m><sg>$ "
       "^aimer<vblex><pri><p3><sg>$ ^le<det><def><f><sg>$ ^musique<n><f><sg>$^.<sent>$"},
      // Left alone: no "like" in the English; no pronoun before "plaire"; a
      // third person subject of its own ("il plaît" says the thing liked).
      {true, 0,
       "^Il<prn><tn><p3><m><sg>$ ^plaire<vblex><pri><p3><sg>$ ^à<pr>$ ^tout le monde<prn><tn><m><sg>$",
       "^Il<prn><tn><p3><m><sg>$ ^plaire<vblex><pri><p3><sg>$ ^à<pr>$ ^tout le monde<prn><tn><m><sg>$"},
      {false, 0,
       "^Il<prn><tn><p3><m><sg>$ ^me<prn><pro><p1><mf><sg>$ ^plaire<vblex><pri><p3><sg>$^.<sent>$",
       "^Il<prn><tn><p3><m><sg>$ ^me<prn><pro><p1><mf><sg>$ ^plaire<vblex><pri><p3><sg>$^.<sent>$"},
      {true, 0,
       "^Ce<det><dem><m><sg>$ ^livre<n><m><sg>$ ^plaire<vblex><pri><p3><sg>$ ^beaucoup<adv>$",
       "^Ce<det><dem><m><sg>$ ^livre<n><m><sg>$ ^plaire<vblex><pri><p3><sg>$ ^beaucoup<adv>$"},
      {true, 0,
       "^Il<prn><tn><p3><m><sg>$ ^se<prn><pro><ref><p3><mf><sp>$ ^plaire<vblex><pri><p3><sg>$ "
       "^ici<adv>$",
       "^Il<prn><tn><p3><m><sg>$ ^se<prn><pro><ref><p3><mf><sp>$ ^plaire<vblex><pri><p3><sg>$ "
       "^ici<adv>$"},
  };
  for (const LikingCase& c : cases) {
    LexicalStream french = ReadLexicalStream(c.units);
    LikingAsAimer(french, c.englishLikes, c.gender);
    EXPECT_EQ(WriteLexicalStream(french), c.mended) << c.units;
  }
}

}  // namespace
}  // namespace vokabino
