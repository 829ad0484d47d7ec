// Verbs whose sense the pivots lost, given back from the English-French
// dictionary: English analyses and French units as the installed pairs give
// them, and a small dictionary in FreeDict's shape (Windows-1252 renderings).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "server/apertium/lexical_units.h"
#include "server/french/dictionary_verbs.h"
#include "text/codepage.h"

namespace vokabino {
namespace {

EnglishFrenchDictionary SmallDictionary() {
  EnglishFrenchDictionary d;
  d.renderings["hear"] = {"entendre"};
  d.renderings["feel"] = {"t\xE2ter", "sentir", "sentiment"};
  d.renderings["smell"] = {"sentir", "odeur"};
  d.renderings["listen"] = {"\xE9" "couter"};
  d.renderings["push"] = {"pousser"};
  d.renderings["press"] = {"presser", "appuyer"};
  d.renderings["hate"] = {"ha\xEFr"};
  d.renderings["dislike"] = {"d\xE9tester"};
  d.renderings["joke"] = {"badiner", "badinage"};
  d.renderings["keep"] = {"garder", "conserver", "maintenir"};
  d.renderings["uphold"] = {"maintenir"};
  d.renderings["depress"] = {"abattre"};
  d.renderings["fell"] = {"abattre"};
  d.renderings["want"] = {"d\xE9sir", "vouloir"};
  d.renderings["phone"] = {"t\xE9l\xE9phoner"};
  d.renderings["hand"] = {"main", "ouvrier"};
  d.renderings["give"] = {"donner"};
  d.renderings["hesitate"] = {"barguigner", "h\xE9siter"};
  d.renderings["doubt"] = {"douter", "doute"};
  d.renderings["prove"] = {"d\xE9montrer", "prouver", "\xE9prouver"};
  d.renderings["try"] = {"essayer", "tenter"};
  d.renderings["consider"] = {"consid\xE9rer", "contempler", "estimer"};
  d.renderings["look"] = {"regarder"};
  IndexRenderedWords(d);
  return d;
}

// Stands in for the French spelling dictionary's "po:infi".
bool Infinitive(const Text& word) {
  static const std::set<Text> kInfinitives = {
      "entendre", "t\xE2ter", "sentir", "\xE9" "couter", "pousser", "presser", "appuyer", "ha\xEFr",
      "d\xE9tester", "badiner", "garder", "conserver", "maintenir", "abattre", "vouloir",
      "t\xE9l\xE9phoner", "donner",
      "barguigner", "h\xE9siter", "douter", "d\xE9montrer", "prouver", "\xE9prouver", "essayer",
      "tenter", "consid\xE9rer", "contempler", "estimer", "regarder"};
  return kInfinitives.count(word) > 0;
}

struct VerbCase {
  const char* english;   // the English analysis after its readings were chosen
  const char* french;    // the French units before generation (UTF-8)
  int changed;
  const char* expected;  // the French units after the rule
};

TEST(DictionaryVerbs, AVerbInAnotherWordsSenseTakesTheDictionarysOneVerb) {
  const VerbCase cases[] = {
      // "hear" -> Catalan "sentir" -> "sentir", which the dictionary gives for
      // "feel" and "smell": "entendre", tags kept for the generator.
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^heard/hear<vblex><past>/hear<vblex><pp>$ "
       "^it/prpers<prn><obj><p3><nt><sg>$^./.<sent>$",
       "^je<prn><tn><p1><mf><sg>$ ^le<prn><pro><p3><m><sg>$ ^avoir<vbhaver><pri><p1><sg>$ "
       "^sentir<vblex><pp><m><sg>$^.<sent>$",
       1,
       "^je<prn><tn><p1><mf><sg>$ ^le<prn><pro><p3><m><sg>$ ^avoir<vbhaver><pri><p1><sg>$ "
       "^entendre<vblex><pp><m><sg>$^.<sent>$"},
      // A command: "presser" is "press", "push" has "pousser".
      {"^Push/push<vblex><imp>$ ^the/the<det><def><sp>$ ^door/door<n><sg>$^./.<sent>$",
       "^presser<vblex><imp><p2><sg>$ ^le<det><def><f><sg>$ ^porte<n><f><sg>$^.<sent>$", 1,
       "^pousser<vblex><imp><p2><sg>$ ^le<det><def><f><sg>$ ^porte<n><f><sg>$^.<sent>$"},
      // Several verbs, one of them a cognate of the English verb: that one
      // ("essayer" is "try").
      {"^Prove/prove<vblex><imp>$ ^it/prpers<prn><obj><p3><nt><sg>$^./.<sent>$",
       "^essayer<vblex><imp><p2><sg>$^-<guio>$^le<prn><pro><p3><m><sg>$^.<sent>$", 1,
       "^prouver<vblex><imp><p2><sg>$^-<guio>$^le<prn><pro><p3><m><sg>$^.<sent>$"},
      // Must not act: two cognates ("considérer", "contempler") leave no sure choice.
      {"^Consider/consider<vblex><imp>$ ^it/prpers<prn><obj><p3><nt><sg>$^./.<sent>$",
       "^regarder<vblex><imp><p2><sg>$^-<guio>$^le<prn><pro><p3><m><sg>$^.<sent>$", 0,
       "^regarder<vblex><imp><p2><sg>$^-<guio>$^le<prn><pro><p3><m><sg>$^.<sent>$"},
      // Must not act: the one cognate begins with "h" ("hésiter"), which may be aspirated.
      {"^You/prpers<prn><subj><p2><mf><sp>$ ^should/should<vbmod><pres>$ ^not/not<adv>$ "
       "^hesitate/hesitate<vblex><inf>$^./.<sent>$",
       "^tu<prn><tn><p2><mf><sg>$ ^ne<adv>$ ^devoir<vbmod><cni><p2><sg>$ ^pas<adv>$ "
       "^douter<vblex><inf>$^.<sent>$",
       0,
       "^tu<prn><tn><p2><mf><sg>$ ^ne<adv>$ ^devoir<vbmod><cni><p2><sg>$ ^pas<adv>$ "
       "^douter<vblex><inf>$^.<sent>$"},
      // Must not act: the verb is one the dictionary gives for the English one.
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^hear/hear<vblex><pres>$ ^you/prpers<prn><obj><p2><mf><sp>$^./.<sent>$",
       "^je<prn><tn><p1><mf><sg>$ ^te<prn><pro><p2><mf><sg>$ ^entendre<vblex><pri><p1><sg>$^.<sent>$", 0,
       "^je<prn><tn><p1><mf><sg>$ ^te<prn><pro><p2><mf><sg>$ ^entendre<vblex><pri><p1><sg>$^.<sent>$"},
      // Must not act: "plaisanter" is no headword's rendering, a sense the
      // dictionary left out rather than another word's.
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^joke/joke<vblex><pres>$^./.<sent>$",
       "^je<prn><tn><p1><mf><sg>$ ^plaisanter<vblex><pri><p1><sg>$^.<sent>$", 0,
       "^je<prn><tn><p1><mf><sg>$ ^plaisanter<vblex><pri><p1><sg>$^.<sent>$"},
      // Must not act: the one verb begins with "h" ("haïr"), which may be aspirated.
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^hate/hate<vblex><pres>$ ^him/prpers<prn><obj><p3><m><sg>$^./.<sent>$",
       "^je<prn><tn><p1><mf><sg>$ ^le<prn><pro><p3><m><sg>$ ^d\xC3\xA9tester<vblex><pri><p1><sg>$^.<sent>$", 0,
       "^je<prn><tn><p1><mf><sg>$ ^le<prn><pro><p3><m><sg>$ ^d\xC3\xA9tester<vblex><pri><p1><sg>$^.<sent>$"},
      // Must not act: the dictionary gives "keep" several verbs; none is sure.
      {"^Keep/keep<vblex><imp>$ ^it/prpers<prn><obj><p3><nt><sg>$^./.<sent>$",
       "^retenir<vblex><imp><p2><sg>$^-<guio>$^le<prn><pro><p3><m><sg>$^.<sent>$", 0,
       "^retenir<vblex><imp><p2><sg>$^-<guio>$^le<prn><pro><p3><m><sg>$^.<sent>$"},
      // Must not act: "déprimer" is a cognate of "depress".
      {"^It/prpers<prn><subj><p3><nt><sg>$ ^depresses/depress<vblex><pres><p3><sg>$ "
       "^me/prpers<prn><obj><p1><mf><sg>$^./.<sent>$",
       "^cela<prn><tn><nt>$ ^me<prn><pro><p1><mf><sg>$ ^d\xC3\xA9primer<vblex><pri><p3><sg>$^.<sent>$", 0,
       "^cela<prn><tn><nt>$ ^me<prn><pro><p1><mf><sg>$ ^d\xC3\xA9primer<vblex><pri><p3><sg>$^.<sent>$"},
      // Must not act: "phone" may be a noun, and the verbs pair only as
      // "want" - "vouloir", "can" - "pouvoir", "phone" - "téléphoner".
      {"^If/if<cnjsub>$ ^you/prpers<prn><subj><p2><mf><sp>$ ^want/want<vblex><inf>/want<vblex><pres>$^,/,<cm>$ "
       "^you/prpers<prn><subj><p2><mf><sp>$ ^can/can<n><sg>/can<vbmod><pres>/can<vblex><pres>$ "
       "^phone/phone<n><sg>/phone<vblex><inf>$ ^me/prpers<prn><obj><p1><mf><sg>$^./.<sent>$",
       "^Si<cnjadv>$ ^tu<prn><tn><p2><mf><sg>$ ^vouloir<vbmod><pri><p2><sg>$^,<cm>$ "
       "^me<prn><pro><p1><mf><sg>$ ^pouvoir<vbmod><pri><p2><sg>$ ^pousser<vblex><inf>$^.<sent>$",
       0,
       "^Si<cnjadv>$ ^tu<prn><tn><p2><mf><sg>$ ^vouloir<vbmod><pri><p2><sg>$^,<cm>$ "
       "^me<prn><pro><p1><mf><sg>$ ^pouvoir<vbmod><pri><p2><sg>$ ^pousser<vblex><inf>$^.<sent>$"},
      // Must not act: more French verbs than English ones, no sure pairing.
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^heard/hear<vblex><past>$ ^it/prpers<prn><obj><p3><nt><sg>$^./.<sent>$",
       "^je<prn><tn><p1><mf><sg>$ ^aller<vblex><pri><p1><sg>$ ^sentir<vblex><inf>$^.<sent>$", 0,
       "^je<prn><tn><p1><mf><sg>$ ^aller<vblex><pri><p1><sg>$ ^sentir<vblex><inf>$^.<sent>$"},
      // Must not act: a particle changes the verb's meaning ("give up").
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^gave/give<vblex><past>$ ^up/up<adv>$^./.<sent>$",
       "^je<prn><tn><p1><mf><sg>$ ^avoir<vbhaver><pri><p1><sg>$ ^presser<vblex><pp><m><sg>$^.<sent>$", 0,
       "^je<prn><tn><p1><mf><sg>$ ^avoir<vbhaver><pri><p1><sg>$ ^presser<vblex><pp><m><sg>$^.<sent>$"},
      // Must not act: a pronominal French verb ("se sentir") would lose its sense.
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^hear/hear<vblex><pres>$^./.<sent>$",
       "^je<prn><tn><p1><mf><sg>$ ^me<prn><pro><ref><p1><mf><sg>$ ^sentir<vblex><pri><p1><sg>$^.<sent>$", 0,
       "^je<prn><tn><p1><mf><sg>$ ^me<prn><pro><ref><p1><mf><sg>$ ^sentir<vblex><pri><p1><sg>$^.<sent>$"},
      // Must not act: the English word has two lemmas ("saw": "see" or "saw").
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^saw/see<vblex><past>/saw<vblex><pres>$ ^it/prpers<prn><obj><p3><nt><sg>$^./.<sent>$",
       "^je<prn><tn><p1><mf><sg>$ ^le<prn><pro><p3><m><sg>$ ^avoir<vbhaver><pri><p1><sg>$ "
       "^presser<vblex><pp><m><sg>$^.<sent>$",
       0,
       "^je<prn><tn><p1><mf><sg>$ ^le<prn><pro><p3><m><sg>$ ^avoir<vbhaver><pri><p1><sg>$ "
       "^presser<vblex><pp><m><sg>$^.<sent>$"},
  };
  const EnglishFrenchDictionary dictionary = SmallDictionary();
  for (const VerbCase& c : cases) {
    const LexicalStream english = ReadLexicalStream(c.english);
    LexicalStream french = ReadLexicalStream(c.french);
    EXPECT_EQ(RenderVerbsByDictionary(english, french, dictionary, Infinitive), c.changed) << c.english;
    EXPECT_EQ(WriteLexicalStream(french), c.expected) << c.english;
  }
}

