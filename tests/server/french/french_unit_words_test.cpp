/*
 * Tests two checks on single French words: whether a UTF-8 word starts with a vowel sound, and
 * whether an analysed reading is a verb in a person or is a subject pronoun. Each failing case
 * prints its input.
 */
#include "server/french/french_unit_words.h"

#include <gtest/gtest.h>

#include <string_view>

namespace vokabino {
namespace {

TEST(FrenchUnitWords, VowelSoundsOfUtf8Words) {
  struct Case {
    std::string_view word;
    bool vowel;
  } const cases[] = {
      {"ami", true},   {"homme", true}, {"yeux", true},  {"été", true},   {"École", true},
      {"île", true},   {"œuvre", true}, {"ôter", true},  {"ça", false},   {"Ça", false},
      {"bateau", false}, {"", false},   {"jardin", false},
  };
  // By these cases, "h" and "y" count as vowel sounds, as do accented and capital vowels in their
  // multi-byte form and "œ". "ç" and the empty word do not.
  for (const Case& c : cases) EXPECT_EQ(StartsWithVowelSound(c.word), c.vowel) << c.word;
}

TEST(FrenchUnitWords, VerbsInAPersonAndSubjectPronouns) {
  struct Case {
    std::string_view reading;
    bool inPerson;
    bool subject;
  } const cases[] = {
      {"aller<vblex><pri><p3><sg>", true, false},
      {"tuer<vblex><imp><p2><sg>", true, false},  // a command
      {"partir<vblex><pp><f><sg>", false, false},  // a participle alone
      {"voir<vblex><inf>", false, false},
      {"être<vbser><pii><p1><pl>", true, false},
      {"il<prn><tn><p3><m><sg>", false, true},
      {"le<prn><pro><p3><m><sg>", false, false},
  };
  for (const Case& c : cases) {
    // A person tag alone is not enough. The pronoun "il" carries <p3> but expects false here,
    // while the imperative with <p2> expects true.
    EXPECT_EQ(IsVerbInPerson(c.reading), c.inPerson) << c.reading;
    // Only the <prn><tn> reading counts as a subject. The <prn><pro> object pronoun expects false.
    EXPECT_EQ(IsSubjectPronounReading(c.reading), c.subject) << c.reading;
  }
}

}  // namespace
}  // namespace vokabino
