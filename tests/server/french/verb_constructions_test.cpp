// French verbs whose object is built otherwise than the English one, on the
// French units as the installed pairs' transfer gives them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/apertium/lexical_units.h"
#include "server/french/verb_constructions.h"

namespace vokabino {
namespace {

// One row: the French units as transfer gives them, the English verb lemmas
// FrenchVerbConstructions is told were in the source, the directObjects string, and the expected
// stream.
struct ConstructionCase {
  const char* units;
  // These are lemmas as ReadConstructionVerbs returns them. Some rows act only when their verb is
  // here: "Presser" becomes "Appuyer sur" with {"press"}, but "assister le médecin" stays with
  // {"assist"}.
  std::vector<std::string> englishVerbs;
  // In the shown rows, "" lets a third-person "le" become "y" or "en", while "m", "f" or "p" make
  // it "lui" or "leur".
  const char* directObjects;
  // When this is null, the row's own input must come back and the returned count must be zero.
  const char* mended;  // null: must stay as it is
};

// Runs the rule once and checks two things. The written stream must equal mended, or the input
// text when mended is null. The returned count must be positive exactly when a change was
// expected. The unchanged check holds only if reading and writing a stream gives back the same
// text.
void ExpectMended(const ConstructionCase& c) {
  LexicalStream french = ReadLexicalStream(c.units);
  const int changed = FrenchVerbConstructions(french, c.englishVerbs, c.directObjects);
  EXPECT_EQ(WriteLexicalStream(french), c.mended ? c.mended : c.units) << c.units;
  EXPECT_EQ(changed > 0, c.mended != nullptr) << c.units;
}

// Rows where French puts a preposition before an object that English takes directly. "répondre le
// lettre" gains "à" whether the verb is a participle, a present with "ne … jamais" around it, or
// an infinitive after "devoir" or "de". "entrer" gains "dans" only with {"enter"} and a noun group
// after it, and not before "mot de passe".
TEST(VerbConstructions, PrepositionComesBeforeTheObject) {
  const ConstructionCase cases[] = {
      // Past participle, negative with an adverb between, infinitive after a modal.
      {"^Elle<prn><tn><p3><f><sg>$ ^avoir<vbhaver><pri><p3><sg>$ ^répondre<vblex><pp><m><sg>$ "
       "^le<det><def><f><sg>$ ^lettre<n><f><sg>$^.<sent>$",
       {}, "",
       "^Elle<prn><tn><p3><f><sg>$ ^avoir<vbhaver><pri><p3><sg>$ ^répondre<vblex><pp><m><sg>$ "
       "^à<pr>$ ^le<det><def><f><sg>$ ^lettre<n><f><sg>$^.<sent>$"},
      {"^Il<prn><tn><p3><m><sg>$ ^ne<adv>$ ^obéir<vblex><pri><p3><sg>$ ^jamais<adv>$ "
       "^son<det><pos><mf><sg>$ ^père<n><m><sg>$^.<sent>$",
       {}, "",
       "^Il<prn><tn><p3><m><sg>$ ^ne<adv>$ ^obéir<vblex><pri><p3><sg>$ ^jamais<adv>$ "
       "^à<pr>$ ^son<det><pos><mf><sg>$ ^père<n><m><sg>$^.<sent>$"},
      {"^Nous<prn><tn><p1><mf><pl>$ ^devoir<vbmod><pri><p1><pl>$ ^téléphoner<vblex><inf>$ "
       "^Marie<np><ant><f><sg>$^.<sent>$",
       {}, "",
       "^Nous<prn><tn><p1><mf><pl>$ ^devoir<vbmod><pri><p1><pl>$ ^téléphoner<vblex><inf>$ "
       "^à<pr>$ ^Marie<np><ant><f><sg>$^.<sent>$"},
      {"^Je<prn><tn><p1><mf><sg>$ ^refuser<vblex><pri><p1><sg>$ ^de<pr>$ ^répondre<vblex><inf>$ "
       "^cela<prn><tn><nt>$^.<sent>$",
       {}, "",
       "^Je<prn><tn><p1><mf><sg>$ ^refuser<vblex><pri><p1><sg>$ ^de<pr>$ ^répondre<vblex><inf>$ "
       "^à<pr>$ ^cela<prn><tn><nt>$^.<sent>$"},
      // The imperative keeps the person and the capital the command rule gave it.
      {"^Presser<vblex><imp><p2><sg>$ ^le<det><def><m><sg>$ ^bouton<n><m><sg>$^.<sent>$",
       {"press"}, "",
       "^Appuyer<vblex><imp><p2><sg>$ ^sur<pr>$ ^le<det><def><m><sg>$ ^bouton<n><m><sg>$^.<sent>$"},
      {"^Entrer<vblex><imp><p2><pl>$ ^dans<pr>$ ^le<det><def><f><sg>$ ^cuisine<n><f><sg>$^.<sent>$",
       {"enter"}, "", nullptr},
      {"^Ils<prn><tn><p3><m><pl>$ ^être<vbser><pri><p3><pl>$ ^entrer<vblex><pp><m><pl>$ "
       "^le<det><def><f><sg>$ ^banque<n><f><sg>$^.<sent>$",
       {"enter"}, "",
       "^Ils<prn><tn><p3><m><pl>$ ^être<vbser><pri><p3><pl>$ ^entrer<vblex><pp><m><pl>$ "
       "^dans<pr>$ ^le<det><def><f><sg>$ ^banque<n><f><sg>$^.<sent>$"},
      // Must not act: no object, an object pronoun before the verb, a clause,
      // what one types after "entrer", an English verb the row does not name.
      {"^Il<prn><tn><p3><m><sg>$ ^ne<adv>$ ^répondre<vblex><pri><p3><sg>$ ^pas<adv>$^.<sent>$", {}, "",
       nullptr},
      {"^Je<prn><tn><p1><mf><sg>$ ^lui<prn><pro><p3><mf><sg>$ ^avoir<vbhaver><pri><p1><sg>$ "
       "^répondre<vblex><pp><m><sg>$ ^hier<adv>$^.<sent>$",
       {}, "", nullptr},
      {"^Il<prn><tn><p3><m><sg>$ ^répondre<vblex><pri><p3><sg>$ ^que<cnjsub>$ "
       "^il<prn><tn><p3><m><sg>$ ^venir<vblex><fti><p3><sg>$^.<sent>$",
       {}, "", nullptr},
      {"^Entrer<vblex><imp><p2><sg>$ ^votre<det><pos><mf><sg>$ ^mot<n><m><sg># de passe$^.<sent>$",
       {"enter"}, "", nullptr},
      {"^Il<prn><tn><p3><m><sg>$ ^entrer<vblex><pri><p3><sg>$ ^le<det><def><f><sg>$ "
       "^voiture<n><f><sg>$^.<sent>$",
       {"bring"}, "", nullptr},
      {"^Il<prn><tn><p3><m><sg>$ ^assister<vblex><pri><p3><sg>$ ^le<det><def><m><sg>$ "
       "^médecin<n><m><sg>$^.<sent>$",
       {"assist"}, "", nullptr},
  };
  // Each row runs on its own stream, and a failing row prints its input.
  for (const ConstructionCase& c : cases) ExpectMended(c);
}

// Rows where the verb or its preposition is replaced. "faillir" becomes "échouer" with {"fail"},
// but not before an infinitive or after an object pronoun. "marier" becomes "épouser" with
// {"marry"} unless a reflexive "se" or "me" goes with it. "payer pour" drops "pour" before a noun
// group but not before "toi". "à" after "rire" becomes "de" only before a stressed pronoun such as
// "moi".
TEST(VerbConstructions, WrongPrepositionOrNoneWhereFrenchHasOne) {
  const ConstructionCase cases[] = {
      {"^Tout<prn><tn><m><sg>$ ^avoir<vbhaver><pri><p3><sg>$ ^faillir<vblex><pp><m><sg>$^.<sent>$",
       {"fail"}, "",
       "^Tout<prn><tn><m><sg>$ ^avoir<vbhaver><pri><p3><sg>$ ^échouer<vblex><pp><m><sg>$^.<sent>$"},
      {"^Ne<adv>$ ^rire<vblex><imp><p2><sg>$ ^pas<adv>$ ^à<pr>$ ^moi<prn><tn><p1><mf><sg>$^.<sent>$",
       {}, "",
       "^Ne<adv>$ ^rire<vblex><imp><p2><sg>$ ^pas<adv>$ ^de<pr>$ ^moi<prn><tn><p1><mf><sg>$^.<sent>$"},
      {"^Tout<prn><tn><m><sg>$ ^dépendre<vblex><pri><p3><sg>$ ^dans<pr>$ ^le<det><def><m><sg>$ "
       "^temps<n><m><sp>$^.<sent>$",
       {}, "",
       "^Tout<prn><tn><m><sg>$ ^dépendre<vblex><pri><p3><sg>$ ^de<pr>$ ^le<det><def><m><sg>$ "
       "^temps<n><m><sp>$^.<sent>$"},
      {"^Nous<prn><tn><p1><mf><pl>$ ^avoir<vbhaver><pri><p1><pl>$ ^payer<vblex><pp><m><sg>$ "
       "^pour<pr>$ ^le<det><def><mf><pl>$ ^billet<n><m><pl>$^.<sent>$",
       {"pay"}, "",
       "^Nous<prn><tn><p1><mf><pl>$ ^avoir<vbhaver><pri><p1><pl>$ ^payer<vblex><pp><m><sg>$ "
       "^le<det><def><mf><pl>$ ^billet<n><m><pl>$^.<sent>$"},
      {"^Elle<prn><tn><p3><f><sg>$ ^avoir<vbhaver><pri><p3><sg>$ ^marier<vblex><pp><m><sg>$ "
       "^un<det><ind><m><sg>$ ^médecin<n><m><sg>$^.<sent>$",
       {"marry"}, "",
       "^Elle<prn><tn><p3><f><sg>$ ^avoir<vbhaver><pri><p3><sg>$ ^épouser<vblex><pp><m><sg>$ "
       "^un<det><ind><m><sg>$ ^médecin<n><m><sg>$^.<sent>$"},
      {"^Tu<prn><tn><p2><mf><sg>$ ^me<prn><pro><p1><mf><sg>$ ^marier<vblex><fti><p2><sg>$ ^?<sent>$",
       {"marry"}, "",
       "^Tu<prn><tn><p2><mf><sg>$ ^me<prn><pro><p1><mf><sg>$ ^épouser<vblex><fti><p2><sg>$ ^?<sent>$"},
      // "à" is replaced before a stressed pronoun only: before a noun it may say where.
      {"^Ils<prn><tn><p3><m><pl>$ ^avoir<vbhaver><pri><p3><pl>$ ^rire<vblex><pp><m><sg>$ ^à<pr>$ "
       "^le<det><def><f><sg>$ ^table<n><f><sg>$^.<sent>$",
       {}, "", nullptr},
      // Must not act: a preposition of another meaning, "payer pour" before a
      // pronoun, "parler" with a direct object, "se marier" with none, a
      // replacing row with no preposition at all.
      {"^Il<prn><tn><p3><m><sg>$ ^parler<vblex><pri><p3><sg>$ ^avec<pr>$ ^son<det><pos><mf><sg>$ "
       "^frère<n><m><sg>$^.<sent>$",
       {}, "", nullptr},
      {"^Je<prn><tn><p1><mf><sg>$ ^payer<vblex><fti><p1><sg>$ ^pour<pr>$ "
       "^toi<prn><tn><p2><mf><sg>$^.<sent>$",
       {"pay"}, "", nullptr},
      {"^Il<prn><tn><p3><m><sg>$ ^parler<vblex><pri><p3><sg>$ ^le<det><def><m><sg>$ "
       "^français<n><m><sg>$^.<sent>$",
       {}, "", nullptr},
      {"^Ils<prn><tn><p3><m><pl>$ ^se<prn><pro><ref><p3><mf><sp>$ ^être<vbser><pri><p3><pl>$ "
       "^marier<vblex><pp><m><pl>$ ^en<pr>$ ^juin<n><m><sg>$^.<sent>$",
       {"marry"}, "", nullptr},
      {"^Il<prn><tn><p3><m><sg>$ ^avoir<vbhaver><pri><p3><sg>$ ^faillir<vblex><pp><m><sg>$ "
       "^venir<vblex><inf>$^.<sent>$",
       {"fail"}, "", nullptr},
      {"^Son<det><pos><mf><pl>$ ^œil<n><m><pl>$ ^le<prn><pro><p3><m><sg>$ ^avoir<vbhaver><pri><p3><pl>$ "
       "^faillir<vblex><pp><m><sg>$^.<sent>$",
       {"fail"}, "m", nullptr},
      {"^Je<prn><tn><p1><mf><sg>$ ^me<prn><pro><p1><mf><sg>$ ^marier<vblex><fti><p1><sg>$ "
       "^demain<adv>$^.<sent>$",
       {"marry"}, "", nullptr},
  };
  for (const ConstructionCase& c : cases) ExpectMended(c);
}

// Rows where a third-person object pronoun before the verb takes the form that a verb built with a
// preposition needs. With directObjects "m" or "f", "le" before "répondre" or "obéir" becomes
// "lui" tagged mf. With "p", a plural "le" becomes "leur". With "", the pronoun stands for a
// thing: "y" before a verb built with "à", and "en" before "douter".
TEST(VerbConstructions, PronounBeforeAVerbBuiltWithAPreposition) {
  const ConstructionCase cases[] = {
      {"^Ne<adv>$ ^le<prn><pro><p3><mf><pl>$ ^obéir<vblex><imp><p2><sg>$ ^pas<adv>$^.<sent>$", {}, "p",
       "^Ne<adv>$ ^leur<prn><pro><p3><mf><pl>$ ^obéir<vblex><imp><p2><sg>$ ^pas<adv>$^.<sent>$"},
      {"^Tu<prn><tn><p2><mf><sg>$ ^le<prn><pro><p3><f><sg>$ ^devoir<vbmod><pri><p2><sg>$ "
       "^obéir<vblex><inf>$^.<sent>$",
       {}, "f",
       "^Tu<prn><tn><p2><mf><sg>$ ^lui<prn><pro><p3><mf><sg>$ ^devoir<vbmod><pri><p2><sg>$ "
       "^obéir<vblex><inf>$^.<sent>$"},
      {"^Nous<prn><tn><p1><mf><pl>$ ^le<prn><pro><p3><m><sg>$ ^avoir<vbhaver><pri><p1><pl>$ "
       "^répondre<vblex><pp><m><sg>$^.<sent>$",
       {}, "m",
       "^Nous<prn><tn><p1><mf><pl>$ ^lui<prn><pro><p3><mf><sg>$ ^avoir<vbhaver><pri><p1><pl>$ "
       "^répondre<vblex><pp><m><sg>$^.<sent>$"},
      // A thing ("it"): "y" before a verb built with "à", "en" with "de".
      {"^Tu<prn><tn><p2><mf><sg>$ ^le<prn><pro><p3><m><sg>$ ^devoir<vbmod><pri><p2><sg>$ "
       "^répondre<vblex><inf>$^.<sent>$",
       {}, "",
       "^Tu<prn><tn><p2><mf><sg>$ ^y<prn><pro><adv>$ ^devoir<vbmod><pri><p2><sg>$ "
       "^répondre<vblex><inf>$^.<sent>$"},
      {"^Je<prn><tn><p1><mf><sg>$ ^le<prn><pro><p3><m><sg>$ ^douter<vblex><pri><p1><sg>$^.<sent>$", {}, "",
       "^Je<prn><tn><p1><mf><sg>$ ^en<prn><pro><adv>$ ^douter<vblex><pri><p1><sg>$^.<sent>$"},
      // Must not act: "la" English did not name as a person, a verb built
      // without a preposition, a verb built with "dans".
      {"^Tu<prn><tn><p2><mf><sg>$ ^le<prn><pro><p3><f><sg>$ ^devoir<vbmod><pri><p2><sg>$ "
       "^répondre<vblex><inf>$^.<sent>$",
       {}, "", nullptr},
      {"^Il<prn><tn><p3><m><sg>$ ^le<prn><pro><p3><m><sg>$ ^entrer<vblex><pri><p3><sg>$^.<sent>$",
       {"enter"}, "", nullptr},
      {"^Ne<adv>$ ^le<prn><pro><p3><mf><pl>$ ^regarder<vblex><imp><p2><sg>$ ^pas<adv>$^.<sent>$", {}, "p",
       nullptr},
  };
  // A feminine "le" with "" stays as it is. So does "le" before a verb built with no preposition
  // ("regarder") or with "dans" ("entrer").
  for (const ConstructionCase& c : cases) ExpectMended(c);
}

// ReadConstructionVerbs reads the English analyser's units and returns which of the lemmas that
// the rows name are present.
TEST(VerbConstructions, EnglishVerbsTheRowsName) {
  LexicalStream english = ReadLexicalStream(
      "^He/prpers<prn><subj><p3><m><sg>$ ^pressed/press<vblex><past>/press<vblex><pp>$ "
      "^the/the<det><def><sp>$ ^press/press<n><sg>/press<vblex><inf>$ ^and/and<cnjcoo>$ "
      "^ran/run<vblex><past>$^./.<sent>$");
  // "press" is met both as a past verb and as a noun with an infinitive reading, yet it is listed
  // once, and "run" is not listed.
  EXPECT_EQ(ReadConstructionVerbs(english), std::vector<std::string>{"press"});
  // Neither "hurry" nor "up" is a verb the rows name, so the list comes back empty.
  LexicalStream none = ReadLexicalStream("^Hurry/hurry<vblex><imp>$ ^up/up<adv>$^./.<sent>$");
  EXPECT_TRUE(ReadConstructionVerbs(none).empty());
}

}  // namespace
}  // namespace vokabino