TEST(DictionaryVerbs, TheSoleVerbIsTheOneSingleWordInfinitive) {
  struct Case {
    std::vector<Text> renderings;
    const char* sole;
  };
  const Case cases[] = {
      {{"entendre"}, "entendre"},
      {{"d\xE9sir", "souhait", "vouloir"}, "vouloir"},       // nouns passed over
      {{"avoir lieu", "donner"}, "donner"},                 // a phrase passed over
      {{"Pousser", "pousser"}, "pousser"},                  // the same verb twice
      // Must find none:
      {{"garder", "conserver"}, ""},                        // two verbs
      {{"main", "ouvrier"}, ""},                            // no infinitive ("ouvrier")
      {{"\xEAtre d'accord"}, ""},                           // phrases only
      {{}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(SoleVerbRendering(c.renderings, Infinitive), c.sole);
}

TEST(DictionaryVerbs, TheChooserCountsVerbsInAnotherWordsSense) {
  struct Case {
    const char* english;
    const char* french;
    int unlisted;
  };
  const Case cases[] = {
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^heard/hear<vblex><past>$^./.<sent>$",
       "^je<prn><tn><p1><mf><sg>$ ^\xC3\xA9" "couter<vblex><pri><p1><sg>$^.<sent>$", 1},
      // Keep's several verbs do not matter to the count: "retenir" is none of them
      // but no headword gives it either.
      {"^Keep/keep<vblex><imp>$^./.<sent>$", "^retenir<vblex><imp><p2><sg>$^.<sent>$", 0},
      {"^Keep/keep<vblex><imp>$^./.<sent>$", "^presser<vblex><imp><p2><sg>$^.<sent>$", 1},
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^heard/hear<vblex><past>$^./.<sent>$",
       "^je<prn><tn><p1><mf><sg>$ ^entendre<vblex><pri><p1><sg>$^.<sent>$", 0},
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^heard/hear<vblex><past>$^./.<sent>$",
       "^je<prn><tn><p1><mf><sg>$ ^bruit<n><m><sg>$^.<sent>$", 0},  // no verb to pair with
  };
  const EnglishFrenchDictionary dictionary = SmallDictionary();
  for (const Case& c : cases) {
    EXPECT_EQ(CountUnlistedVerbs(ReadLexicalStream(c.english), ReadLexicalStream(c.french), dictionary),
              c.unlisted)
        << c.french;
  }
}

// The installed French spelling dictionary tells an infinitive from a noun or
// an adjective in "-er" and from another form of a verb.
TEST(DictionaryVerbs, TheSpellingDictionaryKnowsInfinitives) {
  FrenchLexicon lexicon;
  ASSERT_EQ(LoadFrenchLexicon(lexicon), "");
  EXPECT_TRUE(IsFrenchInfinitive(lexicon, "parler"));
  EXPECT_TRUE(IsFrenchInfinitive(lexicon, "entendre"));
  EXPECT_TRUE(IsFrenchInfinitive(lexicon, "d\xEEner"));  // a noun as well
  EXPECT_FALSE(IsFrenchInfinitive(lexicon, "loyer"));
  EXPECT_FALSE(IsFrenchInfinitive(lexicon, "ouvrier"));
  EXPECT_FALSE(IsFrenchInfinitive(lexicon, "centre"));
  EXPECT_FALSE(IsFrenchInfinitive(lexicon, "entendu"));
  FrenchLexicon none;  // not loaded: no word is taken for a verb
  EXPECT_FALSE(IsFrenchInfinitive(none, "parler"));
}

}  // namespace
}  // namespace vokabino
