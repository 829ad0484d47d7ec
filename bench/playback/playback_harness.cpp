// Runs a video through the program's own platform layer and main-loop pace,
// for measuring what playback, subtitles and pausing cost.
//
// usage:
//   playback_harness plain FILE SECONDS          the picture alone
//   playback_harness player FILE SECONDS [SRT]   the whole player, with subtitles
//   playback_harness paused FILE SECONDS         CPU of the main loop while paused
//   playback_harness pause-latency FILE COUNT    space press to redrawn overlay,
//                                                against a loopback service answering at once
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "app/startup.h"
#include "program/window_numbers.h"
#include "platform/mpv_player.h"
#include "platform/qt_toolkit.h"
#include "player/playback_window.h"
#include "player/video_input.h"
#include "subtitles/subtitle_loader.h"
#include "tests/translation/loopback_server.h"

namespace {

using namespace vokabino;
using Clock = std::chrono::steady_clock;

// User plus system CPU time of the whole process, summed over every thread, in seconds; the
// difference between two readings is the CPU spent between them.
double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Runs main-loop passes until the wall-clock deadline. Each pass waits kLoopWaitMs (5 ms) before
// its event step, so one second allows at most about 200 passes. The last pass may end after the
// deadline.
void RunFor(ProgramState& state, double seconds) {
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < end) RunMainLoopPass(state);
}

// Only window 0 and canvas 2 are opened, with the video played into the canvas's native handle. No
// overlay, input handler or subtitles exist here, so plain mode measures the picture alone.
void PlainPicture(ProgramState& state) {
  UiToolkit& toolkit = *state.toolkit;
  toolkit.OpenWindow(0, 0, 0, 800, 600, "harness", kTitleBar | kMaximiseBox | kMaximised,
                     kNoOwner);
  const int w = toolkit.WindowClientWidth(0), h = toolkit.WindowClientHeight(0);
  toolkit.CreateCanvas(2, 0, 0, w, h, false);
  state.player->PlayInWindow(state.video, toolkit.WidgetNativeHandle(2));
}

// Fed straight to OnInputEvent, so it skips the toolkit's event queue. It looks as if it came from
// the input canvas of the playback window.
Event SpacePress() {
  Event press;
  press.kind = EventKind::KeyDown;
  press.window = kPlaybackWindow;
  press.widget = kInputCanvas;
  press.keyCode = kSpaceKey;
  return press;
}

// Each round uses a fresh loopback server with one answer sent at once and points the translation
// host at it. It plays 0.3 s, times one press, lets the server finish, plays 0.1 s and presses
// again to resume playback.
int PauseLatency(ProgramState& state, int count) {
  std::vector<double> ms;
  for (int i = 0; i < count; ++i) {
    testing_support::ServerScript script;
    script.steps = {{"HTTP/1.1 200 OK\r\nContent-Length: 38\r\n\r\n"
                     "<translation>Bonjour%20%E0%20toi</translation>",
                     std::chrono::milliseconds(0)}};
    testing_support::LoopbackServer server(script);
    state.translation.host = server.Authority();
    RunFor(state, 0.3);
    const auto start = Clock::now();
    OnInputEvent(state, SpacePress());  // pause, ask, redraw: all before it returns
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    if (state.translatedLine.empty()) std::fprintf(stderr, "press %d: no translation\n", i);
    server.FinishAndTakeRequest();
    RunFor(state, 0.1);
    OnInputEvent(state, SpacePress());  // resume
  }
  // The list is sorted, then indexed directly. With 20 presses, the median is element 10, p90 is
  // element 18 and max is element 19.
  std::sort(ms.begin(), ms.end());
  std::printf("space to redrawn overlay over %d presses: median %.2f ms, p90 %.2f ms, max %.2f ms\n",
              count, ms[ms.size() / 2], ms[ms.size() * 9 / 10], ms.back());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s plain|player|paused|pause-latency FILE N [SRT]\n", argv[0]);
    return 2;
  }
  const std::string mode = argv[1];
  // The third argument is seconds for plain, player and paused, and the press count for
  // pause-latency. atof yields 0 for text that is not a number.
  const double amount = std::atof(argv[3]);
  QtToolkit toolkit;
  MpvPlayer player;
  // The player is initialised here rather than through ChooseAndOpenVideo, so no requester or
  // display check runs.
  if (!toolkit.Initialise() || !player.InitPlayer()) return 1;
  ProgramState state;
  state.toolkit = &toolkit;
  state.player = &player;
  InitialiseState(state);
  LoadFonts(toolkit);
  LoadFlagImages(toolkit);
  state.video = player.OpenVideo(argv[2]);
  if (!state.video) return 1;
  // Set before any mode runs, so every translation request writes its scratch file at this fixed
  // path.
  state.translation.scratchPath = "/tmp/vokabino-harness-teste.txt";

  if (mode == "plain") {
    PlainPicture(state);
    RunFor(state, amount);
  } else if (mode == "player") {
    // Cues load straight into the state without the dialog's readability and content checks.
    // Without an SRT argument, the list stays as InitialiseState left it: empty.
    if (argc > 4) LoadSubtitles(state.cues, argv[4], "EN");
    // The end action does nothing, so main releases the player and toolkit itself.
    BuildPlayer(state, [] {});
    RunFor(state, amount);
  } else if (mode == "paused") {
    // One second for playback to start, then a pause and 0.5 s to settle, so only steady paused
    // passes are measured. For example, 0.050 s of CPU over 10 s prints 0.50 %.
    BuildPlayer(state, [] {});
    RunFor(state, 1.0);
    player.PausePlayback(state.video);
    RunFor(state, 0.5);
    const double before = CpuSeconds();
    RunFor(state, amount);
    const double used = CpuSeconds() - before;
    std::printf("paused main loop: %.3f s CPU over %.1f s = %.2f %% of one core\n", used, amount,
                100.0 * used / amount);
  } else if (mode == "pause-latency") {
    BuildPlayer(state, [] {});
    PauseLatency(state, static_cast<int>(amount));
  } else {
    return 2;
  }
  // The player is released before the toolkit, in the same order EndProgram uses.
  player.ReleaseAll();
  toolkit.ReleaseAll();
  return 0;
}
