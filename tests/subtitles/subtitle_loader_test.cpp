/*
 * Tests how subtitle files and texts become a list of Cues. Each file is written to a temporary
 * folder and read back through LoadSubtitles. The tests cover every byte-order mark and line end,
 * the SubRip block rules, the language rule, markup removal and ordering by start time. They also
 * check that odd or random bytes never break loading. ParseCueTime and LoadSubtitlesFromText are
 * also tested directly, without a file. ExpectCues checks each loaded list, including that the
 * cursor ends on the first Cue.
 */
#include "subtitles/subtitle_loader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "text/codepage.h"

namespace vokabino {
namespace {

namespace fs = std::filesystem;

// Times in milliseconds, compared with the ticks the loader stores.
struct ExpectedCue {
  std::int32_t index;
  double startMs, endMs;
  Text text;
};

void ExpectCues(const CueList& list, const std::vector<ExpectedCue>& expected,
                const std::string& what) {
  // The count is asserted first, so the indexing below stays in range.
  ASSERT_EQ(list.cues.size(), expected.size()) << what;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Cue& cue = list.cues[i];
    EXPECT_EQ(cue.index, expected[i].index) << what << ", cue " << i;
    // One millisecond is 10000 ticks, so 1600 ms is expected as 16000000. Every expected value is
    // a whole number, so exact comparison works.
    EXPECT_EQ(cue.start, expected[i].startMs * 10000) << what << ", cue " << i;
    EXPECT_EQ(cue.end, expected[i].endMs * 10000) << what << ", cue " << i;
    EXPECT_EQ(cue.text, expected[i].text) << what << ", cue " << i;
  }
  // After loading, the cursor stands on the first Cue (none on an empty list).
  EXPECT_EQ(CurrentCue(list), expected.empty() ? nullptr : &list.cues[0]) << what;
}

// A Windows-1252 text in another encoding, with its byte-order mark.
std::string Encode(const Text& text, const std::string& encoding) {
  if (encoding == "cp1252") return text;
  if (encoding == "utf8") return Cp1252ToUtf8(text);
  if (encoding == "utf8-mark") return "\xEF\xBB\xBF" + Cp1252ToUtf8(text);
  // UTF-32 takes 4 bytes per code point; everything else here is UTF-16, at 2 bytes.
  const int width = encoding == "utf32be" || encoding == "utf32le" ? 4 : 2;
  const bool little = encoding == "utf16le" || encoding == "utf32le";
  std::string bytes;
  // The mark is encoded like the text, so in utf16le 0xFEFF becomes the bytes 0xFF, 0xFE.
  std::u32string points = {0xFEFF};
  // The cast to unsigned char keeps bytes above 0x7F from becoming negative before they are
  // mapped.
  for (const char c : text) points += Cp1252ToCodePoint(static_cast<unsigned char>(c));
  for (const char32_t cp : points) {
    for (int i = 0; i < width; ++i) {
      // Little-endian writes the lowest byte first, with shifts 0, 8, and so on. Big-endian starts
      // at the top, so for UTF-16 the shifts are 8 and then 0.
      const int shift = little ? 8 * i : 8 * (width - 1 - i);
      bytes += static_cast<char>((cp >> shift) & 0xFF);
    }
  }
  return bytes;
}

// Each test gets its own folder, named by test name and process id, so runs don't collide. It is
// emptied before the test and removed after it.
class SubtitleLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() /
           ("vokabino-subtitles-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  CueList Load(const std::string& bytes, const Text& language = "EN") {
    // The counter gives every Load in a test a new file, so earlier inputs are not overwritten.
    const fs::path path = dir_ / ("file" + std::to_string(files_++) + ".srt");
    // Binary mode writes the bytes exactly, with no line-end translation.
    std::ofstream(path, std::ios::binary) << bytes;
    CueList list;
    LoadSubtitles(list, path.string(), language);
    return list;
  }

  fs::path dir_;
  int files_ = 0;
};

// Two ordinary blocks written with the given line end.
Text TwoBlocks(const Text& end) {
  // The two text lines of the first block are expected joined by one space, and the italic tags of
  // the second block are expected to be removed.
  return "1" + end + "00:00:01,600 --> 00:00:04,200" + end + "Caf\xE9 cr\xE8me" + end +
         "l\x92\x9C" "uvre \x80" + end + end + "2" + end + "00:01:02,500 --> 00:01:04,000" +
         end + "<i>Hello</i>" + end + end;
}
const std::vector<ExpectedCue> kTwoBlocks = {
    {1, 1600, 4200, "Caf\xE9 cr\xE8me l\x92\x9Cuvre \x80"},
    {2, 62500, 64000, "Hello"},
};

