/*
 * Tests the progress strip against PlayerFixture's fake toolkit and scripted player, where a
 * 100-second video on an 810-pixel canvas gives 8 pixels a second over an 800-pixel bar that
 * starts 5 pixels in. Drawing is turned into text lines by Describe and compared with the picture
 * StripWith expects. Clicks are checked through the shared log, the player's seeks and pauses, and
 * the toolkit's waits and focus. Each case builds a fresh fixture and calls BuildProgressStrip
 * before any redraw or click.
 */
#include "player/progress_strip.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "player_fixture.h"
#include "program/cue_list.h"

namespace vokabino {
namespace {

using testing_support::PlayerFixture;
using testing_support::PlayerLayout;
using State = ScriptedPlayer::State;

// Prints a draw op as one comparable line; only begin, end and fill carry their values, and every
// other kind becomes "other".
std::string Describe(const DrawOp& op) {
  switch (op.kind) {
    case DrawOp::Begin: return "begin " + std::to_string(op.value);
    case DrawOp::End: return "end";
    case DrawOp::Fill:
      return "fill " + std::to_string(op.x) + "," + std::to_string(op.y) + " " +
             std::to_string(op.width) + "x" + std::to_string(op.height) + " rgb(" +
             std::to_string(op.colour.r) + "," + std::to_string(op.colour.g) + "," +
             std::to_string(op.colour.b) + ")";
    default: return "other";
  }
}

std::vector<std::string> Describe(const std::vector<DrawOp>& ops) {
  std::vector<std::string> lines;
  for (const DrawOp& op : ops) lines.push_back(Describe(op));
  return lines;
}

// The strip on an 810-pixel canvas with the played part `filled` wide.
std::vector<std::string> StripWith(int filled) {
  // The order always holds: the whole-canvas background, then the full 800x10 bar at 5,5, then the
  // played part, then the knob.
  std::vector<std::string> ops = {"begin 5", "fill 0,0 810x40 rgb(0,0,0)",
                                  "fill 5,5 800x10 rgb(176,196,222)"};
  // A strip with nothing played has no played fill at all, not one of zero width.
  if (filled > 0) ops.push_back("fill 5,5 " + std::to_string(filled) + "x10 rgb(255,0,0)");
  // The 8-pixel knob is centred on canvas x = filled, not on 5 + filled, so filled 80 puts it at
  // 76..84, and filled 0 puts it at -4..4.
  ops.push_back("fill " + std::to_string(filled - 4) + ",5 8x10 rgb(0,139,139)");
  ops.push_back("end");
  return ops;
}

// A left click addressed to the progress window and canvas, with x and y as the handler receives
// them.
Event LeftClickAt(int x, int y) {
  Event event;
  event.kind = EventKind::LeftClick;
  event.window = kProgressWindow;
  event.widget = kProgressCanvas;
  event.x = x;
  event.y = y;
  return event;
}

TEST(ProgressStrip, DrawsThePositionOfTheVideo) {
  struct Case {
    const char* name;
    std::int32_t frames;
    State state;
    double seconds;
    int filled;
  };
  // Fill widths are seconds times 8, rounded half to even: 0.3125 s is 2.5 px and gives 2, 0.4375
  // s is 3.5 px and gives 4, and 150 s is 1200 px, which is clamped to 800.
  const Case cases[] = {
      {"playing at 10 s", 2398, State::Playing, 10, 80},
      {"2.5 px rounds down to even", 2398, State::Playing, 0.3125, 2},
      {"3.5 px rounds up to even", 2398, State::Playing, 0.4375, 4},
      {"paused shows the paused position", 2398, State::Paused, 10, 80},
      {"stopped is empty, knob's right half at the start", 2398, State::Stopped, 10, 0},
      {"past the frame count's length fills the bar", 2398, State::Playing, 150, 800},
      {"unknown length stays empty", 0, State::Playing, 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The frame count alone sets the scale, since the fixture's player length of 200 s would give
    // 4 pixels a second.
    PlayerFixture f(PlayerLayout{.frames = c.frames});
    f.Set(c.state, c.seconds);
    BuildProgressStrip(f.state);
    EXPECT_EQ(Describe(f.OpsOn(kProgressCanvas)), StripWith(c.filled));
  }
}

TEST(ProgressStrip, TicksRedrawOnlyWhenThePictureChanges) {
  PlayerFixture f;
  f.Set(State::Playing, 10);
  BuildProgressStrip(f.state);
  f.Set(State::Paused, 10);
  f.toolkit.drawOps.clear();
  // Five ticks with the same rounded width must draw nothing.
  for (int tick = 0; tick < 5; ++tick) RedrawProgressStrip(f.state);
  EXPECT_TRUE(f.toolkit.drawOps.empty()) << "a paused strip was drawn again unchanged";

  // A seek while paused, a step of under one even pixel, the end.
  struct Step {
    State state;
    double seconds;
    std::vector<std::string> ops;
  };
  // Each step is measured against the previous drawing: 20.05 s is 160.4 px, which rounds to the
  // 160 already shown and so draws nothing, while 20.25 s is 162 px and redraws.
  const Step steps[] = {{State::Paused, 20, StripWith(160)},
                        {State::Playing, 20.05, {}},
                        {State::Playing, 20.25, StripWith(162)},
                        {State::Stopped, 0, StripWith(0)}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.seconds);
    f.Set(step.state, step.seconds);
    f.toolkit.drawOps.clear();
    RedrawProgressStrip(f.state);
    EXPECT_EQ(Describe(f.toolkit.drawOps), step.ops);
  }
}

TEST(ProgressStrip, BuildFixesTheScaleDrawsAndBindsTheCanvas) {
  PlayerFixture f;
  BuildProgressStrip(f.state);
  // 800 bar pixels over the 100 s from 2398 frames at 23.98 a second.
  EXPECT_DOUBLE_EQ(f.state.pixelsPerSecond, 8.0);
  EXPECT_EQ(Describe(f.OpsOn(kProgressCanvas)), StripWith(0));

  // Going through Deliver and DrainEvents shows that the build bound the canvas to the handler:
  // (405 - 5) / 8 = 50 s.
  f.toolkit.Deliver(LeftClickAt(405, 5));
  f.toolkit.DrainEvents();
  EXPECT_EQ(f.player.seeks, std::vector<MediaTime>{50 * kTicksPerSecond});
  EXPECT_EQ(f.toolkit.focus, kInputCanvas);
}

TEST(ProgressStrip, UnknownLengthIgnoresClicksButGivesTheFocusBack) {
  PlayerFixture f(PlayerLayout{.frames = 0});
  BuildProgressStrip(f.state);
  // With no frame count the scale stays 0, and every click is ignored.
  EXPECT_EQ(f.state.pixelsPerSecond, 0.0);
  for (int x : {5, 405, 805}) OnProgressEvent(f.state, LeftClickAt(x, 5));
  EXPECT_TRUE(f.player.seeks.empty());
  EXPECT_EQ(f.player.pauses, 0);
  EXPECT_TRUE(f.toolkit.waits.empty());
  EXPECT_EQ(f.toolkit.focus, kInputCanvas);
}

TEST(ProgressStrip, ClickSeeksToTheMomentDrawnThereWithinTheBand) {
  struct Case {
    int canvasTop;
    int x, y;
    std::optional<MediaTime> target;  // nothing: the click is outside the band
  };
  // x from 5 to 805 maps to 0 to 100 s, and x = 6 gives 1/8 s, or 1,250,000 ticks. The accepted y
  // runs from the canvas top to 10 below it, inclusive, so a top of 3 accepts 3 to 13.
  const Case cases[] = {
      {0, 5, 5, 0},
      {0, 6, 0, 1'250'000},  // one pixel is 1/8 s
      {0, 405, 10, 50 * kTicksPerSecond},
      {0, 805, 5, 100 * kTicksPerSecond},
      {0, 4, 5, std::nullopt},
      {0, 806, 5, std::nullopt},
      {0, 405, -1, std::nullopt},
      {0, 405, 11, std::nullopt},
      {3, 405, 2, std::nullopt},
      {3, 405, 3, 50 * kTicksPerSecond},
      {3, 405, 13, 50 * kTicksPerSecond},
      {3, 405, 14, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("top " + std::to_string(c.canvasTop) + " x " + std::to_string(c.x) + " y " +
                 std::to_string(c.y));
    PlayerFixture f(PlayerLayout{.progressCanvasTop = c.canvasTop});
    BuildProgressStrip(f.state);
    f.Set(State::Playing, 70);
    // Clearing the log leaves only the click's own calls to compare.
    f.log.clear();

    OnProgressEvent(f.state, LeftClickAt(c.x, c.y));

    std::vector<std::string> expected;
    if (c.target) {
      // A seek is always pause, seek, resume, with one 100 wait between them. The focus is given
      // back last, whether or not the click landed in the band.
      expected = {"player.Pause", "player.SeekTo " + std::to_string(*c.target), "player.Resume"};
      EXPECT_EQ(f.toolkit.waits, std::vector<int>{100});
    } else {
      EXPECT_TRUE(f.toolkit.waits.empty());
    }
    expected.push_back("toolkit.GiveFocus 6");
    EXPECT_EQ(f.log, expected);
  }
}

// Paused, or stopped for good at the film's end: the click plays on from the
// clicked moment either way, so the strip never leaves the film stuck, and the
// paused view's French line goes with the pause.
TEST(ProgressStrip, SeekFromPausedOrFromTheEndPlaysOnAndResyncsCuesAtTheNewPosition) {
  for (State before : {State::Paused, State::Stopped}) {
    SCOPED_TRACE(before == State::Paused ? "paused" : "stopped at the end");
    PlayerFixture f;
    for (double start : {10.0, 20.0, 30.0}) {
      Cue& cue = AddCue(f.state.cues);
      cue.start = start * kTicksPerSecond;
      cue.end = (start + 2) * kTicksPerSecond;
    }
    RewindCues(f.state.cues);
    NextCue(f.state.cues);
    f.state.cueShown = true;
    f.state.displayMode = 2;
    BuildProgressStrip(f.state);
    f.Set(before, 5);

    // x = 205 is 25 s, between the cues at 20 s and 30 s.
    OnProgressEvent(f.state, LeftClickAt(5 + 8 * 25, 5));

    EXPECT_EQ(f.player.state, State::Playing);
    EXPECT_EQ(f.player.position, 25 * kTicksPerSecond);
    ASSERT_NE(CurrentCue(f.state.cues), nullptr);
    // At 25 s the cue at 20 s has already ended, so the cue that starts at 30 s becomes current.
    EXPECT_EQ(CurrentCue(f.state.cues)->start, 30.0 * kTicksPerSecond);
    EXPECT_FALSE(f.state.cueShown);
    EXPECT_EQ(f.state.displayMode, 1);  // playing again: the English line alone
  }
}

TEST(ProgressStrip, OnlyLeftClicksAct) {
  for (EventKind kind : {EventKind::MouseEnter, EventKind::MouseMove, EventKind::KeyDown,
                         EventKind::Other}) {
    SCOPED_TRACE(static_cast<int>(kind));
    PlayerFixture f;
    BuildProgressStrip(f.state);
    Event event = LeftClickAt(405, 5);
    event.kind = kind;
    // Even a space key code on a non-click event must not act.
    event.keyCode = kSpaceKey;
    OnProgressEvent(f.state, event);
    EXPECT_TRUE(f.player.seeks.empty());
    EXPECT_EQ(f.player.pauses, 0);
    EXPECT_TRUE(f.toolkit.waits.empty());
    // Only left clicks hand the focus back; here it stays unset.
    EXPECT_EQ(f.toolkit.focus, -1);
  }
}

}  // namespace
}  // namespace vokabino
