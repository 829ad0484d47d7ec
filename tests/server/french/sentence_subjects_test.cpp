/*
 * Checks two steps that work in order. ReadSentenceSubjects reads the English analyser's units for
 * the subject pronoun each sentence opens with. SubjectOfEachSentence then uses that list to set
 * the French subject pronoun, and the person of its verb, in the sentences after the first. The
 * first test shows what the list holds; the second shows which French sentences are rewritten and
 * which are left exactly as read.
 */
#include "server/french/sentence_subjects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/apertium/lexical_units.h"

namespace vokabino {
namespace {

TEST(SentenceSubjects, EachSentenceOpeningWithASubjectPronounIsRead) {
  const LexicalStream english = ReadLexicalStream(
      "^Where/where<adv><itg>$ ^were/be<vbser><past>$ ^you/prpers<prn><subj><p2><mf><sp>/"
      "prpers<prn><obj><p2><mf><sp>$^?/?<sent>$ ^We/prpers<prn><subj><p1><mf><pl>$ "
      "^waited/wait<vblex><past>$^./.<sent>$ ^You/prpers<prn><subj><p2><mf><sp>$ "
      "^know/know<vblex><pres>$^./.<sent>$ ^She/prpers<prn><subj><p3><f><sg>$ ^left/leave<vblex><past>$");
  // There is one entry per sentence, in order. "Where were you?" opens with no pronoun, and "You
  // know." also gives an empty entry, so here only the first- and third-person openers are kept.
  const std::vector<std::string> expected = {"", "prpers<prn><subj><p1><mf><pl>", "",
                                             "prpers<prn><subj><p3><f><sg>"};
  EXPECT_EQ(ReadSentenceSubjects(english), expected);
  // One sentence, or none after the first with its subject: nothing to read.
  EXPECT_TRUE(ReadSentenceSubjects(ReadLexicalStream(
                  "^We/prpers<prn><subj><p1><mf><pl>$ ^waited/wait<vblex><past>$^./.<sent>$ "
                  "^Yes/yes<adv>$^./.<sent>$"))
                  .empty());
}

TEST(SentenceSubjects, ASentenceAfterTheFirstKeepsItsOwnSubject) {
  const std::string we = "prpers<prn><subj><p1><mf><pl>";
  const std::string she = "prpers<prn><subj><p3><f><sg>";
  // Subjects are listed one per sentence, as ReadSentenceSubjects would give them. The first case
  // turns "Vous ... avoir<p2><pl>" into "Nous ... avoir<p1><pl>" and leaves the object "te" alone.
  // The second only swaps "il" for "elle", since the verb's person is the same.
  struct Case {
    std::vector<std::string> subjects;
    const char* units;
    const char* mended;  // nullptr: left as it is
  } const cases[] = {
      {{"", we},
       "^Où<adv><itg>$ ^tu<prn><tn><p2><mf><sg>$ ^être<vbser><pii><p2><sg>$^?<sent>$ "
       "^Vous<prn><tn><p2><mf><pl>$ ^te<prn><pro><p2><mf><sg>$ ^avoir<vbhaver><pri><p2><pl>$ "
       "^attendre<vblex><pp><m><sg>$^.<sent>$",
       "^Où<adv><itg>$ ^tu<prn><tn><p2><mf><sg>$ ^être<vbser><pii><p2><sg>$^?<sent>$ "
       "^Nous<prn><tn><p1><mf><pl>$ ^te<prn><pro><p2><mf><sg>$ ^avoir<vbhaver><pri><p1><pl>$ "
       "^attendre<vblex><pp><m><sg>$^.<sent>$"},
      {{"", she},
       "^Je<prn><tn><p1><mf><sg>$ ^savoir<vblex><pri><p1><sg>$^.<sent>$ ^il<prn><tn><p3><m><sg>$ "
       "^ne<adv>$ ^venir<vblex><fti><p3><sg>$ ^pas<adv>$^.<sent>$",
       "^Je<prn><tn><p1><mf><sg>$ ^savoir<vblex><pri><p1><sg>$^.<sent>$ ^elle<prn><tn><p3><f><sg>$ "
       "^ne<adv>$ ^venir<vblex><fti><p3><sg>$ ^pas<adv>$^.<sent>$"},
      // Must not act: the same person already; the first sentence (another
      // rule's); a sentence not opening with its pronoun in French; as many
      // sentences wanting.
      {{"", we},
       "^Viens<vblex><imp><p2><sg>$^!<sent>$ ^Nous<prn><tn><p1><mf><pl>$ ^partir<vblex><pri><p1><pl>$^.<sent>$",
       nullptr},
      {{we, ""},
       "^Vous<prn><tn><p2><mf><pl>$ ^partir<vblex><pri><p2><pl>$^.<sent>$ ^Bien<adv>$^.<sent>$", nullptr},
      {{"", we},
       "^Oui<adv>$^.<sent>$ ^Alors<adv>$ ^vous<prn><tn><p2><mf><pl>$ ^partir<vblex><pri><p2><pl>$^.<sent>$",
       nullptr},
      {{"", we, ""},
       "^Oui<adv>$^.<sent>$ ^Vous<prn><tn><p2><mf><pl>$ ^partir<vblex><pri><p2><pl>$^.<sent>$", nullptr},
  };
  for (const Case& c : cases) {
    LexicalStream french = ReadLexicalStream(c.units);
    // The returned count is 1 for each mended case and 0 when the stream is left alone.
    EXPECT_EQ(SubjectOfEachSentence(french, c.subjects), c.mended ? 1 : 0) << c.units;
    // With nothing mended, the written stream must equal the input string exactly.
    EXPECT_EQ(WriteLexicalStream(french), c.mended ? c.mended : c.units);
  }
}

}  // namespace
}  // namespace vokabino
