#include "server/lexicon/repair_words.h"

#include <gtest/gtest.h>

#include <thread>

#include "server/lexicon/french_words.h"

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

// --explain's count of what a line costs: one for each text split into words,
// on the thread that split it (the routes run on threads of their own).
TEST(FrenchWords, EachSplitCountsOnceOnItsOwnThread) {
  const std::uint64_t before = WordSplitsOnThisThread();
  EXPECT_EQ(FindWords("Je ne sais pas.").size(), 4u);
  EXPECT_EQ(FindWords("").size(), 0u);
  EXPECT_EQ(WordSplitsOnThisThread() - before, 2u);
  std::uint64_t there = 0;
  std::thread other([&there] {
    const std::uint64_t start = WordSplitsOnThisThread();
    FindWords("aujourd'hui");
    there = WordSplitsOnThisThread() - start;
  });
  other.join();
  EXPECT_EQ(there, 1u);
  EXPECT_EQ(WordSplitsOnThisThread() - before, 2u);
}

}  // namespace
}  // namespace vokabino
