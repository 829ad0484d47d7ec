// Commands found in the English analyser's readings, and made imperatives in the
// French units: analyser and transfer output as the installed pairs give them.
#include <gtest/gtest.h>

#include <string>

#include "server/apertium/lexical_units.h"
#include "server/french/english_readings.h"
#include "server/french/rule_table.h"

namespace vokabino {
namespace {

struct EnglishCase {
  const char* analysed;  // the analyser's output
  bool command;
  bool negative;
  const char* firstReadings;  // the opening verb's readings after the rule, "/"-joined
};

std::string Joined(const LexicalUnit& unit) {
  std::string out;
  for (const std::string& r : unit.readings) out += (out.empty() ? "" : "/") + r;
  return out;
}

TEST(EnglishReadings, CommandsKeepTheirCommandReadingsAndOthersAreLeft) {
  const EnglishCase cases[] = {
      // Both pairs' analysers: one has the imperative, the other the infinitive.
      {"^Open/open<adj>/open<vblex><inf>/open<vblex><pres>/open<vblex><imp>$ ^the/the<det><def><sp>$ "
       "^window/window<n><sg>$^./.<sent>$",
       true, false, "open<vblex><imp>"},
      {"^open/open<adj>/open<vblex><inf>/open<vblex><pres>$ ^the/the<det><def><sp>$ ^window/window<n><sg>$",
       true, false, "open<vblex><inf>"},
      {"^Finish/finish<n><sg>/finish<vblex><inf>/finish<vblex><imp>$ ^your/your<det><pos><sp>$",
       true, false, "finish<vblex><imp>"},
      {"^Sit down/Sit<vblex><inf># down/Sit<vblex><pres># down$^./.<sent>$", true, false,
       "Sit<vblex><inf># down"},
      {"^-/-<guio>$ ^Help/help<n><sg>/help<vblex><inf>$^!/!<sent>$", true, false, "help<vblex><inf>"},
      // A negative command keeps its readings: the pivots know "do not" + infinitive.
      {"^Don't/Do<vbdo><pres>+not<adv>$ ^touch/touch<n><sg>/touch<vblex><inf>$ ^that/that<prn><tn><mf><sg>$",
       true, true, "touch<n><sg>/touch<vblex><inf>"},
      // Not commands: a subject's verb follows, a question, a formula, a pronoun.
      {"^Love/love<n><sg>/love<vblex><inf>$ ^is/be<vbser><pres><p3><sg>$ ^blind/blind<adj>$", false,
       false, "love<n><sg>/love<vblex><inf>"},
      {"^Have/have<vbhaver><inf>/have<vbhaver><pres>$ ^you/prpers<prn><subj><p2><mf><sp>$ "
       "^seen/see<vblex><pp>$^?/?<sent>$",
       false, false, "have<vbhaver><inf>/have<vbhaver><pres>"},
      {"^Thank/thank<vblex><inf>/thank<vblex><imp>$ ^you/prpers<prn><obj><p2><mf><sp>$^./.<sent>$",
       false, false, "thank<vblex><inf>/thank<vblex><imp>"},
      {"^See/see<vblex><inf>/see<vblex><imp>$ ^you/prpers<prn><obj><p2><mf><sp>$ ^tomorrow/tomorrow<adv>$",
       false, false, "see<vblex><inf>/see<vblex><imp>"},
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^open/open<vblex><pres>/open<vblex><inf>$", false, false,
       "prpers<prn><subj><p1><mf><sg>"},
      {"^The/the<det><def><sp>$ ^door/door<n><sg>$", false, false, "the<det><def><sp>"},
  };
  for (const EnglishCase& c : cases) {
    LexicalStream english = ReadLexicalStream(c.analysed);
    const EnglishFacts facts = ChooseEnglishReadings(english);
    EXPECT_EQ(facts.command, c.command) << c.analysed;
    EXPECT_EQ(facts.negativeCommand, c.negative) << c.analysed;
    std::size_t verb = 0;
    while (verb < english.units.size() && IsPunctuation(english.units[verb])) ++verb;
    if (english.units[verb].readings.front().starts_with("-<guio>")) ++verb;
    if (c.negative) ++verb;
    EXPECT_EQ(Joined(english.units[verb]), c.firstReadings) << c.analysed;
  }
}

struct FrenchCase {
  bool command;
  bool negative;
  const char* units;  // before generation
  const char* mended;
};

TEST(FrenchUnits, CommandsTakeTheImperativeAndTheirPronounsFollow) {
  const FrenchCase cases[] = {
      {true, false, "^Il<prn><tn><p3><m><sg>$ ^ouvrir<vblex><pri><p3><sg>$ ^le<det><def><f><sg>$",
       "^Ouvrir<vblex><imp><p2><sg>$ ^le<det><def><f><sg>$"},
      {true, false, "^Ouvrir<vblex><inf>$ ^le<det><def><f><sg>$",
       "^Ouvrir<vblex><imp><p2><sg>$ ^le<det><def><f><sg>$"},
      // Object pronouns follow, joined, the direct one first.
      {true, false, "^Me<prn><pro><p1><mf><sg>$ ^donner<vblex><inf>$ ^le<det><def><m><sg>$",
       "^Donner<vblex><imp><p2><sg>$-moi ^le<det><def><m><sg>$"},
      {true, false, "^me<prn><pro><p1><mf><sg>$ ^le<prn><pro><p3><m><sg>$ ^donner<vblex><pri><p3><sg>$^.<sent>$",
       "^donner<vblex><imp><p2><sg>$-le-moi^.<sent>$"},
      // The direct object as its number and gender say ("Bring them here",
      // "Take her home").
      {true, false, "^Le<prn><pro><p3><mf><pl>$ ^amener<vblex><inf>$ ^ici<adv>$^.<sent>$",
       "^Amener<vblex><imp><p2><sg>$-les ^ici<adv>$^.<sent>$"},
      {true, false, "^Le<prn><pro><p3><f><sg>$ ^ramener<vblex><inf>$ ^à<pr>$ ^maison<n><f><sg>$",
       "^Ramener<vblex><imp><p2><sg>$-la ^à<pr>$ ^maison<n><f><sg>$"},
      // Joined words and fixed parts of the verb stay.
      {true, false, "^faire<vblex><inf># attention$^.<sent>$", "^faire<vblex><imp><p2><sg># attention$^.<sent>$"},
      {true, false, "^laisser<vblex><inf>+me<prn><enc><p1><mf><sg>$", "^laisser<vblex><imp><p2><sg>+me<prn><enc><p1><mf><sg>$"},
      // A negative command keeps its pronouns before the verb.
      {true, true, "^tu<prn><tn><p2><mf><sg>$ ^ne<adv>$ ^le<prn><pro><p3><nt>$ ^toucher<vblex><prs><p2><sg>$ ^pas<adv>$",
       "^ne<adv>$ ^le<prn><pro><p3><nt>$ ^toucher<vblex><imp><p2><sg>$ ^pas<adv>$"},
      // Left alone: no command, an imperative already, a line not opening with its
      // verb, a pronoun that changes the verb ("vas-y").
      {false, false, "^Il<prn><tn><p3><m><sg>$ ^ouvrir<vblex><pri><p3><sg>$",
       "^Il<prn><tn><p3><m><sg>$ ^ouvrir<vblex><pri><p3><sg>$"},
      {true, false, "^Donner<vblex><imp><p2><sg>+me<prn><enc><p1><mf><sg>$",
       "^Donner<vblex><imp><p2><sg>+me<prn><enc><p1><mf><sg>$"},
      {true, false, "^Arrivée<n><f><sg>$ ^votre<det><pos><mf><sg>$", "^Arrivée<n><f><sg>$ ^votre<det><pos><mf><sg>$"},
      {true, false, "^y<prn><pro><adv>$ ^aller<vblex><inf>$", "^y<prn><pro><adv>$ ^aller<vblex><inf>$"},
  };
  for (const FrenchCase& c : cases) {
    LexicalStream french = ReadLexicalStream(c.units);
    EnglishFacts facts;
    facts.command = c.command;
    facts.negativeCommand = c.negative;
    MendFrenchUnits(french, facts);
    EXPECT_EQ(WriteLexicalStream(french), c.mended) << c.units;
  }
}

}  // namespace
}  // namespace vokabino
