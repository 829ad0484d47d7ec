#pragma once
#include "program/program_state.h"

namespace vokabino {

// The one way out: stops and releases every video, closes every window with
// its widgets, frees fonts and images, then exits with status 0. Allowed from
// inside a handler; never returns to it.
[[noreturn]] void EndProgram(ProgramState& state);

// From here on, an exit the program did not choose still leaves with status 0:
// Qt ends the process with status 1 when its connection to the display breaks
// (another program killed our X client), and the video output's X library
// does the same when it finds its window destroyed while being released.
// Call once the platform is initialised.
void EndOnForeignExit();

}  // namespace vokabino
