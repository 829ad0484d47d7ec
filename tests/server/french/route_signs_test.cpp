// The signs a route's own units give the chooser: whether the English has a verb
// in a tense (the analyser's readings, still ambiguous), and what the French
// units before generation hold. Streams as the installed pairs give them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "server/apertium/lexical_units.h"
#include "server/french/english_readings.h"
#include "server/french/route_signs.h"

namespace vokabino {
namespace {

TEST(RouteSigns, EnglishFiniteVerbFromAmbiguousReadings) {
  struct Case {
    const char* analysed;
    bool command;
    bool finite;
  };
  const Case cases[] = {
      // A subject pronoun, adverbs allowed, then a word that can be in a tense.
      {"^She/prpers<prn><subj><p3><f><sg>$ ^sings/sing<vblex><pres><p3><sg>$^./.<sent>$", false, true},
      {"^He/He<np><cog><sg>/prpers<prn><subj><p3><m><sg>$ ^never/never<adv>$ "
       "^calls/call<n><pl>/call<vblex><pres><p3><sg>$^./.<sent>$",
       false, true},
      // A word that can only be in a tense; an auxiliary before its subject.
      {"^Was/be<vbser><past><p3><sg>$ ^it/prpers<prn><subj><p3><nt><sg>/prpers<prn><obj><p3><nt><sg>$ "
       "^cold/cold<adj>/cold<n><sg>$^?/?<sent>$",
       false, true},
      {"^Will/will<n><sg>/will<vbmod><pres>/Will<np><ant><m><sg>$ "
       "^you/prpers<prn><subj><p2><mf><sp>/prpers<prn><obj><p2><mf><sp>$ "
       "^dance/dance<n><sg>/dance<vblex><inf>/dance<vblex><pres>/dance<vblex><imp>$^?/?<sent>$",
       false, true},
      // A noun, or a word after a determiner, then a third person's verb.
      {"^The/the<det><def><sp>$ ^cook/cook<n><sg>/cook<vblex><inf>/cook<vblex><pres>$ "
       "^burns/burn<n><pl>/burn<vblex><pres><p3><sg>$ ^the/the<det><def><sp>$ ^toast/toast<n><sg>$",
       false, true},
      // A command, whatever its verb's readings.
      {"^close/close<adj>/close<vblex><inf>$ ^the/the<det><def><sp>$ ^gate/gate<n><sg>$", true, true},
      // No verb in a tense: greetings, thanks, a noun phrase, an unknown word.
      {"^Good night/good night<ij>$^,/,<cm>$ ^everyone/everyone<prn><ind><mf><sg>$^./.<sent>$", false,
       false},
      {"^Thanks/thanks<ij>/thank<vblex><pres><p3><sg>$ ^for/for<cnjadv>/for<pr>$ "
       "^the/the<det><def><sp>$ ^coffee/coffee<n><sg>$^./.<sent>$",
       false, false},
      {"^Those/that<det><dem><pl>/that<prn><dem><mf><pl>$ ^mice/mouse<n><pl>$ ^squeak/*squeak$", false,
       false},
      {"^Her/prpers<prn><obj><p3><f><sg>/her<det><pos><sp>$ ^old/old<adj>$ "
       "^coat/coat<n><sg>/coat<vblex><inf>/coat<vblex><pres>$^./.<sent>$",
       false, false},
  };
  for (const Case& c : cases) {
    EnglishFacts facts;
    facts.command = c.command;
    EXPECT_EQ(EnglishHasFiniteVerb(ReadLexicalStream(c.analysed), facts), c.finite) << c.analysed;
  }
}

TEST(RouteSigns, FrenchUnitsBeforeGeneration) {
  struct Case {
    const char* english;  // the English analyser's units
    const char* french;   // the French units
    int finiteVerbs;
    int infinitivesAfterSubject;
    int stranded;
    int inventedNames;
    int englishSubjects;
    int frenchSubjects;
  };
  const Case cases[] = {
      // "I sing with her.": the Spanish route's "su" left a determiner alone;
      // "elle" after "avec" is no subject.
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^sang/sing<vblex><past>$ ^with/with<pr>$ "
       "^her/prpers<prn><obj><p3><f><sg>/her<det><pos><sp>$^./.<sent>$",
       "^Je<prn><tn><p1><mf><sg>$ ^avoir<vbhaver><pri><p1><sg>$ ^chanter<vblex><pp><m><sg>$ "
       "^avec<pr>$ ^son<det><pos><m><sg>$^.<sent>$",
       1, 0, 1, 0, 1, 1},
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^sang/sing<vblex><past>$ ^with/with<pr>$ "
       "^her/prpers<prn><obj><p3><f><sg>/her<det><pos><sp>$^./.<sent>$",
       "^Je<prn><tn><p1><mf><sg>$ ^avoir<vbhaver><pri><p1><sg>$ ^chanter<vblex><pp><m><sg>$ "
       "^avec<pr>$ ^il<prn><tn><p3><f><sg>$^.<sent>$",
       1, 0, 0, 0, 1, 1},
      // A subject then an infinitive; a modal's infinitive is no such thing.
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^forget/forget<vblex><pres>/forget<vblex><inf>$^./.<sent>$",
       "^Je<prn><tn><p1><mf><sg>$ ^ne<adv>$ ^le<prn><pro><p3><m><sg>$ ^oublier<vblex><inf>$^.<sent>$",
       0, 1, 0, 0, 1, 0},
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^want/want<vblex><pres>$ ^to/to<pr>$ ^leave/leave<vblex><inf>$",
       "^Je<prn><tn><p1><mf><sg>$ ^vouloir<vbmod><pri><p1><sg>$ ^partir<vblex><inf>$^.<sent>$", 1, 0,
       0, 0, 1, 1},
      // A pivot's adverb read as a name ("Mai"); names the English has stay.
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^never/never<adv>$ ^lie/lie<vblex><pres>/lie<n><sg>$",
       "^Mai<np><cog><mf><sp>$ ^mentir<vblex><pri><p1><sg>$^.<sent>$", 1, 0, 0, 1, 1, 0},
      {"^Anna/Anna<np><ant><f><sg>$ ^lives/live<vblex><pres><p3><sg>$ ^in/in<pr>$ "
       "^Norway/Norway<np><top><sg>$",
       "^Anna<np><ant><f><sg>$ ^vivre<vblex><pri><p3><sg>$ ^en<pr>$ ^Norvège<np><top><f><sg>$", 1, 0,
       0, 0, 0, 0},
      // A subject dropped in the second clause; an indefinite may stand alone.
      {"^If/if<cnjadv>$ ^you/prpers<prn><subj><p2><mf><sp>$ ^want/want<vblex><pres>$^,/,<cm>$ "
       "^you/prpers<prn><subj><p2><mf><sp>$ ^can/can<vbmod><pres>$ ^go/go<vblex><inf>$",
       "^Si<cnjadv>$ ^tu<prn><tn><p2><mf><sg>$ ^vouloir<vbmod><pri><p2><sg>$^,<cm>$ "
       "^pouvoir<vbmod><pri><p2><sg>$ ^partir<vblex><inf>$^.<sent>$",
       2, 0, 0, 0, 2, 1},
      {"^Take/take<vblex><imp>$ ^another/another<det><ind><sg>$^./.<sent>$",
       "^prendre<vblex><imp><p2><sg>$ ^un autre<det><ind><m><sg>$^.<sent>$", 1, 0, 0, 0, 0, 0},
      // "it" is left out of the subjects: French often has "ce".
      {"^It/prpers<prn><subj><p3><nt><sg>$ ^is/be<vbser><pres><p3><sg>$ ^late/late<adj>$",
       "^ce<prn><tn><nt>$ ^être<vbser><pri><p3><sg>$ ^tard<adv>$", 1, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const UnitSigns signs =
        ReadUnitSigns(ReadLexicalStream(c.english), EnglishFacts{}, ReadLexicalStream(c.french));
    EXPECT_TRUE(signs.read);
    EXPECT_EQ(signs.finiteVerbs, c.finiteVerbs) << c.french;
    EXPECT_EQ(signs.infinitivesAfterSubject, c.infinitivesAfterSubject) << c.french;
    EXPECT_EQ(signs.strandedDeterminers, c.stranded) << c.french;
    EXPECT_EQ(signs.inventedNames, c.inventedNames) << c.french;
    EXPECT_EQ(signs.englishSubjects, c.englishSubjects) << c.english;
    EXPECT_EQ(signs.frenchSubjects, c.frenchSubjects) << c.french;
  }
}

