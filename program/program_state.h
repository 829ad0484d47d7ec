#pragma once
// The program-wide state: everything the handlers share, created at start-up
// and living until the program ends. All of it belongs to the one GUI thread.
#include <cstdint>
#include <functional>

#include "platform/movie_player.h"
#include "platform/ui_toolkit.h"
#include "program/cue_list.h"
#include "text/text.h"
#include "translation/translation_config.h"

namespace vokabino {

struct ProgramState {
  // The platform, owned by main (or by a test).
  UiToolkit* toolkit = nullptr;
  MoviePlayer* player = nullptr;

  VideoHandle video = 0;  // the file chosen at start-up
  Text videoPath;         // its full path, as the requester gave it
  std::int32_t displayMode = 0;  // 1 playing (English alone), 2 paused (with French)
  std::int32_t overlayFontSlot = 0;
  Rgb overlayTextColour{};
  CueList cues;
  bool cueShown = false;
  Text currentLine;     // the English line of the moment; cleared only by a seek to no line
  Text translatedLine;  // the French translation of currentLine

  // The translation service, read from the environment at start-up.
  TranslationConfig translation;

  // Progress strip drawing scale, fixed when the strip is built; 0 before.
  double pixelsPerSecond = 0;
  // What the strip's canvas holds, in its pixels: the strip is redrawn ten
  // times a second, and a picture the same as the last one costs a fill and a
  // window shape for nothing (always so while paused). -1 before the first.
  struct StripPicture {
    std::int32_t width = -1, height = -1, filled = -1;
    bool operator==(const StripPicture&) const = default;
  } stripDrawn;
  // The pointer's y over the input canvas at the last mouse move, in its pixels.
  std::int32_t pointerY = 0;

  // Activity marks of the main loop; mouse movement resets them.
  std::int64_t idleCount = 0;
  bool idleFlag = false;

  // How the process finally exits; tests replace it to stop an ending unwinding.
  std::function<void(int status)> exitProcess;
};

}  // namespace vokabino
