#pragma once
// Paints the whole overlay canvas (widget 3) from the shared state: the
// English line alone, centred, while playing (display mode 1); the English and
// French lines, each with its flag (images 0 and 1, 30 by 30, 40 px left of
// the line), while paused (mode 2). Any other mode paints nothing but the key
// colour, as does every pixel that is not text or flag.
//
// Sizes come from the canvas's current width and height; text uses
// state.overlayFontSlot and state.overlayTextColour, with a thin black outline
// (2 px at the overlay slot's size). A line that does not fit the band's width
// with its flag is drawn in the largest smaller loaded font slot at which it
// does (both lines share one size while paused); one too wide even for the
// smallest is broken at a space onto two rows, or onto more when two are not
// enough. Flag, flag gap and outline shrink with the text; lines that fit at
// the overlay slot are laid out exactly as before. Needs state.toolkit set;
// GUI thread only, never inside another drawing. Does nothing when the canvas
// does not exist yet. Reports nothing.
#include "program/program_state.h"

namespace vokabino {

void DrawOverlay(ProgramState& state);

}  // namespace vokabino