TEST(RouteSigns, BareNounsAfterLexicalVerbs) {
  struct Case {
    const char* french;
    int bare;
  };
  const Case cases[] = {
      {"^nous<prn><tn><p1><mf><pl>$ ^avoir<vbhaver><pri><p1><pl>$ ^boire<vblex><pp><m><sg>$ "
       "^vin<n><m><sg>$^.<sent>$",
       1},
      {"^il<prn><tn><p3><m><sg>$ ^regarder<vblex><pri><p3><sg>$ ^t\xC3\xA9l\xC3\xA9vision<n><f><sg>$",
       1},
      // A determiner between; set phrases of light verbs; a copula before a trade.
      {"^nous<prn><tn><p1><mf><pl>$ ^boire<vblex><pri><p1><pl>$ ^du<det><def><m><sg>$ ^vin<n><m><sg>$", 0},
      {"^je<prn><tn><p1><mf><sg>$ ^avoir<vblex><pri><p1><sg>$ ^faim<n><f><sg>$", 0},
      {"^faire<vblex><imp><p2><sg>$ ^attention<n><f><sg>$", 0},
      {"^elle<prn><tn><p3><f><sg>$ ^\xC3\xAAtre<vbser><pri><p3><sg>$ ^m\xC3\xA9" "decin<n><m><sg>$", 0},
      {"^il<prn><tn><p3><m><sg>$ ^devenir<vblex><pri><p3><sg>$ ^avocat<n><m><sg>$", 0},
      // A noun after a noun is no object.
      {"^le<det><def><m><sg>$ ^jus<n><m><sg>$ ^orange<n><f><sg>$", 0},
  };
  for (const Case& c : cases) {
    const UnitSigns signs = ReadUnitSigns(LexicalStream{}, EnglishFacts{}, ReadLexicalStream(c.french));
    EXPECT_EQ(signs.bareNouns, c.bare) << c.french;
  }
}

