/*
 * Tests how subtitle cues follow the player's clock. CueTick advances a cursor through the cue
 * list using two position readings per tick. ResyncCues repositions the cursor after a seek
 * without reading the player. Player builds a ProgramState over a fake toolkit with an overlay
 * canvas and over a scripted player whose statusScript queue supplies the readings. Redraws are
 * counted as Begin draw ops. Each table row gives the readings and the expected cursor, cueShown,
 * currentLine and redraw count.
 */
#include "subtitles/cue_scheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "program/window_numbers.h"
#include "tests/doubles/fake_toolkit.h"
#include "tests/doubles/scripted_player.h"

namespace vokabino {
namespace {

// The cursor value for an empty list.
constexpr std::size_t kNoCue = CueList::npos;
// One below the largest MediaTime, a reading as late as the clock can give.
constexpr MediaTime kAlmostForever = std::numeric_limits<MediaTime>::max() - 1;

// Multiplies milliseconds by the ticks in one millisecond, so Ms(1000) is kTicksPerSecond.
MediaTime Ms(std::int64_t ms) { return ms * (kTicksPerSecond / 1000); }

// Cue times are doubles in ticks, so rows can give fractional or huge times the clock can never
// hold.
Cue CueAt(double startTicks, double endTicks, const Text& text) {
  return Cue{0, startTicks, endTicks, text};
}
Cue CueMs(std::int64_t startMs, std::int64_t endMs, const Text& text) {
  return CueAt(static_cast<double>(Ms(startMs)), static_cast<double>(Ms(endMs)), text);
}

// A player built and playing: the overlay canvas exists, so every redraw is
// recorded by the fake toolkit.
struct Player {
  FakeToolkit ui;
  ScriptedPlayer player;
  ProgramState state;

