// Particle verbs joined in the English analyser's readings and made their French
// verbs in the French units: analyser and transfer output as the installed pairs
// give them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/apertium/lexical_units.h"
#include "server/french/english_readings.h"
#include "server/french/rule_table.h"
#include "server/french/particle_verbs.h"

namespace vokabino {
namespace {

struct EnglishCase {
  const char* analysed;  // the analyser's output
  const char* joined;    // the stream after the rule
  const char* french;    // the French verb of each use, ","-joined; "" for none
  bool object;           // of the first use
};

TEST(ParticleVerbs, EnglishVerbAndParticleBecomeOneStandIn) {
  const EnglishCase cases[] = {
      // Joined by the analyser, with or without its separable tag.
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^gave up/give<vblex><sep><past># up$^./.<sent>$",
       "^I/prpers<prn><subj><p1><mf><sg>$ ^gave up/absorb<vblex><past>$^./.<sent>$", "abandonner",
       false},
      {"^Get in/Get<vblex><inf># in/Get<vblex><pres># in$ ^the/the<det><def><sp>$ ^bus/bus<n><sg>$",
       "^Get in/Absorb<vblex><inf>/Absorb<vblex><pres>$ ^the/the<det><def><sp>$ ^bus/bus<n><sg>$",
       "monter", true},
      // Split by the analyser: the particle's unit goes.
      {"^Pick/Pick<vblex><inf>/Pick<vblex><pres>$ ^up/up<adv>/up<pr>$ ^the/the<det><def><sp>$",
       "^Pick/Absorb<vblex><inf>/Absorb<vblex><pres>$ ^the/the<det><def><sp>$", "ramasser", true},
      // A preposition joined: its object can no longer be a clause.
      {"^We/prpers<prn><subj><p1><mf><pl>$ ^looked/look<vblex><past>/look<vblex><pp>$ ^at/at<pr>$ "
       "^that/that<cnjsub>/that<det><dem><sg>$ ^car/car<n><sg>$",
       "^We/prpers<prn><subj><p1><mf><pl>$ ^looked/absorb<vblex><past>/absorb<vblex><pp>$ "
       "^that/that<det><dem><sg>$ ^car/car<n><sg>$",
       "regarder", true},
      // The particle after an object pronoun.
      {"^Turn/turn<n><sg>/turn<vblex><inf>$ ^it/prpers<prn><subj><p3><nt><sg>/prpers<prn><obj><p3><nt><sg>$ "
       "^off/off<adv>/off<pr>$^./.<sent>$",
       "^Turn/absorb<vblex><inf>$ ^it/prpers<prn><subj><p3><nt><sg>/prpers<prn><obj><p3><nt><sg>$^./.<sent>$",
       "éteindre", true},
      // A verb alone with another frame in French; two uses in order.
      {"^They/prpers<prn><subj><p3><mf><pl>$ ^trust/trust<n><sg>/trust<vblex><pres>$ ^us/prpers<prn><obj><p1><mf><pl>$ "
       "^and/and<cnjcoo>$ ^come back/come<vblex><pres># back$",
       "^They/prpers<prn><subj><p3><mf><pl>$ ^trust/absorb<vblex><pres>$ ^us/prpers<prn><obj><p1><mf><pl>$ "
       "^and/and<cnjcoo>$ ^come back/absorb<vblex><pres>$",
       "faire,revenir", true},
      // Left alone: a noun ("a look at"), a preposition with its own object after
      // a pronoun ("put it on the table"), a multi-word the pivots know, a verb
      // not in the lexicon, and a line that already holds the stand-in.
      {"^a/a<det><ind><sg>$ ^look/look<n><sg>/look<vblex><inf>$ ^at/at<pr>$ ^it/prpers<prn><obj><p3><nt><sg>$",
       "^a/a<det><ind><sg>$ ^look/look<n><sg>/look<vblex><inf>$ ^at/at<pr>$ ^it/prpers<prn><obj><p3><nt><sg>$",
       "", false},
      {"^Put/put<vblex><inf>$ ^it/prpers<prn><obj><p3><nt><sg>$ ^on/on<adv>/on<pr>$ ^the/the<det><def><sp>$ ^table/table<n><sg>$",
       "^Put/put<vblex><inf>$ ^it/prpers<prn><obj><p3><nt><sg>$ ^on/on<adv>/on<pr>$ ^the/the<det><def><sp>$ ^table/table<n><sg>$",
       "", false},
      {"^go out/go<vblex><inf># out$", "^go out/go<vblex><inf># out$", "", false},
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^eat/eat<vblex><pres>$ ^up/up<adv>$",
       "^I/prpers<prn><subj><p1><mf><sg>$ ^eat/eat<vblex><pres>$ ^up/up<adv>$", "", false},
      {"^Absorb/absorb<vblex><imp>$ ^it/prpers<prn><obj><p3><nt><sg>$ ^and/and<cnjcoo>$ ^give up/give<vblex><inf># up$",
       "^Absorb/absorb<vblex><imp>$ ^it/prpers<prn><obj><p3><nt><sg>$ ^and/and<cnjcoo>$ ^give up/give<vblex><inf># up$",
       "", false},
  };
  for (const EnglishCase& c : cases) {
    LexicalStream english = ReadLexicalStream(c.analysed);
    const std::vector<ParticleVerbUse> uses = ReadParticleVerbs(english);
    EXPECT_EQ(WriteLexicalStream(english), c.joined) << c.analysed;
    std::string french;
    for (const ParticleVerbUse& use : uses)
      french += (french.empty() ? "" : ",") + std::string(ParticleVerbs()[use.entry].french);
    EXPECT_EQ(french, c.french) << c.analysed;
    if (!uses.empty()) {
      EXPECT_EQ(uses.front().object, c.object) << c.analysed;
    }
  }
}

