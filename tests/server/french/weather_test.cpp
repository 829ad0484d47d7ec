/*
 * Tests the weather rule in two steps. ReadWeatherAdjective reads the English units and returns
 * the French adjective for "weather" + "be" + adjective, or an empty string. IlFaitForWeather
 * takes that adjective and rewrites "le temps être …" in the French units as "Il faire", keeping
 * the verb's tense, person and number tags and the capital. The adjective is written back as plain
 * text, outside any unit.
 */
#include "server/french/weather.h"

#include <gtest/gtest.h>

#include <string>

#include "server/apertium/lexical_units.h"

namespace vokabino {
namespace {

// "nice" gives "beau" and "cold" gives "froid", even with "will be really" between and a noun
// reading on "cold". An empty string comes back when another noun follows "weather", for
// "strange", or when the adjective comes before "weather".
TEST(Weather, TheWeathersAdjectiveIsRead) {
  struct Case {
    const char* english;
    const char* adjective;
  } const cases[] = {
      {"^The/the<det><def><sp>$ ^weather/weather<n><sg>$ ^is/be<vbser><pres><p3><sg>$ "
       "^nice/nice<adj><sint>$ ^today/today<adv>$^./.<sent>$",
       "beau"},
      {"^The/the<det><def><sp>$ ^weather/weather<n><sg>$ ^will/will<n><sg>/will<vbmod><pres>$ "
       "^be/be<vbser><inf>$ ^really/really<adv>$ ^cold/cold<n><sg>/cold<adj><sint>$^./.<sent>$",
       "froid"},
      // Not of weather: another noun after "weather", another adjective, no "be".
      {"^The/the<det><def><sp>$ ^weather/weather<n><sg>$ ^report/report<n><sg>$ "
       "^is/be<vbser><pres><p3><sg>$ ^good/good<adj><sint>$^./.<sent>$",
       ""},
      {"^The/the<det><def><sp>$ ^weather/weather<n><sg>$ ^is/be<vbser><pres><p3><sg>$ "
       "^strange/strange<adj><sint>$^./.<sent>$",
       ""},
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^like/like<vblex><pres>$ ^nice/nice<adj><sint>$ "
       "^weather/weather<n><sg>$^./.<sent>$",
       ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReadWeatherAdjective(ReadLexicalStream(c.english)), c.adjective) << c.english;
}

// The adjective read from the English decides the word written, not the French one: "bon" and
// "très bien" both come out as "beau". Traced: "être<vbser><pri><p3><sg>" becomes
// "faire<vblex><pri><p3><sg>", and the future "être<vblex><fti>" keeps its <fti>. "ne" and "pas"
// stay around "faire".
TEST(Weather, LeTempsEstBonIsIlFaitBeauInTheSameTense) {
  struct Case {
    const char* adjective;
    const char* units;
    const char* mended;  // nullptr: left as it is
  } const cases[] = {
      {"beau",
       "^Le<det><def><m><sg>$ ^temps<n><m><sp>$ ^être<vbser><pri><p3><sg>$ ^bon<adj><m><sg>$ "
       "^aujourd'hui<adv>$^.<sent>$",
       "^Il<prn><tn><p3><m><sg>$ ^faire<vblex><pri><p3><sg>$ beau ^aujourd'hui<adv>$^.<sent>$"},
      // A negation, an adverb between, "bien" for "good", the future.
      {"beau",
       "^Le<det><def><m><sg>$ ^temps<n><m><sp>$ ^ne<adv>$ ^être<vbser><pri><p3><sg>$ ^pas<adv>$ "
       "^très bien<adv>$^.<sent>$",
       "^Il<prn><tn><p3><m><sg>$ ^ne<adv>$ ^faire<vblex><pri><p3><sg>$ ^pas<adv>$ très beau^.<sent>$"},
      {"froid",
       "^Le<det><def><m><sg>$ ^temps<n><m><sp>$ ^être<vblex><fti><p3><sg>$ ^froid<adj><m><sg>$ "
       "^demain<adv>$^.<sent>$",
       "^Il<prn><tn><p3><m><sg>$ ^faire<vblex><fti><p3><sg>$ froid ^demain<adv>$^.<sent>$"},
      // Must not act: no adjective read in the English; another verb; a
      // compound tense; no adjective after the verb.
      {"",
       "^Le<det><def><m><sg>$ ^temps<n><m><sp>$ ^être<vbser><pri><p3><sg>$ ^bon<adj><m><sg>$^.<sent>$",
       nullptr},
      {"froid",
       "^Le<det><def><m><sg>$ ^temps<n><m><sp>$ ^passer<vblex><fti><p3><sg>$ ^froid<adj><m><sg>$^.<sent>$",
       nullptr},
      {"beau",
       "^Le<det><def><m><sg>$ ^temps<n><m><sp>$ ^avoir<vbhaver><pri><p3><sg>$ ^être<vbser><pp><m><sg>$ "
       "^bon<adj><m><sg>$^.<sent>$",
       nullptr},
      {"beau",
       "^Le<det><def><m><sg>$ ^temps<n><m><sp>$ ^être<vbser><pri><p3><sg>$ ^là<adv>$^.<sent>$", nullptr},
  };
  // A rewrite returns 1; a refusal returns 0 and leaves the text as it was read.
  for (const Case& c : cases) {
    LexicalStream french = ReadLexicalStream(c.units);
    EXPECT_EQ(IlFaitForWeather(french, c.adjective), c.mended ? 1 : 0) << c.units;
    EXPECT_EQ(WriteLexicalStream(french), c.mended ? c.mended : c.units);
  }
}

}  // namespace
}  // namespace vokabino
