/*
 * Tests three rewrites of machine-translated French. Each case is written in UTF-8, turned into
 * Windows-1252 by Cp before the call, and turned back by Cp1252ToUtf8 for the comparison.
 * AvoirForStatesOfBeing also reads the English line to tell whether a state such as being right,
 * wrong, hungry or afraid was meant. AboutBeforeANoun sees only the French. RepairNeedsAndSome
 * asks a FrenchJudge for the gender that decides the partitive article.
 */
#include "server/text_repairs/french_idioms.h"

#include <gtest/gtest.h>

#include "text/codepage.h"

namespace vokabino {
namespace {

// Cases are written in UTF-8 for reading; the functions work on Windows-1252.
Text Cp(const char* utf8) { return Utf8ToCp1252(utf8); }

// The verb keeps its person and tense (étais to avais, sera to aura, ai fait to ai eu), and
// nothing is elided, hence "Je ne ai". A change needs statement order and a personal subject in
// the English, and apart from "afraid of", nothing may follow the state in its clause.
TEST(FrenchIdioms, StatesOfBeingAreSaidWithAvoir) {
  struct Case {
    const char* english;
    const char* french;
    const char* expected;
  } const cases[] = {
      {"You were right.", "Tu étais bien.", "Tu avais raison."},
      {"I am not wrong.", "Je ne suis pas mauvais.", "Je ne ai pas tort."},
      {"You are not right.", "Tu n'es pas correct.", "Tu n'as pas raison."},
      {"You are wrong, Tom.", "Tu es mauvais, Tom.", "Tu as tort, Tom."},
      {"She will be right.", "Elle sera droite.", "Elle aura raison."},
      // Not about being right: another subject, or the clause goes on.
      {"That is right.", "Cela est bien.", "Cela est bien."},
      {"You were right about her.", "Tu étais bien à propos d'elle.", "Tu étais bien à propos d'elle."},
      {"Turn right.", "Tourne à droite.", "Tourne à droite."},
      {"I am not hungry.", "Je ne suis pas affamé.", "Je ne ai pas faim."},
      {"Are you thirsty?", "Tu es assoiffé ?", "Tu es assoiffé ?"},
      {"You are thirsty?", "Tu es assoiffé ?", "Tu as soif ?"},
      {"She is afraid of him.", "Elle est effrayée de lui.", "Elle a peur de lui."},
      {"I am afraid of the dark.", "Je fais peur de l'obscurité.", "Je ai peur de l'obscurité."},
      {"You scare me.", "Tu me fais peur.", "Tu me fais peur."},
      {"I was afraid of that.", "J'ai fait peur de ça.", "J'ai eu peur de ça."},
      // "right" goes on with "and": only "wrong" closes its clause.
      {"I am right and you are wrong.", "J'ai bien et tu es mauvais.", "J'ai bien et tu as tort."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Cp1252ToUtf8(AvoirForStatesOfBeing(c.english, Cp(c.french))), c.expected)
        << c.english;
}

// "environ" becomes "à propos de" before a determiner, with de le merged to du and de les to des,
// and a final "le" becomes "ça". Before "une" or a number it stays as it is.
TEST(FrenchIdioms, AboutBeforeANounIsAProposDe) {
  struct Case {
    const char* french;
    const char* expected;
  } const cases[] = {
      {"Dis-moi environ votre famille.", "Dis-moi à propos de votre famille."},
      {"Il parle environ le livre et environ les films.", "Il parle à propos du livre et à propos des films."},
      {"Je penserai environ le.", "Je penserai à propos de ça."},
      {"Environ la guerre ?", "À propos de la guerre ?"},
      {"Il est venu environ une heure.", "Il est venu environ une heure."},
      {"Environ cinq.", "Environ cinq."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Cp1252ToUtf8(AboutBeforeANoun(Cp(c.french))), c.expected) << c.french;
}

// "besoin" gets "de" before a noun phrase, but not before "pas" or "juste" nor where "de" is
// already there. "quelque" after "de" is dropped, and "maison" after aller gets "à la".
TEST(FrenchIdioms, NeedsTakeDeAndSomeIsThePartitive) {
  FrenchJudge judge;
  // Only four nouns get a gender and any other gives Unknown, so "quelque truc" shows that no
  // article is chosen without one.
  judge.genderOf = [](const Text& noun) {
    if (noun == "eau" || noun == "soupe") return FrenchGender::Feminine;
    if (noun == "pain" || noun == "lieu") return FrenchGender::Masculine;
    return FrenchGender::Unknown;
  };
  struct Case {
    const char* french;
    const char* expected;
  } const cases[] = {
      {"Tu as besoin quelque chose ?", "Tu as besoin de quelque chose ?"},
      {"J'ai besoin d'aide et besoin de toi.", "J'ai besoin d'aide et besoin de toi."},
      {"Il a besoin le livre, besoin toi.", "Il a besoin du livre, besoin de toi."},
      {"Nous ne lui avons besoin pas. Tu as besoin juste.", "Nous ne lui avons besoin pas. Tu as besoin juste."},
      {"Il habite à quelque lieu.", "Il habite à quelque lieu."},
      {"J'ai besoin de quelque argent.", "J'ai besoin de argent."},
      {"Je peux avoir quelque eau ?", "Je peux avoir de l'eau ?"},
      {"Quelque pain et quelque soupe.", "Du pain et de la soupe."},
      {"Quelque chose, quelque part, quelques livres, quelque truc.",
       "Quelque chose, quelque part, quelques livres, quelque truc."},
      {"Nous allons maison.", "Nous allons à la maison."},
      {"Tu devrais aller maison, je te dirai plus soir.", "Tu devrais aller à la maison, je te dirai plus tard."},
      {"Une maison.", "Une maison."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Cp1252ToUtf8(RepairNeedsAndSome(Cp(c.french), judge)), c.expected) << c.french;
}

}  // namespace
}  // namespace vokabino