TEST_F(SubtitleLoaderTest, EveryLineEndAndEncodingGivesTheSameCues) {
  // Three line ends times seven encodings gives 21 combinations, each loaded twice.
  for (const char* end : {"\r\n", "\n", "\r"}) {
    for (const char* encoding : {"cp1252", "utf8", "utf8-mark", "utf16le", "utf16be", "utf32be",
                                 "utf32le"}) {
      // LF starts with '\n'. Otherwise a second character means CR LF, and its absence means CR.
      const std::string what = std::string(encoding) + " with line end " +
                               (end[0] == '\n' ? "LF" : end[1] ? "CR LF" : "CR");
      ExpectCues(Load(Encode(TwoBlocks(end), encoding)), kTwoBlocks, what);
      // The last line counts without a line end too.
      Text unended = TwoBlocks(end);
      // This drops the blank line that closes the file and the last text line's own end. With CR
      // LF, that is 4 bytes.
      unended.resize(unended.size() - 2 * std::string(end).size());
      ExpectCues(Load(Encode(unended, encoding)), kTwoBlocks, what + ", unended");
    }
  }
}

TEST_F(SubtitleLoaderTest, BlocksFollowTheSubRipRules) {
  const Text times = "00:00:01,000 --> 00:00:02,000\r\n";
  struct Case {
    const char* what;
    Text file;
    std::vector<ExpectedCue> cues;
  };
  // When a text line is all digits, it starts a new Cue whose following line is read as timing. An
  // unparsed time gives 0, so such Cues sort first. An index keeps its low 32 bits: 4294967297 is
  // 2^32 + 1, so it becomes 1. A tab, unlike a space, is not trimmed from a number line.
  const Case cases[] = {
      {"one block", "12\r\n00:01:02,500 --> 00:01:04,000\r\nHello\r\nworld\r\n\r\n",
       {{12, 62500, 64000, "Hello world"}}},
      {"three text lines", "1\r\n" + times + "a\r\nb\r\nc\r\n", {{1, 1000, 2000, "a b c"}}},
      {"tags", "1\r\n" + times + "<i>Hello</i> <b>you</b>\r\n2\r\n" + times +
                   "<I>Hello</I> <u>you</u>\r\n3\r\n" + times + "<<i>i>x\r\n",
       {{1, 1000, 2000, "Hello you"}, {2, 1000, 2000, "Hello you"},
        {3, 1000, 2000, "<i>x"}}},
      {"a tagged number line", "<b>7</b>\r\n" + times + "x\r\n", {{7, 1000, 2000, "x"}}},
      {"a digit-only text line starts a Cue",
       "1\r\n" + times + "In\r\n1984\r\nwe\r\nmet\r\n",
       {{1984, 0, 0, "met"}, {1, 1000, 2000, "In"}}},  // then taken by start
      {"spaces around the number", " 12 \r\n" + times + "x\r\n", {{12, 1000, 2000, "x"}}},
      {"a tab before the number makes a text line", "\t12\r\n" + times, {}},
      {"number line last", "1\r\n" + times + "x\r\n\r\n2\r\n",
       {{2, 0, 0, ""}, {1, 1000, 2000, "x"}}},
      {"number line last, no line end", "1\r\n" + times + "x\r\n\r\n2",
       {{2, 0, 0, ""}, {1, 1000, 2000, "x"}}},
      {"empty timing line", "1\r\n\r\nx\r\n", {{1, 0, 0, "x"}}},
      {"no space before the arrow", "1\r\n00:00:01,600-->00:00:04,200\r\n",
       {{1, 1600, 0, ""}}},
      {"text before the first number line is dropped",
       "Title\r\n\r\n1\r\n" + times + "x\r\n", {{1, 1000, 2000, "x"}}},
      {"a file that is not SubRip", "Dear diary,\r\nnothing.\r\n", {}},
      {"index keeps its low 32 bits", "4294967297\r\n" + times, {{1, 1000, 2000, ""}}},
  };
  // The expected order is the order after sorting by start time, not the order in the file.
  for (const Case& c : cases) ExpectCues(Load(c.file), c.cues, c.what);
}

