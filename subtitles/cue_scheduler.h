#pragma once
// Keeps the English line in step with the video, ten times a second.
// Runs on the GUI thread inside timer events; positions are MediaTime ticks.
// Both functions need state.player (and CueTick state.toolkit, for the
// redraw) set; they report nothing and never fail.
#include "program/program_state.h"

namespace vokabino {

// One tick of the cue timer. Reads PlaybackStatus twice: when the first
// reading has reached the current cue's start and the cue is not shown yet,
// its text becomes currentLine, cueShown goes on and the overlay is redrawn;
// when the second reading has reached the same cue's end, the cursor moves on
// and cueShown goes off. On the last cue the cursor stays and so does
// cueShown: its line stays on screen and is not drawn again. Cue times are
// rounded to whole ticks; times beyond the 64-bit range saturate. A paused
// reading (-1) reaches no time of 0 or more, so pausing changes nothing.
// With no current cue (an empty list) it does nothing.
void CueTick(ProgramState& state);
// After a seek, with the list ordered by start: puts the cursor on the first
// cue whose end is after position, so a cue already running is shown at the
// next tick, and turns cueShown off. When no cue runs at position (a gap,
// before the first cue, after the last one, or an empty list) currentLine
// becomes empty and the overlay is redrawn, so no line of another moment stays
// on screen or goes to the translation. After the last cue's end the cursor
// stays on the last cue, counted as shown, so its line does not come back.
void ResyncCues(ProgramState& state, double position);

}  // namespace vokabino
