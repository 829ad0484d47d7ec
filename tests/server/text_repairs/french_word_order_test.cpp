/*
 * Tests three French repairs that work on Windows-1252 text: moving object pronouns from before a
 * modal to before the infinitive it governs, rewriting literal "what is" questions with help from
 * the English and a gender judge, and turning an embedded "qu'est-ce que" into "ce que" inside
 * statements. Each table-driven case converts its UTF-8 literal to Windows-1252, runs the repair,
 * converts the result back and compares it. The French or English source is streamed as the
 * failure message, so a failing row names itself.
 */
#include "server/text_repairs/french_word_order.h"

#include <gtest/gtest.h>

#include "text/codepage.h"

namespace vokabino {
namespace {

// Cases are written in UTF-8 for reading; the functions work on Windows-1252.
Text Cp(const char* utf8) { return Utf8ToCp1252(utf8); }

// The rows show that a block of one or two pronouns ("me le") moves past the modal and past a
// following "pas", and that a stray "à" before the infinitive is dropped. A modal in a "que"
// clause, a "nous" or "vous" that is the subject, a modal with no infinitive, a comma between
// them, or "à" before a capitalised name leaves the line unchanged.
TEST(FrenchWordOrder, ObjectPronounsGoBeforeTheInfinitiveAModalGoverns) {
  struct Case {
    const char* french;
    const char* expected;
  } const cases[] = {
      {"Tu me peux aider ?", "Tu peux me aider ?"},
      {"Il le veut manger.", "Il veut le manger."},
      {"Je ne te peux pas aider.", "Je ne peux pas te aider."},
      {"Je lui vais à tuer.", "Je vais lui tuer."},
      {"Tu me le dois rendre.", "Tu dois me le rendre."},
      {"Elle nous voulait voir.", "Elle voulait nous voir."},
      {"Il faut que tu me puisses aider.", "Il faut que tu me puisses aider."},
      // Left alone: a subject "nous", no infinitive, a comma between, a name.
      {"Nous pouvons partir.", "Nous pouvons partir."},
      {"Vous devez manger.", "Vous devez manger."},
      {"Je le veux.", "Je le veux."},
      {"Je le veux, partir.", "Je le veux, partir."},
      {"Je vais à Paris.", "Je vais à Paris."},
      {"Je vais à Alger.", "Je vais à Alger."},
      {"", ""},
  };
  // The empty string is one of the rows and must come back empty.
  for (const Case& c : cases)
    EXPECT_EQ(Cp1252ToUtf8(PronounsBeforeTheInfinitive(Cp(c.french))), c.expected) << c.french;
}

TEST(FrenchWordOrder, WhatIsQuestionsAskedTheFrenchWay) {
  // Only genderOf is set on the judge, which is all this repair is given to choose between "quel"
  // and "quelle".
  FrenchJudge judge;
  // Only these three nouns have a gender. Every other noun is Unknown, and the "son nom" row shows
  // that an Unknown noun still gets "quel".
  judge.genderOf = [](const Text& noun) {
    if (noun == "adresse" || noun == "voiture") return FrenchGender::Feminine;
    if (noun == "probl\xE8me") return FrenchGender::Masculine;
    return FrenchGender::Unknown;
  };
  // The rows show the verb agreeing with the determiner after it: "est mes" becomes "sont",
  // "c'était les" becomes "étaient", and a plural gives "quels sont". Lowercase input keeps a
  // lowercase "quel". A line is left alone when the English has no "?", when no determiner follows
  // the verb ("il", "cela"), when the English "what" is not followed by "is", or when the question
  // ends in "about".
  struct Case {
    const char* english;
    const char* french;
    const char* expected;
  } const cases[] = {
      {"Where is my money?", "Où il est mon argent ?", "Où est mon argent ?"},
      {"When's the party?", "Quand c'est la fête ?", "Quand est la fête ?"},
      {"Where are my keys?", "Où est mes clés ?", "Où sont mes clés ?"},
      {"How was your day?", "Comment il était votre jour ?", "Comment était votre jour ?"},
      {"Where were the kids?", "Où c'était les enfants ?", "Où étaient les enfants ?"},
      {"What is your problem?", "Ce qui est votre problème ?", "Quel est votre problème ?"},
      {"What's your car?", "Ce qui est votre voiture ?", "Quelle est votre voiture ?"},
      {"What was his address?", "Ce qui était son adresse ?", "Quelle était son adresse ?"},
      {"What are your plans?", "Qu'est-ce qui est vos plans ?", "Quels sont vos plans ?"},
      {"What is her name?", "ce qui est son nom ?", "quel est son nom ?"},
      {"What's your problem, man?", "Qu'est-ce qu'est votre problème, homme ?",
       "Quel est votre problème, homme ?"},
      {"Who is your father?", "Qui est-ce qui est votre père ?", "Qui est votre père ?"},
      // Left: no question, no determiner, or the English asks no "what is".
      {"Where is my money.", "Où il est mon argent.", "Où il est mon argent."},
      {"Where is he?", "Où il est ?", "Où il est ?"},
      {"What happens is your problem?", "Ce qui est votre problème ?",
       "Ce qui est votre problème ?"},
      {"What is it?", "Ce qui est cela ?", "Ce qui est cela ?"},
      {"What is the book about?", "Ce qui est le livre environ ?", "Ce qui est le livre environ ?"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Cp1252ToUtf8(RepairWhatIsQuestions(c.english, Cp(c.french), judge)), c.expected)
        << c.english;
}

// Only a sentence that does not end in "?" and does not open with the phrase is changed. The
// fourth row shows that each sentence is judged on its own, and the last row shows that a leading
// "- " still counts as the opening.
TEST(FrenchWordOrder, WhatInsideAStatementIsCeQue) {
  struct Case {
    const char* french;
    const char* expected;
  } const cases[] = {
      {"Ce n'est pas qu'est-ce que tu penses.", "Ce n'est pas ce que tu penses."},
      {"Je sais qu'est-ce qu'il veut", "Je sais ce qu'il veut"},
      {"Tu sais qu'est-ce que c'est ?", "Tu sais qu'est-ce que c'est ?"},
      {"Qu'est-ce que tu fais. Je sais qu'est-ce que tu fais !", "Qu'est-ce que tu fais. Je sais ce que tu fais !"},
      {"- qu'est-ce que c'est", "- qu'est-ce que c'est"},
  };
  // Same round trip as above: UTF-8 to Windows-1252, the repair, then back to UTF-8 for the
  // comparison.
  for (const Case& c : cases)
    EXPECT_EQ(Cp1252ToUtf8(CeQueInStatements(Cp(c.french))), c.expected) << c.french;
}

}  // namespace
}  // namespace vokabino