TEST(RouteSigns, VerbsOfMeaningOnBothSides) {
  struct Case {
    const char* english;
    const char* french;
    int englishVerbs;
    int frenchVerbs;
  };
  const Case cases[] = {
      // "to eat" given as a noun by one route, as a verb by the other.
      {"^She/prpers<prn><subj><p3><f><sg>$ ^is/be<vbser><pres><p3><sg>$ ^too/too<adv>/too<preadv>$ "
       "^sleepy/*sleepy$ ^to/to<pr>$ ^eat/eat<vblex><inf>/eat<vblex><pres>/eat<vblex><imp>$^./.<sent>$",
       "^Il<prn><tn><p3><m><sg>$ ^\xC3\xAAtre<vblex><pri><p3><sg>$ ^trop de<adj><mf><sp>$ ^*sleepy$ "
       "^par<pr>$ ^repas<n><m><sp>$^.<sent>$",
       1, 0},
      {"^She/prpers<prn><subj><p3><f><sg>$ ^is/be<vbser><pres><p3><sg>$ ^too/too<adv>/too<preadv>$ "
       "^sleepy/*sleepy$ ^to/to<pr>$ ^eat/eat<vblex><inf>/eat<vblex><pres>/eat<vblex><imp>$^./.<sent>$",
       "^Il<prn><tn><p3><m><sg>$ ^\xC3\xAAtre<vbser><pri><p3><sg>$ ^trop<adv>$ ^*sleepy$ ^pour<pr>$ "
       "^manger<vblex><inf>$^.<sent>$",
       1, 1},
      // Verbs joined with "to" are modals, as are "have" and "be": not counted;
      // nor "avoir" and "être" in the French; French modals are.
      {"^He/He<np><cog><sg>/prpers<prn><subj><p3><m><sg>$ ^used to/use<vblex><past># to/use<vblex><pp># to$ "
       "^sing/sing<vblex><inf>/sing<vblex><pres>/sing<vblex><imp>$^./.<sent>$",
       "^Il<prn><tn><p3><m><sg>$ ^avoir<vbhaver><pri><p3><sg>$ ^avoir<vblex><pp><m><sg># l'habitude de$ "
       "^chanter<vblex><inf>$^.<sent>$",
       1, 1},
      {"^We/prpers<prn><subj><p1><mf><pl>$ ^have/have<vbhaver><inf>/have<vbhaver><pres>/have<vblex><inf>$ "
       "^finished/finish<vblex><pp>/finish<vblex><past>$^./.<sent>$",
       "^Nous<prn><tn><p1><mf><pl>$ ^avoir<vbhaver><pri><p1><pl>$ ^finir<vblex><pp><m><sg>$^.<sent>$", 1,
       1},
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^want to/want<vbmod><inf># to/want<vbmod><pres># to$ "
       "^sing/sing<vblex><inf>/sing<vblex><pres>/sing<vblex><imp>$^./.<sent>$",
       "^Je<prn><tn><p1><mf><sg>$ ^vouloir<vbmod><pri><p1><sg>$ ^chanter<vblex><inf>$^.<sent>$", 1, 2},
      // A word that may be a noun is not counted: "love", "work".
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^love/love<n><sg>/love<vblex><inf>/love<vblex><pres>$ "
       "^you/prpers<prn><obj><p2><mf><sp>$^./.<sent>$",
       "^Je<prn><tn><p1><mf><sg>$ ^amour<n><m><sg>$^.<sent>$", 0, 0},
  };
  for (const Case& c : cases) {
    const UnitSigns signs =
        ReadUnitSigns(ReadLexicalStream(c.english), EnglishFacts{}, ReadLexicalStream(c.french));
    EXPECT_EQ(signs.englishVerbs, c.englishVerbs) << c.english;
    EXPECT_EQ(signs.frenchVerbs, c.frenchVerbs) << c.french;
  }
}

