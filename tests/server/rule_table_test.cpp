// The one table of the offline translator's rules: its order, its switches,
// its counts and traces, and --explain through the real program.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>

#include "server/french/rule_table.h"
#include "server/french/translation_steps.h"
#include "tests/server/service_process.h"
#include "text/codepage.h"
#include "translation/translate_line.h"

namespace vokabino {
namespace {

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(RuleTable, NamesAreUniqueSwitchNamesAndLayersRunInTheTablesOrder) {
  std::set<std::string_view> seen;
  int lastLayer = 0;
  for (const TranslationRule& rule : TranslationRules()) {
    SCOPED_TRACE(std::string(rule.name));
    EXPECT_TRUE(seen.insert(rule.name).second) << "named twice";
    EXPECT_EQ(rule.name.find_first_not_of("abcdefghijklmnopqrstuvwxyz-"), std::string_view::npos);
    EXPECT_FALSE(rule.does.empty());
    EXPECT_NE(rule.run, nullptr);
    // The runner takes a layer's rules in the table's order: a row out of its
    // layer's block would run elsewhere than the table says.
    EXPECT_GE(static_cast<int>(rule.layer), lastLayer) << "out of its layer's block";
    lastLayer = static_cast<int>(rule.layer);
    TranslationSteps steps;
    std::string off = "no-";
    off += rule.name;
    ASSERT_TRUE(ReadTranslationSteps(off, steps));
    EXPECT_FALSE(RuleSwitchedOn(rule.name, steps));
  }
}

TEST(RuleTable, StepsSwitchPartsAndSingleRules) {
  struct Case {
    const char* list;
    bool read;
    bool elisionOn;      // a part and a rule of the same name
    bool cEstOn;         // a rule alone
  };
  const Case cases[] = {
      {"", true, true, true},
      {"no-elision", true, false, true},
      {"no-c-est", true, true, false},
      {"no-c-est,c-est", true, true, true},
      {"no-grammar", true, true, false},  // the part holds the rule
      {"no-such-rule", false, true, true},
      {"no-elision,no-such-rule", false, true, true},  // nothing taken from a bad list
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    TranslationSteps steps;
    EXPECT_EQ(ReadTranslationSteps(c.list, steps), c.read);
    EXPECT_EQ(RuleSwitchedOn("elision", steps), c.elisionOn);
    EXPECT_EQ(RuleSwitchedOn("c-est", steps), c.cEstOn);
  }
}

TEST(RuleTable, ALayerCountsAndTracesOnlyTheRulesThatChangedTheLine) {
  TranslationSteps steps;
  FrenchJudge judge;
  judge.knowsWord = [](const Text&) { return true; };
  RouteCandidate chosen;
  LineInWork line;
  line.steps = &steps;
  line.judge = &judge;
  line.chosen = &chosen;
  line.clean = "I am hungry; are you coming?";
  line.english = line.clean;
  line.french = "Je ai faim ; tu viens?";
  chosen.french = line.french;
  RuleCounts counts;
  std::vector<std::string> trace;
  RunRuleLayer(RuleLayer::FrenchText, line, &counts, &trace);
  EXPECT_EQ(line.french, "J'ai faim\xA0; tu viens\xA0?");  // no-break spaces
  const int elision = RuleIndex("elision");
  const int marks = RuleIndex("space-before-double-marks");
  const int casing = RuleIndex("c-est");
  ASSERT_GE(elision, 0);
  ASSERT_GE(marks, 0);
  EXPECT_EQ(counts.changed[elision].load(), 1u);
  EXPECT_EQ(counts.changed[marks].load(), 1u);
  EXPECT_EQ(counts.changed[casing].load(), 0u);
  // Rules after one that changed the line are compared with its French, not
  // the layer's first: "casing" finds nothing to do after elision.
  EXPECT_EQ(counts.changed[RuleIndex("casing")].load(), 0u);
  std::string all;
  for (const std::string& entry : trace) {
    all += entry;
    all += '\n';
  }
  EXPECT_TRUE(Contains(all, "elision (French text)\n    before: Je ai faim ; tu viens?\n"
                            "    after:  J'ai faim ; tu viens?"))
      << all;
  EXPECT_FALSE(Contains(all, "c-est")) << all;
  EXPECT_TRUE(Contains(all, "space-before-double-marks (French text)\n    before: J'ai faim ; tu viens?\n"))
      << all;

  // Switched off by name, the rule neither runs nor counts.
  ASSERT_TRUE(ReadTranslationSteps("no-elision", steps));
  line.french = "Je ai faim.";
  chosen.french = line.french;
  RunRuleLayer(RuleLayer::FrenchText, line, &counts, nullptr);
  EXPECT_EQ(line.french, "Je ai faim.");
  EXPECT_EQ(counts.changed[elision].load(), 1u);
}

// Runs the program with arguments; its standard output and exit status.
std::pair<std::string, int> RunTranslate(const std::string& arguments) {
  std::string command = VOKABINO_TRANSLATE_PATH;
  command += ' ';
  command += arguments;
  command += " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  if (pipe == nullptr) return {out, -1};
  std::array<char, 4096> buffer;
  while (std::size_t got = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), got);
  const int status = pclose(pipe);
  return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

TEST(RuleExplain, NamesEachRuleThatChangedTheUnitsWithTheUnitsBeforeAndAfter) {
  {
    const auto [out, status] = RunTranslate("--explain 'She lives alone.'");
    ASSERT_EQ(status, 0) << out;
    EXPECT_TRUE(Contains(out, "route eng-cat-fra:")) << out;
    EXPECT_TRUE(Contains(out, "route eng-spa-fra:")) << out;
    EXPECT_TRUE(Contains(out, "chooser: ")) << out;
    // The fact ("alone", a woman's subject) reaches the French units' rule.
    const std::size_t rule = out.find("seul-for-alone (French units");
    ASSERT_NE(rule, std::string::npos) << out;
    const std::size_t before = out.find("before: ", rule);
    const std::size_t after = out.find("after:  ", rule);
    ASSERT_NE(after, std::string::npos) << out;
    EXPECT_TRUE(Contains(out.substr(after, out.find('\n', after) - after), "seul<adj><f><sg>")) << out;
    EXPECT_FALSE(Contains(out.substr(before, after - before), "seul<adj><f>")) << out;
    EXPECT_TRUE(Contains(out, " seule.\n")) << out;
  }
  {
    const auto [out, status] = RunTranslate("--steps no-seul-for-alone --explain 'She lives alone.'");
    ASSERT_EQ(status, 0) << out;
    EXPECT_FALSE(Contains(out, "seul-for-alone (")) << out;
  }
  {
    const auto [out, status] = RunTranslate("--explain 'Where were you last night? We waited for you.'");
    ASSERT_EQ(status, 0) << out;
    EXPECT_TRUE(Contains(out, "English units: ")) << out;
    EXPECT_TRUE(Contains(out, "(English readings, cat)")) << out;
    EXPECT_TRUE(Contains(out, "answer: ")) << out;
    // What the line cost in word splits: each route's and the whole line's.
    EXPECT_TRUE(Contains(out, "word splits here: English text ")) << out;
    EXPECT_TRUE(Contains(out, ", route cat ")) << out;
    const std::size_t all = out.find("word splits in all: ");
    ASSERT_NE(all, std::string::npos) << out;
    EXPECT_GT(std::stoi(out.substr(all + 20)), 0) << out;
  }
}

// The count --explain-file gives a rule, or -1 when it lists no such rule.
int CountOf(const std::string& out, const std::string& rule) {
  const std::size_t at = out.find("  " + rule + "\n");
  if (at == std::string::npos) return -1;
  const std::size_t start = out.rfind('\n', at) + 1;
  return std::stoi(out.substr(start, 8));
}

TEST(RuleExplain, CountsEachRuleOverAFile) {
  testing_support::ScratchDirectory folder;
  const std::string path = folder.File("lines.txt");
  std::ofstream(path) << "She lives alone.\nHe lives alone.\nThey live together.\n";
  std::string arguments = "--explain-file ";
  arguments += path;
  const auto [out, status] = RunTranslate(arguments);
  ASSERT_EQ(status, 0) << out;
  EXPECT_TRUE(Contains(out, "lines 3 (0 without French)")) << out;
  EXPECT_TRUE(Contains(out, "word splits a line: mean ")) << out;
  // Two lines say "alone": the rule changes a route's units for each at least;
  // no line asks the time.
  EXPECT_GE(CountOf(out, "seul-for-alone"), 2) << out;
  EXPECT_EQ(CountOf(out, "quelle-heure-for-what-time"), 0) << out;
  std::string missing = "--explain-file ";
  missing += folder.File("none.txt");
  EXPECT_EQ(RunTranslate(missing).second, 2);
  EXPECT_EQ(RunTranslate("--steps no-such-rule --explain x").second, 2);
}

// Faults that once had a rule on the units and a twin on the French text. The
// twins fought ("I sent him a letter." came out "Je l'ai envoyé une lettre.":
// the text twin took "envoy" for a verb of direct object and never looked for
// a second object), and now only the units rule stands. Each row: the line,
// what the two twins made of it, and the French now, through the real service.
TEST(RuleTwins, OneRuleOnTheUnitsDoesWhatTheTwoDid) {
  struct Case {
    const char* english;
    const char* withBothTwins;  // for the record: the French before
    const char* french;
  } const cases[] = {
      {"I sent him a letter.", "Je l'ai envoyé une lettre.", "Je lui ai envoyé une lettre."},
      {"Kill him!", "Tue-le !", "Tue-le\xC2\xA0!"},
      {"Call her again.", "Appelle-la à nouveau.", "Appelle-la à nouveau."},
      {"I saw him yesterday.", "Je l'ai vu hier.", "Je l'ai vu hier."},
      {"I gave him a book.", "Je lui ai donné un livre.", "Je lui ai donné un livre."},
      {"Tell him.", "Dis-lui.", "Dis-lui."},
      {"Don't put it there.", "Ne le mets pas là.", "Ne le mets pas là."},
      {"Answer me.", "Réponds-moi.", "Réponds-moi."},
      {"He takes this.", "Il prend ceci.", "Il prend ceci."},
      {"I am not sure.", "Je ne suis pas sûr.", "Je ne suis pas sûr."},
      {"She left yesterday.", "Elle est partie hier.", "Elle est partie hier."},
      {"Don't leave.", "Ne pars pas.", "Ne pars pas."},
      {"She left the keys.", "Elle a laissé les clés.", "Elle a laissé les clés."},
  };
  testing_support::ServiceProcess service;
  service.arguments = {"--cache-entries", "0"};
  ASSERT_TRUE(StartService(service)) << ServiceLog(service);
  testing_support::ScratchDirectory folder;
  for (const Case& c : cases) {
    const Text french = TranslateLine(Utf8ToCp1252(c.english), ClientConfig(service, folder.File("t.txt")));
    EXPECT_EQ(Cp1252ToUtf8(french), c.french) << c.english << " (with both twins: " << c.withBothTwins << ")";
  }
  EXPECT_EQ(StopService(service), 0);
}

// Repairs of the French text that were taken out once the units did their
// work, or moved onto them: lines of each one's class, not from the dev set,
// through the real service, come out right without them.
TEST(RetiredTextRepairs, TheirClassesComeOutRightFromTheUnits) {
  struct Case {
    const char* retired;  // the French text rule that once mended this class
    const char* english;
    const char* french;
  } const cases[] = {
      {"ne-after-negative-subject", "No one can help you.", "Personne ne peut t'aider."},
      {"ne-after-negative-subject", "Nothing will change.", "Rien ne changera."},
      {"ne-after-negative-subject", "I know nobody saw us.", "Je sais que personne ne nous a vu."},
      {"ne-after-negative-subject", "Nothing is impossible.", "Rien n'est impossible."},
      {"negative-command", "Don't call me anymore.", "Ne m'appelle plus."},
      {"negative-command", "Do not touch my car.", "Ne touche pas ma voiture."},
      {"negative-command", "Don't make me laugh.", "Ne me fais pas rire."},
      {"negative-command", "Don't forget your keys.", "N'oublie pas tes clés."},
      {"il-y-a-for-ya", "There was a man at the door.", "Il y avait un homme à la porte."},
      {"il-y-a-for-ya", "There's someone in the house.", "Il y a quelqu'un dans la maison."},
      {"il-y-a-for-ya", "I think there is a mistake.", "Je pense qu'il y a une erreur."},
      {"joined-pronouns-after-command", "Bring it to us.", "Amène-le-nous."},
      {"joined-pronouns-after-command", "Send them to her.", "Envoie-les-lui."},
      {"joined-pronouns-after-command", "Give it to Tom.", "Donne-le à Tom."},
      {"question-word-before-infinitive", "I don't know where to go.", "Je ne sais pas où aller."},
      {"question-word-before-infinitive", "She knows what to say.", "Elle sait quoi dire."},
      // A question with "don't" is no command: its subject stays.
      {"negative-command", "Don't you understand?", "Tu ne comprends pas\xC2\xA0?"},
  };
  testing_support::ServiceProcess service;
  service.arguments = {"--cache-entries", "0"};
  ASSERT_TRUE(StartService(service)) << ServiceLog(service);
  testing_support::ScratchDirectory folder;
  for (const Case& c : cases) {
    const Text french = TranslateLine(Utf8ToCp1252(c.english), ClientConfig(service, folder.File("r.txt")));
    EXPECT_EQ(Cp1252ToUtf8(french), c.french) << c.english << " (once mended by " << c.retired << ")";
  }
  EXPECT_EQ(StopService(service), 0);
}

// "Please" put back in the form of address of the whole line, where a set
// phrase from the phrasebook (which speaks to "tu") makes it up: "Aide-moi"
// says no "tu" the polite word could read.
TEST(PoliteWordBack, FollowsTheFormOfAddressOfAJoinedLine) {
  const std::pair<const char*, const char*> lines[] = {
      {"Help me, please.", "Aide-moi, s'il te plaît."},
      {"Wait for me, please.", "Attends-moi, s'il te plaît."},
      {"Please, come in.", "Entre, s'il te plaît."},
      // Must not act: nothing in the line speaks to "tu".
      {"I would like a cup of coffee, please.", "Je voudrais une tasse de café, s'il vous plaît."},
  };
  testing_support::ServiceProcess service;
  service.arguments = {"--cache-entries", "0"};
  ASSERT_TRUE(StartService(service)) << ServiceLog(service);
  testing_support::ScratchDirectory folder;
  for (const auto& [english, french] : lines) {
    EXPECT_EQ(Cp1252ToUtf8(TranslateLine(Utf8ToCp1252(english), ClientConfig(service, folder.File("p.txt")))),
              french)
        << english;
  }
  EXPECT_EQ(StopService(service), 0);
}

// What a learner sees first: the sample clip's lines (scripts/make-sample) and
// --check's own line, through the real service.
TEST(FirstLines, TheSampleClipAndTheChecksLineComeOutRight) {
  const std::pair<const char*, const char*> lines[] = {
      {"Hello, and welcome to Vokabino.", "Bonjour, et bienvenue à Vokabino."},
      {"Press the space bar to see this line in French.",
       "Appuie sur la barre d'espace pour voir cette ligne en français."},
      {"The weather is nice today.", "Il fait beau aujourd'hui."},
      {"I would like a cup of coffee, please.", "Je voudrais une tasse de café, s'il vous plaît."},
      {"Move the pointer to the bottom to see where you are.",
       "Déplace l'indicateur en bas pour voir où tu es."},
      {"See you soon!", "À bientôt\xC2\xA0!"},
      {"Where were you last night? We waited for you.",
       "Où tu étais hier soir\xC2\xA0? Nous t'avons attendu."},
  };
  testing_support::ServiceProcess service;
  service.arguments = {"--cache-entries", "0"};
  ASSERT_TRUE(StartService(service)) << ServiceLog(service);
  testing_support::ScratchDirectory folder;
  for (const auto& [english, french] : lines) {
    EXPECT_EQ(Cp1252ToUtf8(TranslateLine(Utf8ToCp1252(english), ClientConfig(service, folder.File("s.txt")))),
              french)
        << english;
  }
  EXPECT_EQ(StopService(service), 0);
}

}  // namespace
}  // namespace vokabino
