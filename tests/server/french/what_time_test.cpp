// "What time" as the hour: read in the English analyser's output, "quel
// temps" made "(à) quelle heure" in the French units.
#include <gtest/gtest.h>

#include "server/apertium/lexical_units.h"
#include "server/french/what_time.h"

namespace vokabino {
namespace {

TEST(WhatTime, TheEnglishSaysWhetherTheHourIsAskedAtOrFor) {
  struct Case {
    const char* analysed;
    WhatTime read;
  };
  const Case cases[] = {
      {"^What/What<det><itg><sp>$ ^time/time<n><sg>$ ^is/be<vbser><pres><p3><sg>$ "
       "^it/prpers<prn><subj><p3><nt><sg>$^?/?<sent>$",
       WhatTime::Hour},
      {"^I/prpers<prn><subj><p1><mf><sg>$ ^know/know<vblex><pres>$ ^what/what<det><itg><sp>$ ^time/time<n><sg>$ "
       "^it/prpers<prn><subj><p3><nt><sg>$ ^is/be<vbser><pres><p3><sg>$^./.<sent>$",
       WhatTime::Hour},
      {"^What/What<det><itg><sp>$ ^time/time<n><sg>$ ^do/do<vbdo><pres>$ ^you/prpers<prn><subj><p2><mf><sp>$ "
       "^get up/get# up<vblex><inf>$^?/?<sent>$",
       WhatTime::AtHour},
      {"^What/What<det><itg><sp>$ ^time/time<n><sg>$ ^is/be<vbser><pres><p3><sg>$ ^the/the<det><def><sp>$ "
       "^meeting/meeting<n><sg>$^?/?<sent>$",
       WhatTime::AtHour},
      // Must not act: "time" without "what", "what" before another noun.
      {"^We/prpers<prn><subj><p1><mf><pl>$ ^have/have<vblex><pres>$ ^no/no<det><ind><sp>$ ^time/time<n><sg>$^./.<sent>$",
       WhatTime::None},
      {"^What/What<det><itg><sp>$ ^day/day<n><sg>$ ^is/be<vbser><pres><p3><sg>$ "
       "^it/prpers<prn><subj><p3><nt><sg>$^?/?<sent>$",
       WhatTime::None},
  };
  // The analysed text is streamed after each failed expectation so that a failing case names
  // itself.
  for (const Case& c : cases) EXPECT_EQ(ReadWhatTime(ReadLexicalStream(c.analysed)), c.read) << c.analysed;
}

TEST(WhatTime, QuelTempsBecomesQuelleHeure) {
  struct Case {
    const char* units;
    WhatTime whatTime;
    const char* mended;  // null: unchanged
  };
  // The AtHour cases show two shapes: an opening "Quel temps" gains a capitalised "À" and quel
  // loses its capital, while a sentence that already has "à quel temps" keeps its own "à" and only
  // has quel's gender and the noun changed.
  const Case cases[] = {
      {"^Quel<adj><itg><m><sg>$ ^temps<n><m><sp>$ ^être<vbser><pri><p3><sg>$ ^il<prn><tn><p3><m><sg>$^?<sent>$",
       WhatTime::Hour,
       "^Quel<adj><itg><f><sg>$ ^heure<n><f><sg>$ ^être<vbser><pri><p3><sg>$ ^il<prn><tn><p3><m><sg>$^?<sent>$"},
      // "à" goes first, and takes the line's capital.
      {"^Quel<adj><itg><m><sg>$ ^temps<n><m><sp>$ ^tu<prn><tn><p2><mf><sg>$ ^lever<vblex><pri><p2><sg>$^?<sent>$",
       WhatTime::AtHour,
       "^À<pr>$ ^quel<adj><itg><f><sg>$ ^heure<n><f><sg>$ ^tu<prn><tn><p2><mf><sg>$ "
       "^lever<vblex><pri><p2><sg>$^?<sent>$"},
      {"^Je<prn><tn><p1><mf><sg>$ ^savoir<vblex><pri><p1><sg>$ ^à<pr>$ ^quel<det><itg><m><sg>$ ^temps<n><m><sp>$ "
       "^il<prn><tn><p3><m><sg>$ ^venir<vblex><fti><p3><sg>$",
       WhatTime::AtHour,
       "^Je<prn><tn><p1><mf><sg>$ ^savoir<vblex><pri><p1><sg>$ ^à<pr>$ ^quel<det><itg><f><sg>$ ^heure<n><f><sg>$ "
       "^il<prn><tn><p3><m><sg>$ ^venir<vblex><fti><p3><sg>$"},
      // Must not act: the English asked for the weather ("What's the weather like?").
      {"^Quel<adj><itg><m><sg>$ ^temps<n><m><sp>$ ^faire<vblex><pri><p3><sg>$ ^il<prn><tn><p3><m><sg>$^?<sent>$",
       WhatTime::None, nullptr},
  };
  for (const Case& c : cases) {
    LexicalStream french = ReadLexicalStream(c.units);
    // The return value is read as a count: it is above zero exactly when the case expects a
    // change, so the weather sentence given None must leave the units alone and return zero.
    EXPECT_EQ(QuelleHeureForWhatTime(french, c.whatTime) > 0, c.mended != nullptr) << c.units;
    // Writing the stream back checks the edit in place: a changed case must match mended byte for
    // byte, including the <f><sg> tags now on quel and heure, and an unchanged case must
    // round-trip to its own input.
    EXPECT_EQ(WriteLexicalStream(french), c.mended ? c.mended : c.units);
  }
}

}  // namespace
}  // namespace vokabino
