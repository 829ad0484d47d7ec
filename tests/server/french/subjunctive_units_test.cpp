// The subjunctive after "que" where French asks for it, on the French units as
// the installed pairs' transfer gives them.
#include <gtest/gtest.h>

#include "server/apertium/lexical_units.h"
#include "server/french/subjunctive_units.h"

namespace vokabino {
namespace {

// Each case pairs the French units as read with the text expected after SubjunctiveAfterQue. A
// case that must be left alone repeats its input as the expected text.
struct MoodCase {
  // Units as the pairs' transfer gives them: multi-word lemmas such as "jusqu'à ce que" stay one
  // unit, and a capital may open the line, as in "À moins que".
  const char* units;
  // Differs from units only in one verb's tense tag, <pri> becoming <prs>, with lemma, person and
  // number kept.
  const char* mended;
};

// The cases show the rule. A trigger can be a verb of wanting in any tense, "douter", "penser"
// with "ne ... pas", "aimer" in <cni>, an adjective such as "content" before "que", or a
// conjunction unit such as "à moins que". After it, the first finite verb of the clause goes from
// <pri> to <prs>; when that verb is an auxiliary, the auxiliary is the one changed. The "que" may
// come tagged <cnjsub> or <rel>.
TEST(SubjunctiveUnits, ClausesThatAskForItTakeIt) {
  // In the first case, "vouloir<pri>" then "que<cnjsub>" opens the clause, "tu" is passed over,
  // and "laisser<vblex><pri><p2><sg>" becomes "laisser<vblex><prs><p2><sg>". In the "Avant que"
  // case the comma ends the clause, so "partir" changes while "manger" keeps <pri>. A verb already
  // in <fti> is not touched.
  const MoodCase cases[] = {
      // After a verb of wanting, in any tense; the auxiliary is the verb.
      {"^Je<prn><tn><p1><mf><sg>$ ^vouloir<vbmod><pri><p1><sg>$ ^que<cnjsub>$ "
       "^tu<prn><tn><p2><mf><sg>$ ^laisser<vblex><pri><p2><sg>$^.<sent>$",
       "^Je<prn><tn><p1><mf><sg>$ ^vouloir<vbmod><pri><p1><sg>$ ^que<cnjsub>$ "
       "^tu<prn><tn><p2><mf><sg>$ ^laisser<vblex><prs><p2><sg>$^.<sent>$"},
      {"^Il<prn><tn><p3><m><sg>$ ^vouloir<vbmod><pii><p3><sg>$ ^que<rel><mf><sp>$ "
       "^je<prn><tn><p1><mf><sg>$ ^avoir<vbhaver><pri><p1><sg>$ ^finir<vblex><pp><m><sg>$",
       "^Il<prn><tn><p3><m><sg>$ ^vouloir<vbmod><pii><p3><sg>$ ^que<rel><mf><sp>$ "
       "^je<prn><tn><p1><mf><sg>$ ^avoir<vbhaver><prs><p1><sg>$ ^finir<vblex><pp><m><sg>$"},
      {"^Je<prn><tn><p1><mf><sg>$ ^douter<vblex><pri><p1><sg>$ ^que<cnjsub>$ "
       "^il<prn><tn><p3><m><sg>$ ^être<vbser><pri><p3><sg>$ ^un<det><ind><m><sg>$ "
       "^avocat<n><m><sg>$",
       "^Je<prn><tn><p1><mf><sg>$ ^douter<vblex><pri><p1><sg>$ ^que<cnjsub>$ "
       "^il<prn><tn><p3><m><sg>$ ^être<vbser><prs><p3><sg>$ ^un<det><ind><m><sg>$ "
       "^avocat<n><m><sg>$"},
      // "penser" denied; "aimer" in the conditional.
      {"^Je<prn><tn><p1><mf><sg>$ ^ne<adv>$ ^penser<vblex><pri><p1><sg>$ ^pas<adv>$ "
       "^que<cnjsub>$ ^je<prn><tn><p1><mf><sg>$ ^pouvoir<vbmod><pri><p1><sg>$ "
       "^faire<vblex><inf>$",
       "^Je<prn><tn><p1><mf><sg>$ ^ne<adv>$ ^penser<vblex><pri><p1><sg>$ ^pas<adv>$ "
       "^que<cnjsub>$ ^je<prn><tn><p1><mf><sg>$ ^pouvoir<vbmod><prs><p1><sg>$ "
       "^faire<vblex><inf>$"},
      {"^Je<prn><tn><p1><mf><sg>$ ^aimer<vblex><cni><p1><sg>$ ^que<cnjsub>$ "
       "^tu<prn><tn><p2><mf><sg>$ ^venir<vblex><pri><p2><sg>$",
       "^Je<prn><tn><p1><mf><sg>$ ^aimer<vblex><cni><p1><sg>$ ^que<cnjsub>$ "
       "^tu<prn><tn><p2><mf><sg>$ ^venir<vblex><prs><p2><sg>$"},
      // The conjunctions, as multi-word units.
      {"^Nous<prn><tn><p1><mf><pl>$ ^aller<vblex><fti><p1><pl>$ ^à moins que<cnjadv>$ "
       "^il<prn><tn><p3><m><sg>$ ^pleuvoir<vblex><pri><p3><sg>$^.<sent>$",
       "^Nous<prn><tn><p1><mf><pl>$ ^aller<vblex><fti><p1><pl>$ ^à moins que<cnjadv>$ "
       "^il<prn><tn><p3><m><sg>$ ^pleuvoir<vblex><prs><p3><sg>$^.<sent>$"},
      // Opening the line, with its accented capital.
      {"^À moins que<cnjadv>$ ^tu<prn><tn><p2><mf><sg>$ ^venir<vblex><pri><p2><sg>$^,<cm>$ "
       "^je<prn><tn><p1><mf><sg>$ ^rester<vblex><fti><p1><sg>$",
       "^À moins que<cnjadv>$ ^tu<prn><tn><p2><mf><sg>$ ^venir<vblex><prs><p2><sg>$^,<cm>$ "
       "^je<prn><tn><p1><mf><sg>$ ^rester<vblex><fti><p1><sg>$"},
      {"^Attendre<vblex><imp><p2><sg>$ ^jusqu'à ce que<cnjadv>$ ^il<prn><tn><p3><m><sg>$ "
       "^revenir<vblex><pri><p3><sg>$",
       "^Attendre<vblex><imp><p2><sg>$ ^jusqu'à ce que<cnjadv>$ ^il<prn><tn><p3><m><sg>$ "
       "^revenir<vblex><prs><p3><sg>$"},
      // After an adjective of feeling; after "de sorte que", said of a purpose.
      {"^Je<prn><tn><p1><mf><sg>$ ^être<vbser><pri><p1><sg>$ ^très<preadv>$ "
       "^content<adj><m><sg>$ ^que<cnjsub>$ ^tu<prn><tn><p2><mf><sg>$ "
       "^être<vbser><pri><p2><sg>$ ^ici<adv>$",
       "^Je<prn><tn><p1><mf><sg>$ ^être<vbser><pri><p1><sg>$ ^très<preadv>$ "
       "^content<adj><m><sg>$ ^que<cnjsub>$ ^tu<prn><tn><p2><mf><sg>$ "
       "^être<vbser><prs><p2><sg>$ ^ici<adv>$"},
      {"^Il<prn><tn><p3><m><sg>$ ^parler<vblex><pri><p3><sg>$ ^de sorte que<cnjadv>$ "
       "^nous<prn><tn><p1><mf><pl>$ ^comprendre<vblex><pri><p1><pl>$",
       "^Il<prn><tn><p3><m><sg>$ ^parler<vblex><pri><p3><sg>$ ^de sorte que<cnjadv>$ "
       "^nous<prn><tn><p1><mf><pl>$ ^comprendre<vblex><prs><p1><pl>$"},
      // Left alone: "que" after a verb of knowing or thinking, an adjective of
      // certainty, "penser" not
      // denied, "aimer" in the present, a conjunction of the indicative, a
      // clause in the future, a second clause after a comma.
      {"^Je<prn><tn><p1><mf><sg>$ ^savoir<vblex><pri><p1><sg>$ ^que<cnjsub>$ "
       "^tu<prn><tn><p2><mf><sg>$ ^habiter<vblex><pri><p2><sg>$ ^ici<adv>$",
       "^Je<prn><tn><p1><mf><sg>$ ^savoir<vblex><pri><p1><sg>$ ^que<cnjsub>$ "
       "^tu<prn><tn><p2><mf><sg>$ ^habiter<vblex><pri><p2><sg>$ ^ici<adv>$"},
      {"^Je<prn><tn><p1><mf><sg>$ ^penser<vblex><pri><p1><sg>$ ^que<cnjsub>$ "
       "^il<prn><tn><p3><m><sg>$ ^être<vbser><pri><p3><sg>$ ^là<adv>$",
       "^Je<prn><tn><p1><mf><sg>$ ^penser<vblex><pri><p1><sg>$ ^que<cnjsub>$ "
       "^il<prn><tn><p3><m><sg>$ ^être<vbser><pri><p3><sg>$ ^là<adv>$"},
      {"^Il<prn><tn><p3><m><sg>$ ^aimer<vblex><pri><p3><sg>$ ^ce<prn><tn><nt>$ "
       "^que<rel><mf><sp>$ ^tu<prn><tn><p2><mf><sg>$ ^faire<vblex><pri><p2><sg>$",
       "^Il<prn><tn><p3><m><sg>$ ^aimer<vblex><pri><p3><sg>$ ^ce<prn><tn><nt>$ "
       "^que<rel><mf><sp>$ ^tu<prn><tn><p2><mf><sg>$ ^faire<vblex><pri><p2><sg>$"},
      {"^Il<prn><tn><p3><m><sg>$ ^être<vbser><pri><p3><sg>$ ^sûr<adj><m><sg>$ ^que<cnjsub>$ "
       "^tu<prn><tn><p2><mf><sg>$ ^mentir<vblex><pri><p2><sg>$",
       "^Il<prn><tn><p3><m><sg>$ ^être<vbser><pri><p3><sg>$ ^sûr<adj><m><sg>$ ^que<cnjsub>$ "
       "^tu<prn><tn><p2><mf><sg>$ ^mentir<vblex><pri><p2><sg>$"},
      {"^Il<prn><tn><p3><m><sg>$ ^partir<vblex><pri><p3><sg>$ ^parce que<cnjadv>$ "
       "^il<prn><tn><p3><m><sg>$ ^être<vbser><pri><p3><sg>$ ^fatigué<adj><m><sg>$",
       "^Il<prn><tn><p3><m><sg>$ ^partir<vblex><pri><p3><sg>$ ^parce que<cnjadv>$ "
       "^il<prn><tn><p3><m><sg>$ ^être<vbser><pri><p3><sg>$ ^fatigué<adj><m><sg>$"},
      {"^Je<prn><tn><p1><mf><sg>$ ^vouloir<vbmod><pri><p1><sg>$ ^que<cnjsub>$ "
       "^tu<prn><tn><p2><mf><sg>$ ^venir<vblex><fti><p2><sg>$",
       "^Je<prn><tn><p1><mf><sg>$ ^vouloir<vbmod><pri><p1><sg>$ ^que<cnjsub>$ "
       "^tu<prn><tn><p2><mf><sg>$ ^venir<vblex><fti><p2><sg>$"},
      {"^Avant que<cnjadv>$ ^il<prn><tn><p3><m><sg>$ ^partir<vblex><pri><p3><sg>$^,<cm>$ "
       "^il<prn><tn><p3><m><sg>$ ^manger<vblex><pri><p3><sg>$",
       "^Avant que<cnjadv>$ ^il<prn><tn><p3><m><sg>$ ^partir<vblex><prs><p3><sg>$^,<cm>$ "
       "^il<prn><tn><p3><m><sg>$ ^manger<vblex><pri><p3><sg>$"},
  };
  for (const MoodCase& c : cases) {
    // A fresh stream is read for each case, since SubjunctiveAfterQue changes the stream it is
    // given and a shared one would carry one case's changes into the next.
    LexicalStream french = ReadLexicalStream(c.units);
    // The call is judged only by what it leaves in the stream.
    SubjunctiveAfterQue(french);
    // The full written line is compared, so a change to any other unit, to its tags or to the
    // spacing between units fails the case, not just a wrong tense on the verb.
    EXPECT_EQ(WriteLexicalStream(french), c.mended) << c.units;
  }
}

}  // namespace
}  // namespace vokabino