TEST_F(SubtitleLoaderTest, OnlyTheLanguageEnKeepsText) {
  const Text file = "1\r\n00:00:01,000 --> 00:00:02,000\r\nHello\r\n";
  // Only the exact string "EN" keeps text. Lower case, another language or an empty string still
  // load the index and times, but the text is empty.
  for (const char* language : {"FR", "en", ""}) {
    ExpectCues(Load(file, language), {{1, 1000, 2000, ""}}, language);
  }
  ExpectCues(Load(file, "EN"), {{1, 1000, 2000, "Hello"}}, "EN");
}

// Each mended case beside what the plain rules would do with the same bytes.
TEST_F(SubtitleLoaderTest, MendedCases) {
  const Text times = "00:00:01,000 --> 00:00:02,000";
  struct Case {
    const char* what;
    std::string file;
    std::vector<ExpectedCue> cues;
  };
  // Each of these inputs breaks the plain SubRip rules, yet still gives the Cues a reader would
  // expect.
  const Case cases[] = {
      // Unmended, LF or CR alone yielded no line at all.
      {"LF line ends", "1\n" + times + "\nHi\n", {{1, 1000, 2000, "Hi"}}},
      {"CR line ends", "1\r" + times + "\rHi\r", {{1, 1000, 2000, "Hi"}}},
      {"mixed line ends", "1\r\n" + times + "\rHi\nthere\r\n\n2\n" + times + "\n",
       {{1, 1000, 2000, "Hi there"}, {2, 1000, 2000, ""}}},
      // Unmended, a last line without a line end was lost.
      {"last text line without line end", "1\r\n" + times + "\r\nHi\r\nthere",
       {{1, 1000, 2000, "Hi there"}}},
      // Unmended, a line of spaces was a number line of index 0 that swallowed
      // the next number line as its timing line.
      {"line of spaces between blocks",
       "1\r\n" + times + "\r\nA\r\n   \r\n2\r\n" + times + "\r\nB\r\n",
       {{1, 1000, 2000, "A"}, {2, 1000, 2000, "B"}}},
      {"line of tabs and spaces", "1\r\n" + times + "\r\nA\r\n \t \r\n2\r\n" + times + "\r\n",
       {{1, 1000, 2000, "A"}, {2, 1000, 2000, ""}}},
      {"line left blank by its tags", "1\r\n" + times + "\r\nA\r\n<i> </i>\r\n2\r\n" + times,
       {{1, 1000, 2000, "A"}, {2, 1000, 2000, ""}}},
      // Unmended, UTF-8 without a mark came out as two characters for one.
      {"UTF-8 without mark", "1\r\n" + times + "\r\ncaf\xC3\xA9\r\n",
       {{1, 1000, 2000, "caf\xE9"}}},
      {"UTF-8 with mark", "\xEF\xBB\xBF" "1\r\n" + times + "\r\ncaf\xC3\xA9\r\n",
       {{1, 1000, 2000, "caf\xE9"}}},
      // Unmended, every three-byte character (and the two-byte "œ") became "?".
      {"UTF-8 typography", "1\r\n" + times + "\r\n\xE2\x80\x99\xC5\x93\xE2\x82\xAC\xE6\x97\xA5\r\n",
       {{1, 1000, 2000, "\x92\x9C\x80?"}}},
      {"Windows-1252 stays as it is", "1\r\n" + times + "\r\ncaf\xE9 \x92\r\n",
       {{1, 1000, 2000, "caf\xE9 \x92"}}},
  };
  for (const Case& c : cases) ExpectCues(Load(c.file), c.cues, c.what);
}

