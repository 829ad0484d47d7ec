/*
 * Tests the French word-order repairs, each a function that takes Windows-1252 French, often with
 * the English it came from, and returns repaired text. Each case is written in UTF-8, converted
 * with Cp before the call and back with Cp1252ToUtf8 before comparing, so a repair that mangles an
 * accented byte fails. Some repairs also take a FrenchJudge, and the tests fill its genderOf or
 * knowsWord callback with a small fixed word list, so results depend only on the words named
 * there. Cases that expect their input back mark where a repair must not act.
 */
#include "server/french_word_order.h"

#include <gtest/gtest.h>

#include "text/codepage.h"

namespace vokabino {
namespace {

// Cases are written in UTF-8 for reading; the functions work on Windows-1252.
Text Cp(const char* utf8) { return Utf8ToCp1252(utf8); }

// Object pronouns written before a modal (pouvoir, vouloir, devoir, aller) are expected to move
// after it, next to the infinitive, even across "pas" and with two pronouns kept in order; a stray
// "à" after aller is dropped; a subjunctive "puisses" is not touched. No elision is expected, so
// the result keeps "me aider".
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
  // Each failure streams the French input so the case can be found.
  for (const Case& c : cases)
    EXPECT_EQ(Cp1252ToUtf8(PronounsBeforeTheInfinitive(Cp(c.french))), c.expected) << c.french;
}

// "ne" is expected after Personne or Rien only when the English starts with a negative subject
// (Nobody, No one, Nothing) and a verb follows; an existing "ne", "Rien de", or a line with no
// verb stays as is, and "A person knows" shows that the French word alone is not enough.
TEST(FrenchWordOrder, NegativeSubjectsTakeNe) {
  struct Case {
    const char* english;
    const char* french;
    const char* expected;
  } const cases[] = {
      {"Nobody knows.", "Personne sait.", "Personne ne sait."},
      {"No one came.", "Personne est venu.", "Personne ne est venu."},
      {"Nothing happened.", "Rien est passé.", "Rien ne est passé."},
      {"Nobody knows.", "Personne ne sait.", "Personne ne sait."},
      {"Nothing new.", "Rien de nouveau.", "Rien de nouveau."},
      // Only when the English subject is the negative one.
      {"A person knows.", "Personne sait.", "Personne sait."},
      {"Nobody.", "Personne.", "Personne."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Cp1252ToUtf8(NeAfterNegativeSubject(c.english, Cp(c.french))), c.expected)
        << c.english;
}

// "lui" is expected to become le or la when the English has "him" or "her" as the object of a verb
// taking a direct object, including "waited for him"; verbs with an indirect object (talk to,
// tell, give) keep lui. A possessive "her car", a sentence with both "him" and "her", and "lui"
// after a preposition stay. A hyphenated command follows the same rule: "Tue-lui" becomes "Tue-le"
// but "Dis-lui" stays.
TEST(FrenchWordOrder, HimAndHerAsDirectObjectsAreLeAndLa) {
  struct Case {
    const char* english;
    const char* french;
    const char* expected;
  } const cases[] = {
      {"I will kill him.", "Je lui tuerai.", "Je le tuerai."},
      {"I want to see her.", "Je veux lui voir.", "Je veux la voir."},
      {"I love her.", "Je lui aime.", "Je la aime."},
      {"We waited for him.", "Nous lui attendons.", "Nous le attendons."},
      {"Call her again.", "Lui appelle encore.", "La appelle encore."},
      // An indirect object stays: "parler", "dire" take "à".
      {"I talked to him.", "Je lui ai parlé.", "Je lui ai parlé."},
      {"Tell him.", "Lui dis.", "Lui dis."},
      // "Her" owning a noun says nothing; both said: unknown which.
      {"I saw her car.", "Je lui vois la voiture.", "Je lui vois la voiture."},
      {"He saw her.", "Il lui voit.", "Il la voit."},
      {"Kill him!", "Tue-lui !", "Tue-le !"},
      {"Tell him!", "Dis-lui !", "Dis-lui !"},
      {"I saw him yesterday.", "Je lui ai vu hier.", "Je le ai vu hier."},
      {"I gave him a book.", "Je lui ai donné un livre.", "Je lui ai donné un livre."},
      {"She told him about her.", "Elle lui aime.", "Elle lui aime."},
      // After a preposition it is the stressed pronoun.
      {"I went with him.", "Je suis allé avec lui trouver.", "Je suis allé avec lui trouver."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Cp1252ToUtf8(DirectObjectPronouns(c.english, Cp(c.french))), c.expected)
        << c.english;
}

// Redundant "il" or "c'" after Où, Quand or Comment is dropped and the verb agrees with the noun
// phrase, so "est mes clés" becomes "sont" and "c'était les enfants" becomes "étaient". A "what
// is" question becomes Quel, Quelle or Quels, with gender from genderOf; "plans" has no gender in
// the judge yet is expected to give Quels. A lowercase start stays lowercase.
TEST(FrenchWordOrder, WhatIsQuestionsAskedTheFrenchWay) {
  FrenchJudge judge;
  judge.genderOf = [](const Text& noun) {
    if (noun == "adresse" || noun == "voiture") return FrenchGender::Feminine;
    // The noun is written as Windows-1252 bytes because the judge is handed the converted text,
    // not UTF-8.
    if (noun == "probl\xE8me") return FrenchGender::Masculine;
    return FrenchGender::Unknown;
  };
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

// "pour" between a question word (où, comment, ce que) and an infinitive is expected to go, with
// "ce que" becoming "quoi" and keeping any capital; "pour" before a pronoun or a name, or after a
// comma, stays.
TEST(FrenchWordOrder, QuestionWordsTakeTheInfinitiveStraightAfter) {
  struct Case {
    const char* french;
    const char* expected;
  } const cases[] = {
      {"Je ne sais pas ce que pour faire.", "Je ne sais pas quoi faire."},
      {"Il sait où pour aller et comment pour partir.", "Il sait où aller et comment partir."},
      {"Ce que pour dire ?", "Quoi dire ?"},
      // "pour" with its own meaning stays.
      {"C'est ce que pour toi.", "C'est ce que pour toi."},
      {"Je viens où pour Marie.", "Je viens où pour Marie."},
      {"ce que, pour partir", "ce que, pour partir"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Cp1252ToUtf8(QuestionWordBeforeInfinitive(Cp(c.french))), c.expected) << c.french;
}

// When the English opens with "Don't" or "Do not" and no subject follows, "Vous" is expected to
// go, the capital moves to Ne or N', and an imperfect becomes the present form ("disiez" to
// "dites", "étiez" to "soyez"). Every form a case expects to be produced is one knowsWord accepts;
// forms already in the present, like "ouvrez" and "touchez", are left.
TEST(FrenchWordOrder, NegativeCommandsHaveNoSubjectAndThePresent) {
  FrenchJudge judge;
  judge.knowsWord = [](const Text& word) {
    return word == "dites" || word == "regardez" || word == "soyez" || word == "oubliez";
  };
  struct Case {
    const char* english;
    const char* french;
    const char* expected;
  } const cases[] = {
      {"Don't forget your keys.", "Vous n'oubliez pas vos clés.", "N'oubliez pas vos clés."},
      {"Do not open the door.", "Vous n'ouvrez pas la porte.", "N'ouvrez pas la porte."},
      {"Don't tell me what to say.", "Ne me disiez pas quoi dire.", "Ne me dites pas quoi dire."},
      {"Don't look at it.", "Ne le regardiez pas.", "Ne le regardez pas."},
      {"Don't be late.", "Vous ne étiez pas en retard.", "Ne soyez pas en retard."},
      {"Don't touch it.", "Ne le touchez pas.", "Ne le touchez pas."},
      // Not a command: the subject stays.
      {"You don't forget.", "Vous n'oubliez pas.", "Vous n'oubliez pas."},
      {"Don't you know?", "Vous ne saviez pas ?", "Vous ne saviez pas ?"},
      {"Don't you dare.", "Vous ne osiez pas.", "Vous ne osiez pas."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Cp1252ToUtf8(RepairNegativeCommand(c.english, Cp(c.french), judge)), c.expected)
        << c.english;
}

// Être with right, wrong, hungry, thirsty or afraid is expected to become avoir with a noun,
// keeping tense and negation: "étais bien" becomes "avais raison", "sera droite" becomes "aura
// raison", and "J'ai fait peur" becomes "J'ai eu peur". A demonstrative subject, "right" followed
// by more words, "Turn right", an inverted English question and "You scare me" stay.
TEST(FrenchWordOrder, StatesOfBeingAreSaidWithAvoir) {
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

// After a hyphenated command, "à" plus a stressed pronoun is expected to join with a hyphen: moi
// stays moi, lui stays lui, and eux becomes leur. "moitié" is not a pronoun, and a command with no
// hyphenated pronoun is left.
TEST(FrenchWordOrder, ACommandsPronounsAreJoinedToIt) {
  struct Case {
    const char* french;
    const char* expected;
  } const cases[] = {
      {"Donne-le à moi.", "Donne-le-moi."},
      {"Montre-la à lui et donne-les à eux !", "Montre-la-lui et donne-les-leur !"},
      {"Donne-le à moitié.", "Donne-le à moitié."},
      {"Donne le livre à moi.", "Donne le livre à moi."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Cp1252ToUtf8(JoinedPronounsAfterCommand(Cp(c.french))), c.expected) << c.french;
}

// "environ" before a determiner or pronoun is expected to become "à propos de", with le contracted
// to du and les to des, and "environ le" at the end becomes "à propos de ça"; a capital "Environ"
// gives "À". Before a time or a number it keeps its meaning and stays.
TEST(FrenchWordOrder, AboutBeforeANounIsAProposDe) {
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

// "besoin" is expected to gain "de" before a noun phrase or pronoun ("le livre" becomes "du
// livre"), but not when de or d' is already there, or before pas or juste. "quelque" with a noun
// whose gender genderOf gives becomes a partitive: du pain, de la soupe, and de l' before the
// vowel in eau. After "besoin de", quelque is simply dropped even for "argent", which has no
// gender in the judge. "quelque lieu" after à, quelque chose, quelque part, quelques and a noun of
// unknown gender stay. "allons maison" gains "à la".
TEST(FrenchWordOrder, NeedsTakeDeAndSomeIsThePartitive) {
  FrenchJudge judge;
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
      {"Une maison.", "Une maison."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Cp1252ToUtf8(RepairNeedsAndSome(Cp(c.french), judge)), c.expected) << c.french;
}

// A verb opening an English command, directly or after Ne, N' or a pronoun, is expected to take
// the second-person -s ("Prend" to "Prends", "met" to "mets", "attend" to "attends"), including
// before a hyphenated pronoun; "Regarde" already has its imperative form. An English subject or a
// question leaves the third person.
TEST(FrenchWordOrder, ACommandToYouTakesTheImperative) {
  struct Case {
    const char* english;
    const char* french;
    const char* expected;
  } const cases[] = {
      {"Take this.", "Prend ceci.", "Prends ceci."},
      {"Don't put it there.", "Ne le met pas là.", "Ne le mets pas là."},
      {"Get out!", "Sort !", "Sors !"},
      {"Take it.", "Prend-le.", "Prends-le."},
      {"Answer me.", "Répond-moi.", "Réponds-moi."},
      {"Don't wait.", "N'attend pas.", "N'attends pas."},
      {"Look at this.", "Regarde ceci.", "Regarde ceci."},
      // Not a command: the third person stays.
      {"He takes this.", "Il prend ceci.", "Il prend ceci."},
      {"Does that make sense?", "Fait ce sens ?", "Fait ce sens ?"},
      {"Everything is fine.", "Tout va bien.", "Tout va bien."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Cp1252ToUtf8(SecondPersonCommand(c.english, Cp(c.french))), c.expected) << c.english;
}

}  // namespace
}  // namespace vokabino
