// "like" with a direct object: "like this" split where a verb must stand, in
// the English analyser's output; "plaire" with a direct object made "aimer" in
// the French units. Units as the installed pairs give them.
#include <gtest/gtest.h>

#include "server/apertium/lexical_units.h"
#include "server/french/liked_objects.h"

namespace vokabino {
namespace {

TEST(LikedObjects, LikeThisBeforeANounIsAVerbWhereAVerbMustStand) {
  struct Case {
    const char* analysed;
    const char* split;  // null: unchanged
  };
  const Case cases[] = {
      // eng-cat: after "used to".
      {"^We/prpers<prn><subj><p1><mf><pl>$ ^used to/use<vblex><past># to/use<vblex><pp># to$ "
       "^like this/like this<adv>$ ^town/town<n><sg>$^./.<sent>$",
       "^We/prpers<prn><subj><p1><mf><pl>$ ^used to/use<vblex><past># to/use<vblex><pp># to$ "
       "^like/like<vblex><inf>$ ^this/this<det><dem><sg>$ ^town/town<n><sg>$^./.<sent>$"},
      // eng-spa: after a subject that opens the line, the present.
      {"^They/Prpers<prn><subj><p3><mf><pl>$ ^like this/like this<adv>$ ^car/car<adj>/car<n><sg>$^./.<sent>$",
       "^They/Prpers<prn><subj><p3><mf><pl>$ ^like/like<vblex><pres>$ ^this/this<det><dem><sg>$ "
       "^car/car<adj>/car<n><sg>$^./.<sent>$"},
      // A subject after a modal: the base form.
      {"^Would/Would<vaux><inf>$ ^you/prpers<prn><subj><p2><mf><sp>/prpers<prn><obj><p2><mf><sp>$ "
       "^like this/like this<adv>$ ^cake/cake<n><sg>$^?/?<sent>$",
       "^Would/Would<vaux><inf>$ ^you/prpers<prn><subj><p2><mf><sp>/prpers<prn><obj><p2><mf><sp>$ "
       "^like/like<vblex><inf>$ ^this/this<det><dem><sg>$ ^cake/cake<n><sg>$^?/?<sent>$"},
      // Must not act: after a verb in a tense, "you" as an object, no noun after.
      {"^He/prpers<prn><subj><p3><m><sg>$ ^talks/talk<n><pl>/talk<vblex><pres><p3><sg>$ "
       "^like this/like this<adv>$ ^man/man<n><sg>$^./.<sent>$",
       nullptr},
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^told/tell<vblex><past>$ "
       "^you/prpers<prn><subj><p2><mf><sp>/prpers<prn><obj><p2><mf><sp>$ ^like this/like this<adv>$ "
       "^story/story<n><sg>$^./.<sent>$",
       nullptr},
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^sing/sing<vblex><pres>$ ^like this/like this<adv>$^./.<sent>$", nullptr},
      // At the clause's end right after its subject: the verb and the pronoun.
      {"^You/prpers<prn><subj><p2><mf><sp>/prpers<prn><obj><p2><mf><sp>$ ^like this/like this<adv>$^?/?<sent>$",
       "^You/prpers<prn><subj><p2><mf><sp>/prpers<prn><obj><p2><mf><sp>$ ^like/like<vblex><pres>$ "
       "^this/this<prn><dem><mf><sg>$^?/?<sent>$"},
      // Must not act at the end: an object "it" after "did" is no asked subject.
      {"^He/prpers<prn><subj><p3><m><sg>$ ^did/do<vblex><past>/do<vbdo><past>$ "
       "^it/prpers<prn><subj><p3><nt><sg>/prpers<prn><obj><p3><nt><sg>$ ^like this/like this<adv>$^./.<sent>$",
       nullptr},
  };
  for (const Case& c : cases) {
    LexicalStream english = ReadLexicalStream(c.analysed);
    EXPECT_EQ(LikeBeforeDemonstrative(english), c.split != nullptr ? 1 : 0) << c.analysed;
    EXPECT_EQ(WriteLexicalStream(english), c.split != nullptr ? c.split : c.analysed);
  }
}

TEST(LikedObjects, PlaireWithADirectObjectIsAimer) {
  struct Case {
    const char* units;
    bool likes;
    const char* mended;  // null: unchanged
  };
  const Case cases[] = {
      // cat-fra after "used to": a partitive becomes the definite article.
      {"^Nous<prn><tn><p1><mf><pl>$ ^avoir<vbhaver><pri><p1><pl>$ ^avoir<vblex><pp><m><sg># l'habitude de$ "
       "^plaire<vblex><inf>$ ^de<pr>$ ^le<det><def><m><pl>$ ^oiseau<n><m><pl>$^.<sent>$",
       true,
       "^Nous<prn><tn><p1><mf><pl>$ ^avoir<vbhaver><pri><p1><pl>$ ^avoir<vblex><pp><m><sg># l'habitude de$ "
       "^aimer<vblex><inf>$ ^le<det><def><m><pl>$ ^oiseau<n><m><pl>$^.<sent>$"},
      // es-fr: a bare noun takes the article; a direct object pronoun before.
      {"^Je<prn><tn><p1><mf><sg>$ ^plaire<vblex><pii><p1><sg>$ ^musique<n><f><sg>$^.<sent>$", true,
       "^Je<prn><tn><p1><mf><sg>$ ^aimer<vblex><pii><p1><sg>$ ^le<det><def><f><sg>$ ^musique<n><f><sg>$^.<sent>$"},
      {"^Ils<prn><tn><p3><m><pl>$ ^la<prn><pro><p3><f><sg>$ ^plaire<vblex><pii><p3><pl>$^.<sent>$", true,
       "^Ils<prn><tn><p3><m><pl>$ ^la<prn><pro><p3><f><sg>$ ^aimer<vblex><pii><p3><pl>$^.<sent>$"},
      // Must not act: the one who likes before "plaire", "plaire à", no "like"
      // in the English.
      {"^Ce<det><dem><m><sg>$ ^film<n><m><sg>$ ^me<prn><pro><p1><mf><sg>$ ^plaire<vblex><pri><p3><sg>$^.<sent>$",
       true, nullptr},
      {"^Me<prn><pro><p1><mf><sg>$ ^plaire<vblex><pri><p3><sg>$ ^le<det><def><m><sg>$ ^film<n><m><sg>$^.<sent>$",
       true, nullptr},
      {"^Il<prn><tn><p3><m><sg>$ ^plaire<vblex><pri><p3><sg>$ ^à<pr>$ ^le<det><def><f><pl>$ "
       "^femme<n><f><pl>$^.<sent>$",
       true, nullptr},
      {"^Je<prn><tn><p1><mf><sg>$ ^plaire<vblex><pii><p1><sg>$ ^musique<n><f><sg>$^.<sent>$", false, nullptr},
  };
  for (const Case& c : cases) {
    LexicalStream french = ReadLexicalStream(c.units);
    EXPECT_EQ(AimerForPlaireWithDirectObject(french, c.likes) > 0, c.mended != nullptr) << c.units;
    EXPECT_EQ(WriteLexicalStream(french), c.mended != nullptr ? c.mended : c.units) << c.units;
  }
}

}  // namespace
}  // namespace vokabino
