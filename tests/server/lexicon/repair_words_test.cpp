#include "server/lexicon/repair_words.h"

#include <gtest/gtest.h>

namespace vokabino {
namespace {

// Windows-1252: é E9, É C9, î EE, ç E7, œ 9C.
TEST(RepairWords, VowelSoundsOfWindows1252Words) {
  struct Case {
    const char* word;
    bool vowel;
  } const cases[] = {
      {"eau", true},      {"huile", true}, {"yaourt", true}, {"\xE9t\xE9", true}, {"\xC9t\xE9", true},
      {"\xEEle", true},   {"\x9C" "uf", true}, {"\xE7" "a", false}, {"pain", false}, {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(StartsWithVowelSoundText(c.word), c.vowel) << c.word;
}

}  // namespace
}  // namespace vokabino
