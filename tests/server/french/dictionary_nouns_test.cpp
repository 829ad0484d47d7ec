// Nouns whose sense the pivots lost, given back from the English-French
// dictionary: English analyses and French units in the installed pairs' shape,
// a small dictionary in FreeDict's shape (Windows-1252 renderings), and genders
// standing in for the French spelling dictionary's.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "server/apertium/lexical_units.h"
#include "server/french/dictionary_nouns.h"

namespace vokabino {
namespace {

EnglishFrenchDictionary SmallDictionary() {
  EnglishFrenchDictionary d;
  d.renderings["manner"] = {"mani\xE8re", "sorte"};
  d.renderings["way"] = {"chemin", "fa\xE7on"};
  d.renderings["cane"] = {"b\xE2ton", "canne"};
  d.renderings["reed"] = {"roseau"};
  d.renderings["pool"] = {"piscine", "flaque"};
  d.renderings["group"] = {"groupe"};
  d.renderings["guy"] = {"individu"};
  d.renderings["boy"] = {"gar\xE7on"};
  d.renderings["bank"] = {"banque", "rive"};
  d.renderings["bench"] = {"banc"};
  d.renderings["river"] = {"fleuve", "rivi\xE8re"};
  d.renderings["cabin"] = {"cabane", "cabine"};
  d.renderings["hut"] = {"hutte"};
  d.renderings["harmony"] = {"harmonie"};
  d.renderings["music"] = {"musique"};
  IndexRenderedWords(d);
  return d;
}

FrenchGender Gender(const Text& noun) {
  static const std::map<Text, FrenchGender> kGenders = {
      {"mani\xE8re", FrenchGender::Feminine}, {"sorte", FrenchGender::Feminine},
      {"canne", FrenchGender::Feminine},      {"b\xE2ton", FrenchGender::Masculine},
      {"piscine", FrenchGender::Feminine},    {"flaque", FrenchGender::Feminine},
      {"individu", FrenchGender::Masculine},  {"banque", FrenchGender::Feminine},
      {"rive", FrenchGender::Feminine},       {"cabane", FrenchGender::Feminine},
      {"cabine", FrenchGender::Feminine},     {"harmonie", FrenchGender::Feminine}};
  const auto found = kGenders.find(noun);
  return found == kGenders.end() ? FrenchGender::Unknown : found->second;
}

struct NounCase {
  const char* english;   // the English analysis after its readings were chosen
  const char* french;    // the French units before generation (UTF-8)
  int changed;
  const char* expected;  // the French units after the rule
};

TEST(DictionaryNouns, ANounInAnotherWordsSenseTakesTheDictionarysCognate) {
  const NounCase cases[] = {
      // "façon" is a rendering of "way", not of "manner": the one cognate
      // "manière", of the same gender, with the number the pivot gave.
      {"^Her/her<det><pos><sp>$ ^manners/manner<n><pl>$ ^are/be<vbser><pres>$ ^odd/odd<adj>$^./.<sent>$",
       "^son<det><pos><f><pl>$ ^fa\xC3\xA7on<n><f><pl>$ ^\xC3\xAAtre<vbser><pri><p3><pl>$ "
       "^bizarre<adj><mf><pl>$^.<sent>$",
       1,
       "^son<det><pos><f><pl>$ ^mani\xC3\xA8re<n><f><pl>$ ^\xC3\xAAtre<vbser><pri><p3><pl>$ "
       "^bizarre<adj><mf><pl>$^.<sent>$"},
      // Another gender: the determiner and the adjectives around the noun
      // follow it; an adjective of both genders stays.
      {"^He/prpers<prn><subj><p3><m><sg>$ ^held/hold<vblex><past>$ ^a/a<det><ind><sg>$ "
       "^long/long<adj><sint>$ ^black/black<adj>$ ^cane/cane<n><sg>$^./.<sent>$",
       "^il<prn><tn><p3><m><sg>$ ^tenir<vblex><ifi><p3><sg>$ ^un<det><ind><m><sg>$ "
       "^long<adj><m><sg>$ ^roseau<n><m><sg>$ ^noir<adj><m><sg>$ ^rouge<adj><mf><sg>$^.<sent>$",
       1,
       "^il<prn><tn><p3><m><sg>$ ^tenir<vblex><ifi><p3><sg>$ ^un<det><ind><f><sg>$ "
       "^long<adj><f><sg>$ ^canne<n><f><sg>$ ^noir<adj><f><sg>$ ^rouge<adj><mf><sg>$^.<sent>$"},
      // Must not act: the dictionary lists the French noun for the English one.
      {"^The/the<det><def><sp>$ ^cane/cane<n><sg>$^./.<sent>$",
       "^le<det><def><m><sg>$ ^b\xC3\xA2ton<n><m><sg>$^.<sent>$", 0,
       "^le<det><def><m><sg>$ ^b\xC3\xA2ton<n><m><sg>$^.<sent>$"},
      // Must not act: no cognate among the renderings ("individu" for "guy" is
      // bookish where "garçon" is merely another word's).
      {"^The/the<det><def><sp>$ ^guy/guy<n><sg>$^./.<sent>$",
       "^le<det><def><m><sg>$ ^gar\xC3\xA7on<n><m><sg>$^.<sent>$", 0,
       "^le<det><def><m><sg>$ ^gar\xC3\xA7on<n><m><sg>$^.<sent>$"},
      // Must not act: "pool" has no cognate either, whatever "groupe" is.
      {"^The/the<det><def><sp>$ ^pool/pool<n><sg>$^./.<sent>$",
       "^le<det><def><m><sg>$ ^groupe<n><m><sg>$^.<sent>$", 0,
       "^le<det><def><m><sg>$ ^groupe<n><m><sg>$^.<sent>$"},
      // Must not act: the English word may be a verb as well.
      {"^They/prpers<prn><subj><p3><mf><pl>$ ^manners/manner<n><pl>/manner<vblex><pres><p3><sg>$^./.<sent>$",
       "^ils<prn><tn><p3><m><pl>$ ^fa\xC3\xA7on<n><f><pl>$^.<sent>$", 0,
       "^ils<prn><tn><p3><m><pl>$ ^fa\xC3\xA7on<n><f><pl>$^.<sent>$"},
      // Must not act: a noun beside a noun; compounds turn round in French.
      {"^the/the<det><def><sp>$ ^river/river<n><sg>$ ^bank/bank<n><sg>$^./.<sent>$",
       "^le<det><def><m><sg>$ ^banc<n><m><sg>$ ^de<pr>$ ^fleuve<n><m><sg>$^.<sent>$", 0,
       "^le<det><def><m><sg>$ ^banc<n><m><sg>$ ^de<pr>$ ^fleuve<n><m><sg>$^.<sent>$"},
      // Must not act: the French noun is a cognate of the English one.
      {"^The/the<det><def><sp>$ ^bank/bank<n><sg>$^./.<sent>$",
       "^le<det><def><m><sg>$ ^banc<n><m><sg>$^.<sent>$", 0,
       "^le<det><def><m><sg>$ ^banc<n><m><sg>$^.<sent>$"},
      // Must not act: two cognates ("cabane", "cabine") leave no sure choice.
      {"^The/the<det><def><sp>$ ^cabin/cabin<n><sg>$^./.<sent>$",
       "^le<det><def><f><sg>$ ^hutte<n><f><sg>$^.<sent>$", 0,
       "^le<det><def><f><sg>$ ^hutte<n><f><sg>$^.<sent>$"},
      // Must not act: "accord" is no headword's rendering, a sense the
      // dictionary left out rather than another word's.
      {"^The/the<det><def><sp>$ ^harmony/harmony<n><sg>$^./.<sent>$",
       "^le<det><def><m><sg>$ ^accord<n><m><sg>$^.<sent>$", 0,
       "^le<det><def><m><sg>$ ^accord<n><m><sg>$^.<sent>$"},
      // Must not act: more French nouns than English ones, no sure pairing.
      {"^The/the<det><def><sp>$ ^cane/cane<n><sg>$^./.<sent>$",
       "^le<det><def><m><sg>$ ^roseau<n><m><sg>$ ^de<pr>$ ^le<det><def><f><sg>$ "
       "^musique<n><f><sg>$^.<sent>$",
       0,
       "^le<det><def><m><sg>$ ^roseau<n><m><sg>$ ^de<pr>$ ^le<det><def><f><sg>$ "
       "^musique<n><f><sg>$^.<sent>$"},
  };
  const EnglishFrenchDictionary dictionary = SmallDictionary();
  for (const NounCase& c : cases) {
    LexicalStream french = ReadLexicalStream(c.french);
    EXPECT_EQ(RenderNounsByDictionary(ReadLexicalStream(c.english), french, dictionary, Gender), c.changed)
        << c.french;
    EXPECT_EQ(WriteLexicalStream(french), c.expected) << c.french;
  }
}

}  // namespace
}  // namespace vokabino