// The fields fill from the left, so "01:02,500" reads as 1 h, 2 min, 0.5 s. After the first comma
// or dot, at most three digits count, as milliseconds, padded on the right: "5" means 500 and "04"
// means 40. A non-digit right after the mark gives 0.
TEST(ParseCueTime, FieldsArePositionalAndTheFractionIsOfASecond) {
  struct Case {
    Text time;
    double ms;
  };
  const Case cases[] = {
      {"00:01:02,500", 62500},
      {"00:00:03.766", 3766},  // a dot for the comma
      {"00:00:01,5", 1500},
      {"00:00:01.5", 1500},
      {"00:00:01,04", 1040},
      {"00:00:01,500", 1500},
      {"00:00:01,0409", 1040},  // digits past the third are dropped
      {"00:00:01,9999999", 1999},
      {"00:00:01,", 1000},
      {"00:00:01,x5", 1000},
      {"00:00:01,-5", 1000},
      {"00:00:01.5,25", 1500},  // the first mark counts
      {"01:02,500", 3600000 + 120000 + 500},
      {"", 0},
      {"-00:00:01,000", 1000},  // "-00" is minus zero hours
      {"00:00:01,000 --> x", 1000},
      {"10:00:00,000", 36000000},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseCueTime(c.time), c.ms * 10000) << c.time;
  // An hour count too large for 64 bits keeps its low 64 bits. 99999999999999999999 − 5 ×
  // 18446744073709551616 = 7766279631452241919. The result then stays finite and whole.
  const double huge = ParseCueTime("99999999999999999999:00:00,000");
  EXPECT_TRUE(std::isfinite(huge));
  EXPECT_EQ(huge, std::trunc(huge));
  EXPECT_EQ(huge, 7766279631452241919.0 * 3600000 * 10000);
}

// One text line each, as the learner would see it.
TEST(LoadSubtitlesFromText, MarkupIsRemovedAndOtherTextStays) {
  struct Case {
    Text line;
    Text text;
  };
  const Case cases[] = {
      {"<i>Hello</i>", "Hello"},
      {"<I>Hello</I> <B>you</B>", "Hello you"},
      {"<u>under</u> <s>struck</s> <U>x</U><S>y</S>", "under struck xy"},
      {"<font color=\"#ffff00\">Yellow</font>", "Yellow"},
      {"<FONT face='Arial' size=\"3\">Big</FONT>", "Big"},
      {"<font color=\"a>b\">quoted</font>", "quoted"},
      {"< /i>a</i >", "< /i>a"},
      {"{\\an8}On top", "On top"},
      {"{\\i1}Slanted{\\i0} words", "Slanted words"},
      {"I <3 you", "I <3 you"},
      {"if a < b and b > c", "if a < b and b > c"},
      {"line<br>break", "line<br>break"},
      {"<bold> and <is> and <fontx>", "<bold> and <is> and <fontx>"},
      {"{laughs} Really?", "{laughs} Really?"},
      {"{\\an8 never closed", "{\\an8 never closed"},
      {"<i never closed", "<i never closed"},
      {"<<i>i>x", "<i>x"},  // what a removal joins is not looked at again
  };
  for (const Case& c : cases) {
    CueList list;
    // Each line is wrapped in a single block with fixed times, so only the text differs between
    // cases.
    LoadSubtitlesFromText(list, "1\r\n00:00:01,000 --> 00:00:02,000\r\n" + c.line + "\r\n", "EN");
    ASSERT_EQ(list.cues.size(), 1u) << c.line;
    EXPECT_EQ(list.cues[0].text, c.text) << c.line;
  }
}

// A credit placed second in the file but timed after the narration used to
// keep the cursor waiting, so no narration line showed.
TEST_F(SubtitleLoaderTest, CuesAreTakenInOrderOfStart) {
  // Cue 2 in the file starts after Cues 3 to 5. Cues 4 and 5 share a start time and keep their
  // file order.
  const Text file =
      "1\r\n00:01:05,000 --> 00:01:08,000\r\nOnce upon a time\r\n\r\n"
      "2\r\n00:01:57,000 --> 00:02:01,000\r\nSubtitles: the team\r\n\r\n"
      "3\r\n00:01:10,000 --> 00:01:14,000\r\nthere was a river.\r\n\r\n"
      "4\r\n00:01:15,000 --> 00:01:19,000\r\nIt ran to the sea.\r\n\r\n"
      "5\r\n00:01:15,000 --> 00:01:16,000\r\nSame start, later in the file.\r\n\r\n"
      "6\r\n00:00:02,000 --> 00:00:04,000\r\nFirst of all.\r\n";
  ExpectCues(Load(file),
             {{6, 2000, 4000, "First of all."},
              {1, 65000, 68000, "Once upon a time"},
              {3, 70000, 74000, "there was a river."},
              {4, 75000, 79000, "It ran to the sea."},
              {5, 75000, 76000, "Same start, later in the file."},
              {2, 117000, 121000, "Subtitles: the team"}},
             "out of order");
}