TEST(RouteSigns, LemmasAreSmallWindows1252Words) {
  const UnitSigns signs = ReadUnitSigns(
      ReadLexicalStream("^I/prpers<prn><subj><p1><mf><sg>$ ^remember/remember<vblex><pres>$"),
      EnglishFacts{},
      ReadLexicalStream("^Je<prn><tn><p1><mf><sg>$ ^se<prn><pro><ref><p1><mf><sg>$ "
                        "^souvenir<vblex><pri><p1><sg>$ ^de<pr>$ ^\xC3\xA9t\xC3\xA9<n><m><sg>$^.<sent>$"));
  const std::vector<Text> expected = {"je", "se", "souvenir", "de", "\xE9t\xE9"};
  EXPECT_EQ(signs.lemmas, expected);
}

TEST(RouteSigns, ALineSpeaksAsTuByItsPronounsAndVerbs) {
  struct Case {
    const char* units;
    bool asTu;
  };
  const Case cases[] = {
      {"^Amener<vblex><imp><p2><sg>$ ^le<det><def><mf><pl>$ ^autre<prn><ind><mf><pl>$^.<sent>$", true},
      {"^Je<prn><tn><p1><mf><sg>$ ^te<prn><pro><p2><mf><sg>$ ^voir<vblex><pri><p1><sg>$", true},
      // Must not: the plural anywhere, no second person.
      {"^Tu<prn><tn><p2><mf><sg>$ ^vous<prn><pro><p2><mf><pl>$ ^voir<vblex><pri><p2><sg>$", false},
      {"^Je<prn><tn><p1><mf><sg>$ ^voir<vblex><pri><p1><sg>$ ^Tom<np><ant><m><sg>$", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReadUnitSigns(LexicalStream{}, EnglishFacts{}, ReadLexicalStream(c.units)).speaksAsTu, c.asTu) << c.units;
}

}  // namespace
}  // namespace vokabino
