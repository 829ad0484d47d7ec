// The English progressive: its "-ing" word read as a verb in the analyser's
// readings, and "être en train de" made the verb's own tense in the French units.
// Analyser and transfer output as the installed pairs give them.
#include <gtest/gtest.h>

#include <string>

#include "server/apertium/lexical_units.h"
#include "server/french/progressive_units.h"

namespace vokabino {
namespace {

std::string Joined(const LexicalUnit& unit) {
  std::string out;
  for (const std::string& r : unit.readings) out += (out.empty() ? "" : "/") + r;
  return out;
}

struct EnglishCase {
  const char* analysed;  // the analyser's output
  std::size_t unit;      // the unit whose readings are checked
  const char* readings;  // its readings after the rule, "/"-joined
  bool found;
  bool past;
};

TEST(ProgressiveReadings, TheIngWordAfterBeIsAVerb) {
  const EnglishCase cases[] = {
      // The noun use of the verb goes.
      {"^The/the<det><def><sp>$ ^kids/kid<n><pl>/kid<vblex><pres><p3><sg>$ ^are/be<vbser><pres>$ "
       "^sleeping/sleep<vblex><pprs>/sleep<vblex><subs>/sleep<vblex><ger>$^./.<sent>$",
       3, "sleep<vblex><pprs>/sleep<vblex><ger>", true, false},
      // "She's" is "she is" here, not "she has"; "not" between; the adjective stays.
      {"^She's/prpers<prn><subj><p3><f><sg>+be<vbser><pres><p3><sg>/prpers<prn><subj><p3><f><sg>+have<vbhaver><pres><p3><sg>$ "
       "^not/not<adv>$ ^coming/coming<adj>/come<vblex><pprs>/come<vblex><subs>/come<vblex><ger>$ "
       "^home/home<adv>/home<n><sg>$^./.<sent>$",
       0, "prpers<prn><subj><p3><f><sg>+be<vbser><pres><p3><sg>", true, false},
      {"^She/Prpers<prn><subj><p3><f><sg>$ ^'s/'s<gen>/be<vbser><pri><p3><sg>$ ^not/not<adv>$ "
       "^coming/come<vblex><ger>/come<vblex><pprs>/come<vblex><subs>/coming<adj>/coming<n><sg>$ "
       "^home/home<adv>/home<n><sg>$^./.<sent>$",
       3, "come<vblex><ger>/come<vblex><pprs>/coming<adj>", true, false},
      // A pronoun before "are" is its subject.
      {"^Why/why<adv><itg>$ ^you/prpers<prn><subj><p2><mf><sp>/prpers<prn><obj><p2><mf><sp>$ "
       "^are/be<vbser><pres>$ ^laughing/laugh<vblex><pprs>/laugh<vblex><subs>/laugh<vblex><ger>$^?/?<sent>$",
       1, "prpers<prn><subj><p2><mf><sp>", true, false},
      // An inverted subject and an adverb that may be an adjective between.
      {"^Are/be<vbser><pres>$ ^they/prpers<prn><subj><p3><mf><pl>$ ^still/still<adv>/still<adj><sint>$ "
       "^dancing/dancing<n><sg>/dance<vblex><pprs>/dance<vblex><subs>/dance<vblex><ger>$^?/?<sent>$",
       3, "dance<vblex><pprs>/dance<vblex><ger>", true, false},
      // Past: "was", "had been"; "have been" is not.
      {"^They/prpers<prn><subj><p3><mf><pl>$ ^had/have<vbhaver><past>/have<vblex><past>$ ^been/be<vbser><pp>$ "
       "^waiting/waiting<adv>/wait<vblex><pprs>/wait<vblex><subs>/wait<vblex><ger>$^./.<sent>$",
       3, "waiting<adv>/wait<vblex><pprs>/wait<vblex><ger>", true, true},
      {"^We/prpers<prn><subj><p1><mf><pl>$ ^have/have<vbhaver><inf>/have<vbhaver><pres>$ ^been/be<vbser><pp>$ "
       "^waiting/wait<vblex><pprs>/wait<vblex><subs>/wait<vblex><ger>$^./.<sent>$",
       3, "wait<vblex><pprs>/wait<vblex><ger>", true, false},
      {"^He/prpers<prn><subj><p3><m><sg>$ ^was/be<vbser><past><p3><sg>$ ^digging/dig<vblex><ger>/dig<vblex><subs>$",
       2, "dig<vblex><ger>", true, true},
      // A verb of feeling with nothing to act on is the adjective; with an object, the verb.
      {"^The/the<det><def><sp>$ ^film/film<n><sg>$ ^was/be<vbser><past><p3><sg>$ "
       "^boring/boring<adj>/boring<n><sg>/bore<vblex><pprs>/bore<vblex><subs>/bore<vblex><ger>$^./.<sent>$",
       3, "boring<adj>", false, false},
      {"^You/prpers<prn><subj><p2><mf><sp>/prpers<prn><obj><p2><mf><sp>$ ^are/be<vbser><pres>$ "
       "^boring/boring<adj>/boring<n><sg>/bore<vblex><pprs>/bore<vblex><subs>/bore<vblex><ger>$ "
       "^me/prpers<prn><obj><p1><mf><sg>$^./.<sent>$",
       2, "boring<adj>/bore<vblex><pprs>/bore<vblex><ger>", true, false},
      // Left alone: no "be" before the "-ing" word, a participle after "be".
      {"^Swimming/swimming<n><sg>/swim<vblex><pprs>/swim<vblex><subs>/swim<vblex><ger>$ "
       "^is/be<vbser><pres><p3><sg>$ ^fun/fun<adj>/fun<n><sg>$^./.<sent>$",
       0, "swimming<n><sg>/swim<vblex><pprs>/swim<vblex><subs>/swim<vblex><ger>", false, false},
      {"^He's/prpers<prn><subj><p3><m><sg>+be<vbser><pres><p3><sg>/prpers<prn><subj><p3><m><sg>+have<vbhaver><pres><p3><sg>$ "
       "^gone/go<vblex><pp>$^./.<sent>$",
       0, "prpers<prn><subj><p3><m><sg>+be<vbser><pres><p3><sg>/prpers<prn><subj><p3><m><sg>+have<vbhaver><pres><p3><sg>",
       false, false},
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^like/like<vblex><pres>$ "
       "^reading/reading<n><sg>/read<vblex><ger>/read<vblex><subs>$^./.<sent>$",
       2, "reading<n><sg>/read<vblex><ger>/read<vblex><subs>", false, false},
  };
  for (const EnglishCase& c : cases) {
    LexicalStream english = ReadLexicalStream(c.analysed);
    const EnglishProgressive found = KeepProgressiveVerbReadings(english);
    EXPECT_EQ(found.found, c.found) << c.analysed;
    EXPECT_EQ(found.past, c.past) << c.analysed;
    ASSERT_LT(c.unit, english.units.size()) << c.analysed;
    EXPECT_EQ(Joined(english.units[c.unit]), c.readings) << c.analysed;
  }
}

struct FrenchCase {
  bool found;  // the English had a progressive
  bool past;   // ... in the past
  const char* units;  // before generation
  const char* mended;
};

TEST(ProgressiveUnits, EtreEnTrainDeBecomesTheVerbsOwnTense) {
  const FrenchCase cases[] = {
      // Both pivots' shapes of "en train de", and "en" with a gerund.
      {true, false,
       "^Le<det><def><mf><pl>$ ^enfant<n><mf><pl>$ ^être<vbser><pri><p3><pl>$ ^en train de<pr>$ "
       "^dormir<vblex><inf>$^.<sent>$",
       "^Le<det><def><mf><pl>$ ^enfant<n><mf><pl>$ ^dormir<vblex><pri><p3><pl>$^.<sent>$"},
      {true, false,
       "^tu<prn><tn><p2><mf><sg>$ ^ne<adv>$ ^être<vbser><pri><p2><sg>$ ^pas<adv>$ ^en<pr>$ ^train<n><m><sg>$ "
       "^de<pr>$ ^me<prn><pro><p1><mf><sg>$ ^écouter<vblex><inf>$^.<sent>$",
       "^tu<prn><tn><p2><mf><sg>$ ^ne<adv>$ ^me<prn><pro><p1><mf><sg>$ ^écouter<vblex><pri><p2><sg>$ "
       "^pas<adv>$^.<sent>$"},
      {true, true, "^il<prn><tn><p3><m><sg>$ ^être<vblex><pii><p3><sg>$ ^en<pr>$ ^revenir<vblex><ger>$^.<sent>$",
       "^il<prn><tn><p3><m><sg>$ ^revenir<vblex><pii><p3><sg>$^.<sent>$"},
      // A past simple of "être" gives the imparfait; a future stays a future.
      {true, true, "^Il<prn><tn><p3><m><pl>$ ^être<vblex><ifi><p3><pl>$ ^en train de<pr>$ ^danser<vblex><inf>$",
       "^Il<prn><tn><p3><m><pl>$ ^danser<vblex><pii><p3><pl>$"},
      {true, false, "^Je<prn><tn><p1><mf><sg>$ ^être<vblex><fti><p1><sg>$  ^travailler<vblex><inf>$^.<sent>$",
       "^Je<prn><tn><p1><mf><sg>$ ^travailler<vblex><fti><p1><sg>$^.<sent>$"},
      // After a modal, the infinitive.
      {true, false, "^Tu<prn><tn><p2><mf><sg>$ ^devoir<vbmod><pri><p2><sg>$ ^être<vbser><inf>$ ^rigoler<vblex><inf>$",
       "^Tu<prn><tn><p2><mf><sg>$ ^devoir<vbmod><pri><p2><sg>$ ^rigoler<vblex><inf>$"},
      // "avoir été en train de": the tense of "avoir", or the imparfait for an English past.
      {true, false,
       "^Nous<prn><tn><p1><mf><pl>$ ^avoir<vbhaver><pri><p1><pl>$ ^être<vbser><pp><m><sp>$ ^en<pr>$ "
       "^chercher<vblex><ger>$",
       "^Nous<prn><tn><p1><mf><pl>$ ^chercher<vblex><pri><p1><pl>$"},
      {true, true,
       "^Nous<prn><tn><p1><mf><pl>$ ^avoir<vbhaver><pri><p1><pl>$ ^être<vbser><pp><m><sp>$ ^en<pr>$ "
       "^chercher<vblex><ger>$",
       "^Nous<prn><tn><p1><mf><pl>$ ^chercher<vblex><pii><p1><pl>$"},
      {true, true, "^Avoir<vbhaver><pii><p3><sg>$ ^être<vblex><pp><mf><sp>$ ^en train de<pr>$ ^courir<vblex><inf>$",
       "^Courir<vblex><pii><p3><sg>$"},
      // The adverb the pivot put before "être" follows the verb; a reflexive stays before it.
      {true, false,
       "^il<prn><tn><p3><m><sg>$ ^toujours<adv>$ ^être<vblex><pri><p3><sg>$ ^en<pr>$ ^râler<vblex><ger>$^.<sent>$",
       "^il<prn><tn><p3><m><sg>$ ^râler<vblex><pri><p3><sg>$ ^toujours<adv>$^.<sent>$"},
      {true, false,
       "^Elles<prn><tn><p3><f><pl>$ ^être<vbser><pri><p3><pl>$ ^en train de<pr>$ ^se<prn><pro><ref><p3><mf><sp>$ "
       "^plaindre<vblex><inf>$",
       "^Elles<prn><tn><p3><f><pl>$ ^se<prn><pro><ref><p3><mf><sp>$ ^plaindre<vblex><pri><p3><pl>$"},
      // The capital of a dropped first word, and the fixed part of a multi-word.
      {true, false, "^Être<vbser><pri><p3><sg>$ ^en train de<pr>$ ^neiger<vblex><inf>$^.<sent>$",
       "^Neiger<vblex><pri><p3><sg>$^.<sent>$"},
      {true, false, "^tu<prn><tn><p2><mf><sg>$ ^être<vbser><pri><p2><sg>$ ^en train de<pr>$ ^faire<vblex><inf># attention$",
       "^tu<prn><tn><p2><mf><sg>$ ^faire<vblex><pri><p2><sg># attention$"},
      // A bare plural object takes "des", or "de" after a negation.
      {true, false,
       "^Il<prn><tn><p3><m><pl>$ ^être<vbser><pri><p3><pl>$ ^en train de<pr>$ ^vendre<vblex><inf>$ "
       "^voiture<n><f><pl>$^.<sent>$",
       "^Il<prn><tn><p3><m><pl>$ ^vendre<vblex><pri><p3><pl>$ ^de<pr>$ ^le<det><def><mf><pl>$ "
       "^voiture<n><f><pl>$^.<sent>$"},
      {true, false,
       "^je<prn><tn><p1><mf><sg>$ ^ne<adv>$ ^être<vbser><pri><p1><sg>$ ^pas<adv>$ ^en train de<pr>$ "
       "^porter<vblex><inf>$ ^gant<n><m><pl>$",
       "^je<prn><tn><p1><mf><sg>$ ^ne<adv>$ ^porter<vblex><pri><p1><sg>$ ^pas<adv>$ ^de<pr>$ ^gant<n><m><pl>$"},
      {true, false,
       "^Il<prn><tn><p3><m><pl>$ ^être<vbser><pri><p3><pl>$ ^en train de<pr>$ ^vendre<vblex><inf>$ "
       "^le<det><def><f><pl>$ ^voiture<n><f><pl>$",
       "^Il<prn><tn><p3><m><pl>$ ^vendre<vblex><pri><p3><pl>$ ^le<det><def><f><pl>$ ^voiture<n><f><pl>$"},
      // Left alone: no progressive in the English; the passive; "être" with no
      // verb after, or another preposition; "été" with no "avoir"; formatting inside.
      {false, false, "^Il<prn><tn><p3><m><sg>$ ^être<vbser><pri><p3><sg>$ ^en train de<pr>$ ^lire<vblex><inf>$",
       "^Il<prn><tn><p3><m><sg>$ ^être<vbser><pri><p3><sg>$ ^en train de<pr>$ ^lire<vblex><inf>$"},
      {true, false, "^Le<det><def><f><sg>$ ^voiture<n><f><sg>$ ^être<vbser><pri><p3><sg>$ ^en train de<pr>$ "
       "^être<vbser><inf>$ ^réparer<vblex><pp><f><sg>$",
       "^Le<det><def><f><sg>$ ^voiture<n><f><sg>$ ^être<vbser><pri><p3><sg>$ ^en train de<pr>$ "
       "^être<vbser><inf>$ ^réparer<vblex><pp><f><sg>$"},
      {true, false, "^Il<prn><tn><p3><m><sg>$ ^être<vbser><pri><p3><sg>$ ^en<pr>$ ^ville<n><f><sg>$",
       "^Il<prn><tn><p3><m><sg>$ ^être<vbser><pri><p3><sg>$ ^en<pr>$ ^ville<n><f><sg>$"},
      {true, false, "^Le<det><def><m><sg>$ ^but<n><m><sg>$ ^être<vbser><pri><p3><sg>$ ^pour<pr>$ ^gagner<vblex><inf>$",
       "^Le<det><def><m><sg>$ ^but<n><m><sg>$ ^être<vbser><pri><p3><sg>$ ^pour<pr>$ ^gagner<vblex><inf>$"},
      {true, false, "^Il<prn><tn><p3><m><sg>$ ^être<vbser><pp><m><sg>$ ^en<pr>$ ^courir<vblex><ger>$",
       "^Il<prn><tn><p3><m><sg>$ ^être<vbser><pp><m><sg>$ ^en<pr>$ ^courir<vblex><ger>$"},
      {true, false, "^Il<prn><tn><p3><m><sg>$ ^être<vbser><pri><p3><sg>$[<i>] ^en train de<pr>$ ^lire<vblex><inf>$",
       "^Il<prn><tn><p3><m><sg>$ ^être<vbser><pri><p3><sg>$[<i>] ^en train de<pr>$ ^lire<vblex><inf>$"},
  };
  for (const FrenchCase& c : cases) {
    LexicalStream french = ReadLexicalStream(c.units);
    EnglishProgressive english;
    english.found = c.found;
    english.past = c.past;
    SimpleTenseForProgressive(french, english);
    EXPECT_EQ(WriteLexicalStream(french), c.mended) << c.units;
  }
}

}  // namespace
}  // namespace vokabino
