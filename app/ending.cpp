#include "app/ending.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace vokabino {

namespace {

// std::atexit takes no argument: whether the hook is armed, and whether the
// exit under way is EndProgram's own. GUI thread only.
bool gArmed = false;
bool gExiting = false;  // EndProgram has released everything and exits

void EndAfterForeignExit() {
  if (gExiting || !gArmed) return;
  // The display is gone by then, and with it the video's window: releasing
  // the video now makes its output's X library end the process yet again.
  // Leaving here hands the videos, windows and connections to the system as
  // the process ends, which releases them all the same.
  std::fflush(nullptr);
  _exit(0);
}

}  // namespace

void EndOnForeignExit() {
  if (!gArmed) std::atexit(EndAfterForeignExit);
  gArmed = true;
}

void EndProgram(ProgramState& state) {
  if (state.player) state.player->ReleaseAll();
  if (state.toolkit) state.toolkit->ReleaseAll();
  state.cues = CueList{};
  std::fflush(nullptr);
  // A test's exit unwinds instead of ending the process.
  if (state.exitProcess) state.exitProcess(0);
  gExiting = true;
  std::exit(0);
}

}  // namespace vokabino
