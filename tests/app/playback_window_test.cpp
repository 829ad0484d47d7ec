/*
 * Tests that building the playback window lays out its windows, canvases, timers and focus, that
 * the overlay's first drawing is a plain key-colour fill, that a close event ends the program, and
 * that each timer number reaches its own job. MaximisingToolkit wraps FakeToolkit so that showing
 * a window records its background at that moment and gives a maximised window its final size.
 * BuildFixture hands this toolkit and a ScriptedPlayer to the state, builds the player once, and
 * counts calls to the end callback. Each test then checks what the fakes recorded.
 */
#include "player/playback_window.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "app/startup.h"
#include "program/window_numbers.h"
#include "tests/doubles/fake_toolkit.h"
#include "tests/doubles/scripted_player.h"

namespace vokabino {
namespace {

// The fake opens windows at the size asked; a maximised window is resized as
// the window manager would when it is first shown, and what it showed then is
// kept: a window must never be seen before its background is set.
struct MaximisingToolkit : FakeToolkit {
  using FakeToolkit::FakeToolkit;
  // The last colour set for each window number; Shown reads it at the first showing.
  std::map<int, Rgb> backgroundSet;
  std::map<int, std::optional<Rgb>> backgroundWhenShown;  // none: shown before it was set
  // A window opened without kHidden counts as shown at once, so its background must be set before
  // it is opened, not after.
  bool OpenWindow(int number, int x, int y, int w, int h, const Text& title, unsigned style,
                  int owner) override {
    FakeToolkit::OpenWindow(number, x, y, w, h, title, style, owner);
    if (!(style & kHidden)) Shown(number);
    return true;
  }
  void SetWindowBackground(int number, Rgb colour) override {
    FakeToolkit::SetWindowBackground(number, colour);
    backgroundSet[number] = colour;
  }
  void ShowWindow(int number) override {
    FakeToolkit::ShowWindow(number);
    Shown(number);
  }
  // Only the first showing is recorded, so later ShowWindow calls cannot hide a window that was
  // first shown unpainted. A maximised window takes its 1280 by 777 size at that moment, so
  // anything sized later sees the maximised size.
  void Shown(int number) {
    FakeWindow& window = windows[number];
    if (backgroundWhenShown.count(number)) return;
    auto set = backgroundSet.find(number);
    backgroundWhenShown[number] =
        set == backgroundSet.end() ? std::nullopt : std::optional<Rgb>(set->second);
    if (window.style & kMaximised) {
      window.width = 1280;
      window.height = 777;
    }
  }
};

// The toolkit and the player write to the same log, so one list holds their calls in order. The
// end callback only counts, and the close test expects exactly one call.
struct BuildFixture : ::testing::Test {
  std::vector<std::string> log;
  MaximisingToolkit toolkit{&log};
  ScriptedPlayer player{&log};
  ProgramState state;
  int ended = 0;
  void SetUp() override {
    state.toolkit = &toolkit;
    state.player = &player;
    InitialiseState(state);
    state.video = 1;
    BuildPlayer(state, [this] { ++ended; });
  }
};

TEST_F(BuildFixture, LaysOutWindowsCanvasesAndTimers) {
  // These match the size Shown gives a maximised window, so canvases and a player rectangle of
  // this size show that they were sized after the window was shown.
  const int W = 1280, H = 777;
  const FakeWindow& main = toolkit.windows.at(kPlaybackWindow);
  EXPECT_EQ(main.title, "Vokabino beta 1.0");
  // kHidden is masked out of the style because visibility is checked on its own.
  EXPECT_EQ(main.style & ~kHidden, kTitleBar | kMaximiseBox | kMaximised | kCentred);
  EXPECT_TRUE(main.visible);
  EXPECT_EQ(toolkit.backgroundWhenShown.at(kPlaybackWindow), std::optional<Rgb>(Rgb{0, 0, 0}))
      << "the playback window was shown before it was black";
  EXPECT_EQ(std::vector<int>(player.rect, player.rect + 4), (std::vector<int>{0, 0, W, H}));

  struct Expected {
    int window, x, y, width, height, owner;
    unsigned style;
  };
  // With H = 777 the overlay band runs from y 567 to 717, and the progress strip begins 15 px
  // above the bottom edge.
  const Expected owned[] = {
      {kOverlayWindow, 0, H - 210, W, 150, kPlaybackWindow, kBorderless},
      {kProgressWindow, 0, H - 15, W, 40, kPlaybackWindow, kBorderless | kHidden},
  };
  for (const Expected& e : owned) {
    SCOPED_TRACE(e.window);
    const FakeWindow& w = toolkit.windows.at(e.window);
    EXPECT_EQ(std::tie(w.x, w.y, w.width, w.height, w.owner),
              std::tie(e.x, e.y, e.width, e.height, e.owner));
    EXPECT_EQ(w.style, e.style);
    EXPECT_EQ(w.colourKey, std::optional<Rgb>(kKeyColour));
    EXPECT_TRUE(w.title.empty());
  }
  EXPECT_FALSE(toolkit.windows.at(kProgressWindow).visible);

  struct Canvas {
    int number, window, width, height;
    bool keyboard;
  };
  const Canvas canvases[] = {{kInputCanvas, kPlaybackWindow, W, H, true},
                             {kVideoCanvas, kPlaybackWindow, W, H, false},
                             {kOverlayCanvas, kOverlayWindow, W, 150, false},
                             {kProgressCanvas, kProgressWindow, W, 40, true}};
  for (const Canvas& c : canvases) {
    SCOPED_TRACE(c.number);
    const FakeWidget& w = toolkit.widgets.at(c.number);
    EXPECT_EQ(std::tie(w.window, w.width, w.height, w.keyboard),
              std::tie(c.window, c.width, c.height, c.keyboard));
  }
  // The input canvas is created before the picture so that it lies in front.
  const auto& order = toolkit.windows.at(kPlaybackWindow).widgets;
  EXPECT_EQ(order, (std::vector<int>{kInputCanvas, kVideoCanvas}));

  EXPECT_EQ(player.playWindow, toolkit.WidgetNativeHandle(kVideoCanvas));
  // Timers are listed in creation order: the cue timer first, then the progress timer, both on the
  // playback window at 100 ms.
  ASSERT_EQ(toolkit.timers.size(), 2u);
  EXPECT_EQ(toolkit.timers[0].timer, kCueTimer);
  EXPECT_EQ(toolkit.timers[1].timer, kProgressTimer);
  for (const FakeTimer& t : toolkit.timers) {
    EXPECT_EQ(t.window, kPlaybackWindow);
    EXPECT_EQ(t.ms, 100);
  }
  // The picture has the keyboard focus from the start.
  EXPECT_EQ(toolkit.focus, kInputCanvas);
}

TEST_F(BuildFixture, OverlayStartsAllKeyColourAndTheCloseBoxEnds) {
  // The first drawing on the overlay canvas is a full key-colour fill and no
  // visible text (the line is still empty).
  bool sawOverlay = false;
  // Only the first Begin on the overlay canvas is checked: the next op must be the full fill, and
  // any text up to End must be empty.
  for (std::size_t i = 0; i < toolkit.drawOps.size(); ++i) {
    const DrawOp& op = toolkit.drawOps[i];
    if (op.kind != DrawOp::Begin || op.value != kOverlayCanvas) continue;
    sawOverlay = true;
    ASSERT_LT(i + 1, toolkit.drawOps.size());
    const DrawOp& fill = toolkit.drawOps[i + 1];
    EXPECT_EQ(fill.kind, DrawOp::Fill);
    EXPECT_EQ(std::make_tuple(fill.x, fill.y, fill.width, fill.height), std::make_tuple(0, 0, 1280, 150));
    EXPECT_EQ(fill.colour, kKeyColour);
    for (std::size_t j = i + 1; j < toolkit.drawOps.size() && toolkit.drawOps[j].kind != DrawOp::End; ++j)
      EXPECT_TRUE(toolkit.drawOps[j].kind != DrawOp::Text || toolkit.drawOps[j].text.empty());
    break;
  }
  EXPECT_TRUE(sawOverlay);
  // A single ProcessOneEvent must be enough for the close to reach the end callback.
  Event close;
  close.kind = EventKind::Close;
  close.window = kPlaybackWindow;
  toolkit.Deliver(close);
  toolkit.ProcessOneEvent();
  EXPECT_EQ(ended, 1);
}

TEST_F(BuildFixture, TimerNumbersGoToTheirJobs) {
  // Timer 1 shows a due cue; timer 0 redraws the strip; others do nothing.
  Cue& cue = AddCue(state.cues);
  // In 100 ns ticks the cue runs from 0 to 5 s, and the 1 s position lies inside it, so one cue
  // tick shows it.
  cue.start = 0;
  cue.end = 50'000'000;
  cue.text = "Hello";
  RewindCues(state.cues);
  NextCue(state.cues);
  player.position = 10'000'000;
  const auto drawsBefore = toolkit.drawOps.size();
  // 7 matches neither timer, so nothing is drawn and the line stays empty.
  OnTimer(state, 7);
  EXPECT_EQ(toolkit.drawOps.size(), drawsBefore);
  EXPECT_EQ(state.currentLine, "");
  OnTimer(state, kCueTimer);
  EXPECT_EQ(state.currentLine, "Hello");
  const auto afterTick = toolkit.drawOps.size();
  OnTimer(state, kProgressTimer);
  ASSERT_GT(toolkit.drawOps.size(), afterTick);
  EXPECT_EQ(toolkit.drawOps[afterTick].kind, DrawOp::Begin);
  EXPECT_EQ(toolkit.drawOps[afterTick].value, kProgressCanvas);
}

}  // namespace
}  // namespace vokabino