TEST(ParticleVerbs, TheVerbAfterDoNotIsNoParticiple) {
  LexicalStream english = ReadLexicalStream(
      "^He/prpers<prn><subj><p3><m><sg>$ ^does/do<vbdo><pres><p3><sg>$ ^not/not<adv>$ "
      "^come/come<vblex><inf>/come<vblex><pres>/come<vblex><pp>$");
  ChooseEnglishReadings(english, false);
  EXPECT_EQ(english.units[3].readings, (std::vector<std::string>{"come<vblex><inf>", "come<vblex><pres>"}));
  // Nothing to choose after "do" as a main verb, or with no verb form to drop.
  LexicalStream done = ReadLexicalStream(
      "^I/prpers<prn><subj><p1><mf><sg>$ ^did/do<vblex><past>$ ^it/prpers<prn><obj><p3><nt><sg>$");
  ChooseEnglishReadings(done, false);
  EXPECT_EQ(WriteLexicalStream(done),
            "^I/prpers<prn><subj><p1><mf><sg>$ ^did/do<vblex><past>$ ^it/prpers<prn><obj><p3><nt><sg>$");
}

struct FrenchCase {
  const char* english;  // analysed, so that the uses are what the rule found
  bool command;
  const char* units;   // the French units with the stand-in
  const char* mended;
};