TEST_F(SubtitleLoaderTest, MissingFileGivesAnEmptyList) {
  CueList list;
  // A missing file leaves the list empty with no current Cue; a folder path gives the same result.
  LoadSubtitles(list, (dir_ / "missing.srt").string(), "EN");
  EXPECT_TRUE(list.cues.empty());
  EXPECT_EQ(CurrentCue(list), nullptr);
  LoadSubtitles(list, dir_.string(), "EN");  // a folder is no file either
  EXPECT_TRUE(list.cues.empty());
}

TEST_F(SubtitleLoaderTest, BadBytesLoadByTheRules) {
  const Text times = "00:00:01,000 --> 00:00:02,000\r\n";
  // A 1 MiB line checks that long lines load whole or fail field by field, not as a whole.
  const std::string megabyte(1 << 20, 'x');
  struct Case {
    const char* what;
    std::string file;
    std::vector<ExpectedCue> cues;
  };
  // A zero byte ends the text, and a trailing half UTF-16 unit is dropped. A 1 MiB run of 9s loads
  // as index -1. A timing line that cannot be parsed leaves both times at 0.
  const Case cases[] = {
      {"empty file", "", {}},
      {"lone UTF-8 mark", "\xEF\xBB\xBF", {}},
      {"lone UTF-16 mark", "\xFF\xFE", {}},
      {"a zero byte ends the text", std::string("1\r\n") + times + "ab" + '\0' + "cd\r\n2\r\n",
       {{1, 1000, 2000, "ab"}}},
      {"UTF-16 cut inside a unit", Encode("1\r\n" + times + "ab", "utf16le") + "c",
       {{1, 1000, 2000, "ab"}}},
      {"a 1 MiB text line", "1\r\n" + times + megabyte + "\r\n", {{1, 1000, 2000, megabyte}}},
      {"a 1 MiB number line", Text(1 << 20, '9') + "\r\n", {{-1, 0, 0, ""}}},
      {"a 1 MiB timing line", "1\r\n" + megabyte + "\r\n", {{1, 0, 0, ""}}},
      {"a 1 MiB line of separators", "1\r\n" + Text(1 << 20, ':') + "\r\n", {{1, 0, 0, ""}}},
  };
  for (const Case& c : cases) ExpectCues(Load(c.file), c.cues, c.what);
}

// Random bytes of random length, as a Text and as files behind each byte-order
// mark: loading must neither fail nor leave a Cue holding a line end or a zero
// byte, and the cursor must end on the first Cue.
TEST_F(SubtitleLoaderTest, AnyBytesLoad) {
  // A fixed seed makes every round repeatable.
  std::mt19937 random(20240611);
  // The explicit length 28 covers the bytes before the zero, which is appended on its own. The
  // bytes are pieces of SubRip syntax, tags, marks and separators, so random strings often look
  // almost valid.
  const std::string alphabet = std::string("0123456789 :,->\r\n<i>/b\t\xEF\xBB\xBF\xFF\xFE", 28) +
                               std::string(1, '\0');
  // The last mark contains zero bytes, so its length is given explicitly.
  const std::string marks[] = {"", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF",
                               std::string("\0\0\xFE\xFF", 4)};
  for (int round = 0; round < 2000; ++round) {
    std::string bytes(random() % 300, '\0');
    for (char& c : bytes) {
      // One byte in four is fully random; the rest come from the alphabet.
      c = random() % 4 == 0 ? static_cast<char>(random()) : alphabet[random() % alphabet.size()];
    }
    CueList list;
    // Every fifth round goes through a file behind a random mark. The others are passed as text
    // cut at the first zero byte; with no zero byte, find gives npos and the whole string is kept.
    if (round % 5 == 0) {
      list = Load(marks[random() % 5] + bytes);
    } else {
      LoadSubtitlesFromText(list, bytes.substr(0, bytes.find('\0')), "EN");
    }
    EXPECT_EQ(CurrentCue(list), list.cues.empty() ? nullptr : &list.cues[0]);
    for (const Cue& cue : list.cues) {
      // The length 3 puts the zero byte into the set of forbidden bytes.
      EXPECT_EQ(cue.text.find_first_of(std::string("\r\n\0", 3)), Text::npos) << round;
      EXPECT_TRUE(std::isfinite(cue.start) && std::isfinite(cue.end)) << round;
    }
  }
}

}  // namespace
}  // namespace vokabino