  explicit Player(std::vector<Cue> cues) {
    ui.OpenWindow(kOverlayWindow, 0, 0, 810, 150, "", kBorderless, kPlaybackWindow);
    ui.CreateCanvas(kOverlayCanvas, 0, 0, 810, 150, false);
    state.toolkit = &ui;
    state.player = &player;
    state.video = 1;
    state.displayMode = 1;
    state.cues.cues = std::move(cues);
    // Non-empty lists start on cue 0 and empty ones on kNoCue, and ResyncCues and CueTick both
    // expect this.
    state.cues.cursor = state.cues.cues.empty() ? kNoCue : 0;  // as the loader leaves it
  }
  // Each redraw opens with one Begin op, so counting them counts redraws.
  long Redraws() const {
    return std::count_if(ui.drawOps.begin(), ui.drawOps.end(),
                         [](const DrawOp& op) { return op.kind == DrawOp::Begin; });
  }
  // Searches back from the newest op. "(none)" means no Text op was ever drawn, which is also the
  // case when the line is cleared.
  Text LastDrawnText() const {
    for (auto op = ui.drawOps.rbegin(); op != ui.drawOps.rend(); ++op)
      if (op->kind == DrawOp::Text) return op->text;
    return "(none)";
  }
};

// One tick: the two PlaybackStatus readings it gets, and the state after it.
struct Tick {
  // The first reading decides whether a cue starts and the second whether it ends; -1 stands for
  // paused and 0 for stopped.
  MediaTime first, second;
  std::size_t cursor;
  bool shown;
  Text line;
  bool redrawn;
};

struct TickCase {
  const char* name;
  std::vector<Cue> cues;
  std::vector<Tick> ticks;
};

void PrintTo(const TickCase& c, std::ostream* os) { *os << c.name; }

class CueTicks : public testing::TestWithParam<TickCase> {};

TEST_P(CueTicks, FollowTheClock) {
  const TickCase& c = GetParam();
  Player p(c.cues);
  for (std::size_t i = 0; i < c.ticks.size(); ++i) {
    const Tick& t = c.ticks[i];
    SCOPED_TRACE("tick " + std::to_string(i + 1));
    // Exactly two readings are queued, and the test checks that CueTick took both.
    p.player.statusScript = {t.first, t.second};
    const long redrawsBefore = p.Redraws();

    CueTick(p.state);

    EXPECT_TRUE(p.player.statusScript.empty()) << "both readings are taken";
    EXPECT_EQ(p.state.cues.cursor, t.cursor);
    EXPECT_EQ(p.state.cueShown, t.shown);
    EXPECT_EQ(p.state.currentLine, t.line);
    // A tick redraws once or not at all.
    EXPECT_EQ(p.Redraws() - redrawsBefore, t.redrawn ? 1 : 0);
    if (t.redrawn) {
      EXPECT_EQ(p.LastDrawnText(), t.line);
    }
  }
}

const std::vector<Cue> kTwoCues = {CueMs(1000, 2000, "first"), CueMs(3000, 4000, "second")};

// From these rows: a cue shows when the first reading reaches its start and is passed when the
// second reaches its end. A passed line stays on screen, and the cursor moves at most one cue per
// tick. A cue whose start is already over when its end is reached is passed without being drawn.
// The last cue's cursor never moves past it. Readings of -1 change nothing. A reading of 0 shows
// only cues that start at 0 and passes cues whose end is 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, CueTicks,
    testing::Values(
        TickCase{"ShowAtStartPassAtEnd",
                 kTwoCues,
                 {{Ms(900), Ms(900), 0, false, "", false},
                  {Ms(1000), Ms(1000), 0, true, "first", true},  // exactly at the start
                  {Ms(1500), Ms(1500), 0, true, "first", false},
                  {Ms(2000), Ms(2000), 1, false, "first", false},  // the line stays on screen
                  {Ms(2900), Ms(2900), 1, false, "first", false},
                  {Ms(3050), Ms(3050), 1, true, "second", true}}},
        TickCase{"TwoCuesBetweenTicksTakeOneTickEach",
                 {CueMs(1000, 1100, "a"), CueMs(1200, 1300, "b"), CueMs(9000, 9500, "c")},
                 {{Ms(1400), Ms(1400), 1, false, "a", true},
                  {Ms(1500), Ms(1500), 2, false, "b", true},
                  {Ms(1600), Ms(1600), 2, false, "b", false}}},
        // The readings are separate: the end is checked against the second one.
        TickCase{"SecondReadingReachesTheEnd",
                 kTwoCues,
                 {{Ms(1999), Ms(2000), 1, false, "first", true}}},
        TickCase{"FirstReadingBeforeStartSecondAfterEnd",
                 kTwoCues,
                 {{Ms(900), Ms(2100), 1, false, "", false}}},
        TickCase{"PausedChangesNothing",
                 kTwoCues,
                 {{-1, -1, 0, false, "", false},
                  {Ms(1200), Ms(1200), 0, true, "first", true},
                  {-1, -1, 0, true, "first", false},
                  {-1, -1, 0, true, "first", false}}},
        TickCase{"StoppedReachesNoLaterCue",
                 kTwoCues,
                 {{0, 0, 0, false, "", false}, {0, 0, 0, false, "", false}}},
        TickCase{"StartZeroShownEvenWhileStopped",
                 {CueMs(0, 1000, "zero"), CueMs(3000, 4000, "later")},
                 {{0, 0, 0, true, "zero", true}}},
        TickCase{"EndZeroPassedAtOnce",
                 {CueMs(2000, 0, "no end"), CueMs(3000, 4000, "later")},
                 {{Ms(100), Ms(100), 1, false, "", false}}},
        TickCase{"EndZeroWhileStoppedIsPassed",
                 {CueMs(2000, 0, "no end"), CueMs(3000, 4000, "later")},
                 {{0, 0, 1, false, "", false}}},
        TickCase{"LastCueStaysOnScreenWithoutRedraws",
                 kTwoCues,
                 {{Ms(3500), Ms(3500), 1, false, "first", true},
                  {Ms(3600), Ms(3600), 1, true, "second", true},
                  {Ms(4000), Ms(4000), 1, true, "second", false},  // passed, cursor stays
                  {Ms(4100), Ms(4100), 1, true, "second", false},
                  {Ms(4200), Ms(4200), 1, true, "second", false}}},
        TickCase{"PausedAfterTheEndChangesNothing",
                 {CueMs(1000, 2000, "only")},
                 {{Ms(2500), Ms(2500), 0, true, "only", true},
                  {-1, -1, 0, true, "only", false}}},
        // Half ticks round to the even neighbour: 11.5 becomes 12.
        TickCase{"TimesRoundToWholeTicks",
                 {CueAt(11.5, 1e9, "half")},
                 {{11, 11, 0, false, "", false}, {12, 12, 0, true, "half", true}}},
        // A malformed timing line can give times beyond 64 bits: never reached.
        TickCase{"TimesBeyondSixtyFourBitsAreNeverReached",
                 {CueAt(1e30, 2e30, "far")},
                 {{kAlmostForever, kAlmostForever, 0, false, "", false}}}),
    [](const testing::TestParamInfo<TickCase>& info) { return std::string(info.param.name); });

// Whatever the readings, an empty list keeps the old line and draws nothing.
TEST(CueTick, EmptyListDoesNothing) {
  Player p({});
  p.state.currentLine = "from before";
  for (MediaTime reading : {MediaTime{0}, MediaTime{-1}, Ms(5000)}) {
    p.player.statusScript = {reading, reading};
    CueTick(p.state);
  }
  EXPECT_EQ(p.state.cues.cursor, kNoCue);
  EXPECT_FALSE(p.state.cueShown);
  EXPECT_EQ(p.state.currentLine, "from before");
  EXPECT_TRUE(p.ui.drawOps.empty());
}

// Cues run from 1 to 2 s, 3 to 4 s and 5 to 6 s.
const std::vector<Cue> kThreeCues = {CueMs(1000, 2000, "a"), CueMs(3000, 4000, "b"),
                                     CueMs(5000, 6000, "c")};

// A seek target and the expected cursor, line and cueShown after ResyncCues.
struct ResyncCase {
  const char* name;
  MediaTime position;
  std::size_t cursor;
  bool running;  // a cue runs at the position: the line on screen stays until the next tick
  bool shown;    // past every cue: the last one counts as dealt with
};

void PrintTo(const ResyncCase& c, std::ostream* os) { *os << c.name; }

class Resync : public testing::TestWithParam<ResyncCase> {};

// The state before the seek is cue "b" on screen. ResyncCues must never read the player. It keeps
// the line when a cue runs at the position and otherwise clears it with one redraw.
TEST_P(Resync, PutsTheCursorOnTheFirstCueNotOverAndClearsALineOfAnotherMoment) {
  const ResyncCase& c = GetParam();
  Player p(kThreeCues);
  // Wherever the cursor stood before, with a line on screen.
  p.state.cues.cursor = 1;
  p.state.cueShown = true;
  p.state.currentLine = "b";

  ResyncCues(p.state, static_cast<double>(c.position));

  EXPECT_EQ(p.state.cues.cursor, c.cursor);
  EXPECT_EQ(p.state.cueShown, c.shown);
  EXPECT_EQ(p.state.currentLine, c.running ? "b" : "");
  EXPECT_EQ(p.Redraws(), c.running ? 0 : 1);
  // A cleared line is redrawn as no text at all.
  EXPECT_EQ(p.LastDrawnText(), "(none)");
  EXPECT_EQ(p.player.statusReads, 0);
}

// The cursor lands on the first cue whose end lies after the position, so at exactly 2000 it moves
// to the next cue. A cue runs when its start is at or before the position and its end is after it.
// Past every end the cursor stays on the last cue with cueShown set, so no later tick redraws it.
INSTANTIATE_TEST_SUITE_P(
    Cases, Resync,
    testing::Values(ResyncCase{"BeforeEverything", 0, 0, false, false},
                    ResyncCase{"ExactlyAtAStart", Ms(1000), 0, true, false},
                    ResyncCase{"InsideACue", Ms(1500), 0, true, false},
                    ResyncCase{"ExactlyAtAnEnd", Ms(2000), 1, false, false},
                    ResyncCase{"BetweenCues", Ms(2500), 1, false, false},
                    ResyncCase{"JustAfterAStart", Ms(3000) + 1, 1, true, false},
                    ResyncCase{"InsideTheLastCue", Ms(5500), 2, true, false},
                    ResyncCase{"AtTheLastEnd", Ms(6000), 2, false, true},
                    ResyncCase{"PastTheEnd", Ms(60000), 2, false, true}),
    [](const testing::TestParamInfo<ResyncCase>& info) { return std::string(info.param.name); });

// With no cues there is nothing to keep, so the line is emptied and nothing counts as shown.
TEST(ResyncCues, EmptyListLeavesNoCueAndNoLine) {
  Player p({});
  p.state.cueShown = true;
  p.state.currentLine = "from before";
  ResyncCues(p.state, static_cast<double>(Ms(1000)));
  EXPECT_EQ(p.state.cues.cursor, kNoCue);
  EXPECT_FALSE(p.state.cueShown);
  EXPECT_EQ(p.state.currentLine, "");
}

// What the learner sees after a seek, tick by tick: the line said at the new
// moment, or nothing in a gap until the next cue starts, or nothing at all
// after the last cue.
struct SeekCase {
  const char* name;
  MediaTime seekTo;
  std::vector<std::pair<MediaTime, Text>> ticks;  // reading, line on screen after it
};

void PrintTo(const SeekCase& c, std::ostream* os) { *os << c.name; }

class SeekThenPlay : public testing::TestWithParam<SeekCase> {};

// After a seek, play continues tick by tick and each reading must leave the expected line, with no
// redraw while it is empty.
TEST_P(SeekThenPlay, ShowsTheLineOfTheNewMoment) {
  const SeekCase& c = GetParam();
  Player p(kThreeCues);
  // Four readings serve the two ticks below.
  p.player.statusScript = {Ms(3500), Ms(3500), Ms(3500), Ms(3500)};
  CueTick(p.state);
  CueTick(p.state);  // "a" shown and passed, then "b" shown
  ASSERT_EQ(p.state.currentLine, "b");

  ResyncCues(p.state, static_cast<double>(c.seekTo));
  for (const auto& [reading, line] : c.ticks) {
    SCOPED_TRACE(reading);
    p.player.statusScript = {reading, reading};
    const long redrawsBefore = p.Redraws();
    CueTick(p.state);
    EXPECT_EQ(p.state.currentLine, line);
    if (line.empty()) {
      EXPECT_EQ(p.Redraws(), redrawsBefore) << "nothing comes back on screen";
    } else {
      EXPECT_EQ(p.LastDrawnText(), line);
    }
  }
}

// Seeking into a running cue shows it at the next tick and keeps it after its end until the next
// cue. A gap shows nothing until the next start. Seeking past the last cue shows nothing at any
// later reading.
INSTANTIATE_TEST_SUITE_P(
    Cases, SeekThenPlay,
    testing::Values(
        SeekCase{"IntoARunningCue", Ms(1500), {{Ms(1600), "a"}, {Ms(2100), "a"}, {Ms(3000), "b"}}},
        SeekCase{"IntoTheLastCue", Ms(5900), {{Ms(5950), "c"}, {Ms(6100), "c"}}},
        SeekCase{"IntoAGap", Ms(4500), {{Ms(4600), ""}, {Ms(4900), ""}, {Ms(5000), "c"}}},
        SeekCase{"PastTheLastCue", Ms(7000), {{Ms(7100), ""}, {Ms(7200), ""}, {Ms(9000), ""}}}),
    [](const testing::TestParamInfo<SeekCase>& info) { return std::string(info.param.name); });

// After a seek past the end the last cue counts as shown. A seek back into it must reset that, so
// the next tick draws "c" again.
TEST(ResyncCues, BackFromPastTheEndShowsTheCueAgain) {
  Player p(kThreeCues);
  ResyncCues(p.state, static_cast<double>(Ms(8000)));
  p.player.statusScript = {Ms(8100), Ms(8100)};
  CueTick(p.state);
  EXPECT_EQ(p.state.currentLine, "");
  ResyncCues(p.state, static_cast<double>(Ms(5500)));
  p.player.statusScript = {Ms(5600), Ms(5600)};
  CueTick(p.state);
  EXPECT_EQ(p.state.currentLine, "c");
  EXPECT_EQ(p.LastDrawnText(), "c");
}

}  // namespace
}  // namespace vokabino