TEST(ParticleVerbs, FrenchVerbTakesThePivotsTagsAndItsFrame) {
  const FrenchCase cases[] = {
      // Tense and person from the pivot; "être" and agreement in compound tenses.
      {"^She/prpers<prn><subj><p3><f><sg>$ ^came back/come<vblex><past># back$", false,
       "^Il<prn><tn><p3><m><sg>$ ^avoir<vbhaver><pri><p3><sg>$ ^absorber<vblex><pp><m><sg>$^.<sent>$",
       "^Il<prn><tn><p3><f><sg>$ ^être<vbser><pri><p3><sg>$ ^revenir<vblex><pp><f><sg>$^.<sent>$"},
      {"^They/prpers<prn><subj><p3><mf><pl>$ ^will/will<vaux><inf>$ ^give up/give<vblex><inf># up$", false,
       "^Il<prn><tn><p3><m><pl>$ ^absorber<vblex><fti><p3><pl>$^.<sent>$",
       "^Il<prn><tn><p3><m><pl>$ ^abandonner<vblex><fti><p3><pl>$^.<sent>$"},
      // With "avoir" the participle keeps the pivot's tags.
      {"^We/prpers<prn><subj><p1><mf><pl>$ ^picked/pick<vblex><past>$ ^up/up<adv>$ ^it/prpers<prn><obj><p3><nt><sg>$", false,
       "^Nous<prn><tn><p1><mf><pl>$ ^avoir<vbhaver><pri><p1><pl>$ ^absorber<vblex><pp><m><sg>$",
       "^Nous<prn><tn><p1><mf><pl>$ ^avoir<vbhaver><pri><p1><pl>$ ^ramasser<vblex><pp><m><sg>$"},
      // A pronominal verb: its pronoun before, joined after a positive command,
      // before a negative one; "être" in compound tenses.
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^wake up/wake<vblex><pres># up$", false,
       "^Je<prn><tn><p1><mf><sg>$ ^absorber<vblex><pri><p1><sg>$^.<sent>$",
       "^Je<prn><tn><p1><mf><sg>$ ^me<prn><pro><p1><mf><sg>$ ^réveiller<vblex><pri><p1><sg>$^.<sent>$"},
      {"^We/prpers<prn><subj><p1><mf><pl>$ ^sat down/sit<vblex><past># down$", false,
       "^Nous<prn><tn><p1><mf><pl>$ ^avoir<vbhaver><pri><p1><pl>$ ^absorber<vblex><pp><m><sg>$",
       "^Nous<prn><tn><p1><mf><pl>$ ^nous<prn><pro><p1><mf><pl>$ ^être<vbser><pri><p1><pl>$ "
       "^asseoir<vblex><pp><m><pl>$"},
      {"^Calm/calm<vblex><imp>$ ^down/down<adv>$", true, "^Absorber<vblex><imp><p2><sg>$^.<sent>$",
       "^Calmer<vblex><imp><p2><sg>+te<prn><enc><p2><mf><sg>$^.<sent>$"},
      {"^Calm/calm<vblex><inf>$ ^down/down<adv>$", true, "^Absorber<vblex><inf>$^.<sent>$",
       "^Calmer<vblex><imp><p2><sg>$-toi^.<sent>$"},
      {"^Don't/Do<vbdo><pres>+not<adv>$ ^wake up/wake<vblex><inf># up$", true,
       "^ne<adv>$ ^absorber<vblex><imp><p2><sg>$ ^pas<adv>$",
       "^ne<adv>$ ^te<prn><pro><p2><mf><sg>$ ^réveiller<vblex><imp><p2><sg>$ ^pas<adv>$"},
      // The infinitive takes the person of the verb before it.
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^want/want<vblex><pres>$ ^to/to<pr>$ ^sit down/sit<vblex><inf># down$", false,
       "^Je<prn><tn><p1><mf><sg>$ ^vouloir<vbmod><pri><p1><sg>$ ^absorber<vblex><inf>$",
       "^Je<prn><tn><p1><mf><sg>$ ^vouloir<vbmod><pri><p1><sg>$ ^me<prn><pro><p1><mf><sg>$ ^asseoir<vblex><inf>$"},
      // With an object it is not pronominal.
      {"^Wake/wake<vblex><imp>$ ^him/prpers<prn><obj><p3><m><sg>$ ^up/up<adv>$", true,
       "^Absorber<vblex><imp><p2><sg>+le<prn><enc><p3><m><sg>$",
       "^Réveiller<vblex><imp><p2><sg>+le<prn><enc><p3><m><sg>$"},
      // A preposition before a noun object, and a fixed noun; the clitic object
      // of "faire confiance à" is the indirect one.
      {"^Get in/get<vblex><imp># in$ ^the/the<det><def><sp>$ ^car/car<n><sg>$", true,
       "^Absorber<vblex><imp><p2><sg>$ ^le<det><def><f><sg>$ ^voiture<n><f><sg>$",
       "^Monter<vblex><imp><p2><sg>$ ^dans<pr>$ ^le<det><def><f><sg>$ ^voiture<n><f><sg>$"},
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^trust/trust<vblex><pres>$ ^her/prpers<prn><obj><p3><f><sg>$", false,
       "^Je<prn><tn><p1><mf><sg>$ ^la<prn><pro><p3><f><sg>$ ^absorber<vblex><pri><p1><sg>$^.<sent>$",
       "^Je<prn><tn><p1><mf><sg>$ ^lui<prn><pro><p3><mf><sg>$ ^faire<vblex><pri><p1><sg>$ "
       "^confiance<n><f><sg>$^.<sent>$"},
      {"^We/prpers<prn><subj><p1><mf><pl>$ ^trust/trust<vblex><pres>$ ^them/prpers<prn><obj><p3><mf><pl>$", false,
       "^Nous<prn><tn><p1><mf><pl>$ ^le<prn><pro><p3><mf><pl>$ ^absorber<vblex><pri><p1><pl>$",
       "^Nous<prn><tn><p1><mf><pl>$ ^leur<prn><pro><p3><mf><pl>$ ^faire<vblex><pri><p1><pl>$ ^confiance<n><f><sg>$"},
      {"^Trust/trust<vblex><imp>$ ^your/your<det><pos><sp>$ ^father/father<n><sg>$", true,
       "^Absorber<vblex><imp><p2><sg>$ ^ton<det><pos><m><sg>$ ^père<n><m><sg>$",
       "^Faire<vblex><imp><p2><sg>$ ^confiance<n><f><sg>$ ^à<pr>$ ^ton<det><pos><m><sg>$ ^père<n><m><sg>$"},
      // Left alone: the verb the English line really had, where no use was found.
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^absorb/absorb<vblex><pres>$ ^water/water<n><sg>$", false,
       "^Je<prn><tn><p1><mf><sg>$ ^absorber<vblex><pri><p1><sg>$ ^eau<n><f><sg>$",
       "^Je<prn><tn><p1><mf><sg>$ ^absorber<vblex><pri><p1><sg>$ ^eau<n><f><sg>$"},
  };
  for (const FrenchCase& c : cases) {
    LexicalStream english = ReadLexicalStream(c.english);
    EnglishFacts facts;
    facts.command = c.command;
    facts.subjectGender = FirstSubjectGender(english);
    facts.particleVerbs = ReadParticleVerbs(english);
    LexicalStream french = ReadLexicalStream(c.units);
    MendFrenchUnits(french, facts);
    EXPECT_EQ(WriteLexicalStream(french), c.mended) << c.english;
  }
}

}  // namespace
}  // namespace vokabino
