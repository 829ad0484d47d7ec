#include "server/english/set_phrases.h"

#include <gtest/gtest.h>

#include "text/codepage.h"

namespace vokabino {
namespace {

// The line as the splitter leaves it: each set phrase's French as it will stand,
// each run left for the routes in brackets.
std::string Parts(const std::string& line) {
  std::string shown;
  for (const LinePart& part : SplitAtSetPhrases(line))
    shown += part.french ? Cp1252ToUtf8(*part.french) : "[" + part.english + "]";
  return shown;
}

TEST(SetPhrases, ClausesThatAreSetPhrasesTakeTheirFrenchInPlace) {
  struct Case {
    const char* line;
    const char* parts;
  } const cases[] = {
      {"Shut up!", "Tais-toi!"},
      {"What's going on?", "Qu'est-ce qui se passe?"},
      {"what is going on", "Qu'est-ce qui se passe"},
      {"What the hell is going on?", "Qu'est-ce qui se passe?"},
      {"I can't believe it!", "Je n'arrive pas à y croire!"},
      {"WAKE UP!", "Réveille-toi!"},
      // Around other clauses, with the case its place asks for.
      {"Come on, let's go.", "Allez, allons-y."},
      {"John, wake up!", "[John, ]réveille-toi!"},
      {"Okay, I'll be right back.", "D'accord, je reviens tout de suite."},
      {"Mr. Smith, sit down.", "[Mr. Smith, ]assieds-toi."},
      {"Stop. Don't move.", "Arrête. Ne bouge pas."},
      {"Wait... what?", "Attends... quoi?"},
      {"- Who are you? - I'm John.", "- Qui es-tu? [- I'm John.]"},
      {"\"Shut up!\" he said.", "\"Tais-toi!\" [he said.]"},
      // A question may have a French of its own.
      {"Sorry?", "Pardon?"},
      {"Sorry.", "Désolé."},
      {"Sorry, I didn't see you.", "Désolé, [I didn't see you.]"},
      // No clause is one whole: the line is left as it stands, in one piece.
      {"Shut up and listen to me.", "[Shut up and listen to me.]"},
      {"I told you already, I'm not going back.", "[I told you already, I'm not going back.]"},
      {"It costs 3.5 dollars, okay?", "[It costs 3.5 dollars, ]d'accord?"},
      {"He's going on a trip.", "[He's going on a trip.]"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Parts(c.line), c.parts) << c.line;
}

TEST(SetPhrases, PartsKnowWhetherTheyStartASentence) {
  const std::vector<LinePart> parts = SplitAtSetPhrases("Hi, I'm Tom. Hi!");
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[1].english, "I'm Tom. ");
  EXPECT_FALSE(parts[1].sentenceStart);
  EXPECT_TRUE(parts[2].sentenceStart);
  EXPECT_EQ(*parts[2].french, "Salut!");
}

TEST(SetPhrases, OnlyTheFirstPersonsCapitalSaysNothing) {
  EXPECT_TRUE(OpensWithFirstPerson("I'm Tom."));
  EXPECT_TRUE(OpensWithFirstPerson("I know."));
  EXPECT_FALSE(OpensWithFirstPerson("It's late."));
  EXPECT_FALSE(OpensWithFirstPerson("Ian knows."));
  EXPECT_FALSE(OpensWithFirstPerson(""));
}

}  // namespace
}  // namespace vokabino
