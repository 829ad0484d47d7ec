// Words both routes left in English: cut to the dictionary's headword by their
// ending, and put back in French in the form that ending asks for.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "server/lexicon/english_french_dictionary.h"
#include "server/text_repairs/leftover_forms.h"
#include "server/text_repairs/leftover_words.h"
#include "server/routes/route_chooser.h"

namespace vokabino {
namespace {

// The renderings of a headword are listed in order. Several headwords have more than one, and the
// later cases show which is picked: "lied" uses "mentir" even though a two-word rendering is
// listed first, and "mugged" uses "agresser".
EnglishFrenchDictionary FormsDictionary() {
  EnglishFrenchDictionary dictionary;
  // A literal such as "se d\xE9p\xEA" "cher" is split because 'c' is a hex digit: without the
  // split it would be read into the \x escape.
  dictionary.renderings = {
      {"kettle", {"bouilloire"}},       {"hat", {"chapeau"}},
      {"horse", {"cheval"}},            {"festival", {"festival"}},
      {"whistle", {"sifflet", "siffler"}},
      {"lie", {"\xEAtre couch\xE9", "mentir", "mensonge"}},
      {"daisy", {"p\xE2querette"}},     {"mug", {"agresser", "chope"}},
      {"panic", {"panique"}},           {"glass", {"verre"}},
      {"hurry", {"h\xE2te", "se d\xE9p\xEA" "cher"}},
  };
  return dictionary;
}

// French forms the lexicon knows; every other word is unknown to it.
FrenchJudge FormsJudge(const EnglishFrenchDictionary& dictionary) {
  // Any generated French form is accepted only if it appears here. The set is static, so every
  // judge built by FormsJudge shares it, and the lambdas need no captures. "commen\xE7" "ait" is
  // split for the same hex-escape reason as above ('a' is a hex digit).
  static const std::set<Text> kKnown = {
      "bouilloire", "bouilloires", "chapeau",  "chapeaux",  "cheval", "chevaux", "festival",
      "festivals",  "sifflet",     "siffler",  "siffle",    "sifflent", "sifflaient",
      "siffl\xE9",  "mentir",      "menti",    "mensonge",  "p\xE2querette",
      "p\xE2querettes", "agresser", "agress\xE9", "verre", "mangeons", "commen\xE7" "ait",
      "pommes", "terre", "nez", "il", "elle", "ils", "je", "ai", "est", "sont", "sur", "ma",
      "mon", "deux", "ici", "le", "les", "la"};
  // The gender drives determiner agreement: "mon kettle" becomes "ma bouilloire" and "de la horse"
  // becomes "du cheval". A noun missing from this map is Unknown.
  static const std::map<Text, FrenchGender> kGender = {
      {"bouilloire", FrenchGender::Feminine}, {"chapeau", FrenchGender::Masculine},
      {"cheval", FrenchGender::Masculine},    {"sifflet", FrenchGender::Masculine},
      {"mensonge", FrenchGender::Masculine},  {"verre", FrenchGender::Masculine},
      {"p\xE2querette", FrenchGender::Feminine}, {"chope", FrenchGender::Feminine}};
  FrenchJudge judge;
  // The word is copied and lowered byte by byte, so "Horses" translated as "Chevaux" still matches
  // the lowercase "chevaux". std::tolower is given an unsigned char because a negative char value
  // is undefined for it.
  judge.knowsWord = [](const Text& word) {
    Text lower = word;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return kKnown.contains(lower);
  };
  // The judge keeps only a pointer, so the dictionary must outlive the judge. Every test below
  // declares the dictionary first, which keeps this true.
  judge.dictionary = &dictionary;
  judge.genderOf = [](const Text& noun) {
    const auto found = kGender.find(noun);
    return found == kGender.end() ? FrenchGender::Unknown : found->second;
  };
  return judge;
}

// The rows trace the cuts: "-ies" becomes "-y" (daisies), "-es" is dropped after "ss" (glasses), a
// doubled consonant is undone (mugged), "-cked" becomes "-c" (panicked), "-ying" becomes "-ie"
// (lying), and "-d" alone is dropped (lied, whistled). A word that is already a headword comes
// back with ending None. "hiss", "zorbs" and "king" find no headword, so the result is empty.
TEST(LeftoverForms, EnglishWordsAreCutToTheirHeadword) {
  const EnglishFrenchDictionary dictionary = FormsDictionary();
  struct Case {
    Text word;
    Text headword;
    EnglishEnding ending;
  };
  const Case cases[] = {
      {"kettles", "kettle", EnglishEnding::S},   {"daisies", "daisy", EnglishEnding::S},
      {"glasses", "glass", EnglishEnding::S},    {"mugged", "mug", EnglishEnding::Past},
      {"panicked", "panic", EnglishEnding::Past}, {"lied", "lie", EnglishEnding::Past},
      {"lying", "lie", EnglishEnding::Ing},      {"hurrying", "hurry", EnglishEnding::Ing},
      {"whistled", "whistle", EnglishEnding::Past},
      // Not to be cut: a headword as written, "-ss" words, words no ending explains.
      {"glass", "glass", EnglishEnding::None},   {"festival", "festival", EnglishEnding::None},
      {"hiss", "", EnglishEnding::None},         {"zorbs", "", EnglishEnding::None},
      {"king", "", EnglishEnding::None},
  };
  for (const Case& c : cases) {
    const EnglishHeadword found = EnglishHeadwordOf(c.word, dictionary);
    EXPECT_EQ(found.headword, c.headword) << c.word;
    EXPECT_EQ(found.ending, c.ending) << c.word;
    // renderings is non-null exactly when a headword was found, so callers can test either one.
    EXPECT_EQ(found.renderings != nullptr, !c.headword.empty()) << c.word;
  }
}

// Each form is produced only if knowsWord accepts it. "cheval" gets "-aux" because "chevaux" is
// known, while "festival" falls back to "-s" because "festivaux" is not. "nez" stays as it is, and
// a compound pluralises only its first word.
TEST(LeftoverForms, FrenchFormsAreMadeOnlyWhereTheLexiconKnowsThem) {
  const EnglishFrenchDictionary dictionary = FormsDictionary();
  const FrenchJudge judge = FormsJudge(dictionary);
  EXPECT_EQ(FrenchPluralOf("bouilloire", judge), "bouilloires");
  EXPECT_EQ(FrenchPluralOf("chapeau", judge), "chapeaux");
  EXPECT_EQ(FrenchPluralOf("cheval", judge), "chevaux");
  EXPECT_EQ(FrenchPluralOf("festival", judge), "festivals");  // "festivaux" unknown
  EXPECT_EQ(FrenchPluralOf("nez", judge), "nez");
  EXPECT_EQ(FrenchPluralOf("pomme de terre", judge), "pommes de terre");

  // An empty result means no participle: either the rendering is not a single verb, or the built
  // form is not in the known set.
  EXPECT_EQ(FrenchParticipleOf("siffler", judge), "siffl\xE9");
  EXPECT_EQ(FrenchParticipleOf("mentir", judge), "menti");
  EXPECT_EQ(FrenchParticipleOf("\xEAtre couch\xE9", judge), "");  // not one verb
  EXPECT_EQ(FrenchParticipleOf("mordre", judge), "");             // "mordu" unknown here

  // The arguments are the infinitive, the person, a plural flag and an imperfect flag. For
  // example, ("siffler", 3, true, false) gives the third-person plural present "sifflent".
  // "manger" keeps its "e" before "ons", and "commencer" takes a cedilla before "ait".
  EXPECT_EQ(FrenchErVerbForm("manger", 1, true, false, judge), "mangeons");
  EXPECT_EQ(FrenchErVerbForm("commencer", 3, false, true, judge), "commen\xE7" "ait");
  EXPECT_EQ(FrenchErVerbForm("siffler", 3, true, false, judge), "sifflent");
  EXPECT_EQ(FrenchErVerbForm("lever", 3, false, false, judge), "");  // "lève", not "leve"
  EXPECT_EQ(FrenchErVerbForm("mentir", 3, false, false, judge), "");  // not an "-er" verb

  // "vendre" passes although it is not in the known set, while "maigre", the noun "sifflet" and
  // the two-word reflexive all fail.
  EXPECT_TRUE(LooksLikeFrenchInfinitive("siffler", judge));
  EXPECT_TRUE(LooksLikeFrenchInfinitive("vendre", judge));
  EXPECT_FALSE(LooksLikeFrenchInfinitive("maigre", judge));
  EXPECT_FALSE(LooksLikeFrenchInfinitive("sifflet", judge));
  EXPECT_FALSE(LooksLikeFrenchInfinitive("se d\xE9p\xEA" "cher", judge));
}

// marks is set to the number of unknown words, so the two always agree in these cases.
RouteCandidate Chosen(Text french, std::vector<Text> unknown) {
  RouteCandidate candidate;
  candidate.french = std::move(french);
  candidate.marks = static_cast<int>(unknown.size());
  candidate.unknown = std::move(unknown);
  return candidate;
}

// Only words listed in the candidate's unknown set are touched. The rows show "Le hats" becoming
// "Les chapeaux" with its verb "est" left as it was, and a capital carried over ("Horses" to
// "Chevaux"). A present after a subject is conjugated, "étaient + -ing" folds into the imperfect,
// "est + -ing" becomes "en train de" plus the infinitive, and a bare past after a subject gains
// "a". After "ai" or "étais" only the participle is written.
TEST(LeftoverForms, LeftoverWordsTakeTheirEnglishFormInFrench) {
  const EnglishFrenchDictionary dictionary = FormsDictionary();
  const FrenchJudge judge = FormsJudge(dictionary);
  struct Case {
    Text english;
    RouteCandidate chosen;
    Text expected;
  };
  const Case cases[] = {
      // Nouns: the number of the English, the determiner agreeing.
      {"Put it on my kettle.", Chosen("Mets-le sur mon kettle.", {"kettle"}),
       "Mets-le sur ma bouilloire."},
      {"Two kettles are here.", Chosen("Deux kettles sont ici.", {"kettles"}),
       "Deux bouilloires sont ici."},
      {"The hats are new.", Chosen("Le hats est nouveau.", {"hats"}), "Les chapeaux est nouveau."},
      {"I fell from the horse.", Chosen("Je suis tomb\xE9 de la horse.", {"horse"}),
       "Je suis tomb\xE9 du cheval."},
      {"Horses run.", Chosen("Horses courent.", {"Horses"}), "Chevaux courent."},
      // Verbs: a present after a subject, the "-ing" joined with "être", a past
      // with "avoir" where the subject stands alone.
      {"He whistles.", Chosen("Il whistles.", {"whistles"}), "Il siffle."},
      {"They were whistling.", Chosen("Ils \xE9taient whistling.", {"whistling"}), "Ils sifflaient."},
      {"He is lying.", Chosen("Il est lying.", {"lying"}), "Il est en train de mentir."},
      {"She lied.", Chosen("Elle lied.", {"lied"}), "Elle a menti."},
      {"I have lied.", Chosen("J'ai lied.", {"lied"}), "J'ai menti."},
      {"I was mugged.", Chosen("J'\xE9tais mugged.", {"mugged"}), "J'\xE9tais agress\xE9."},
      // Not to act: a name inside the line, a word the route translated, a word
      // the dictionary lacks in every form.
      {"Ask Kettles, he knows.", Chosen("Demande Kettles, il sait.", {}), "Demande Kettles, il sait."},
      {"The glasses are here.", Chosen("Les verres sont ici.", {}), "Les verres sont ici."},
      {"The zorbs are here.", Chosen("Le zorbs est ici.", {"zorbs"}), "Le zorbs est ici."},
  };
  // The English line is passed alongside the chosen candidate, and the rows above show it setting
  // the number and tense of the French form.
  for (const Case& c : cases)
    EXPECT_EQ(TranslateLeftoverWords(c.english, c.chosen, judge), c.expected) << c.english;
}

}  // namespace
}  // namespace vokabino
