#pragma once
// A subtitle line on its way to a translator, and a translation on its way back
// to the player, whichever engine made it. Pure functions; nothing fails.
#include <string>
#include <string_view>

#include "text/text.h"

namespace vokabino {

// The line as it is worth translating: every control byte (0x00-0x1F, 0x7F) and
// each of the five bytes Windows-1252 leaves undefined (81 8D 8F 90 9D) becomes a
// space, so a line can never carry the pipeline's NUL delimiter or a line break.
Text CleanLineForTranslation(const Text& line);

// The translation as it is shown: runs of white space (space, tab, CR, LF)
// become one space, spaces at either end go, and no space stays before a "," or
// "." that ends a word (followed by white space, the end, "," or ".": ".5" keeps it).
std::string TidyTranslation(std::string_view utf8);

}  // namespace vokabino
