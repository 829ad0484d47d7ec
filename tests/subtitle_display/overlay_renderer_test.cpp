#include "subtitles/overlay_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "program/window_numbers.h"
#include "tests/doubles/fake_toolkit.h"

namespace vokabino {
namespace {

// Not white, so a renderer that ignores the state's colour shows up.
constexpr Rgb kTextColour{250, 240, 230};
constexpr int kFontSlot = 6;

std::string Colour(Rgb c) {
  return "rgb(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// The fake's recording as one line per operation. A text operation with the
// empty text draws nothing, so it is no part of the picture and left out.
std::vector<std::string> Picture(const std::vector<DrawOp>& ops) {
  std::vector<std::string> lines;
  for (const DrawOp& op : ops) {
    const std::string at = std::to_string(op.x) + "," + std::to_string(op.y);
    const std::string size = std::to_string(op.width) + "x" + std::to_string(op.height);
    switch (op.kind) {
      case DrawOp::Begin: lines.push_back("begin " + std::to_string(op.value)); break;
      case DrawOp::End: lines.push_back("end"); break;
      case DrawOp::Fill:
        lines.push_back("fill " + at + " " + size + " " + Colour(op.colour));
        break;
      case DrawOp::Mode:
        lines.push_back(op.value == static_cast<int>(DrawingMode::TransparentText)
                            ? "mode text"
                            : "mode images");
        break;
      case DrawOp::Font: lines.push_back("font " + std::to_string(op.value)); break;
      case DrawOp::Text:
        if (!op.text.empty())
          lines.push_back("text " + at + " " + Colour(op.colour) + " " + op.text);
        break;
      case DrawOp::Image:
        lines.push_back("image " + std::to_string(op.value) + " " + at + " " + size);
        break;
    }
  }
  return lines;
}

// The expected lines, spelled as the picture is described.
std::string Begin() { return "begin " + std::to_string(kOverlayCanvas); }
std::string KeyFill(int w, int h) {
  return "fill 0,0 " + std::to_string(w) + "x" + std::to_string(h) + " rgb(0,255,0)";
}
const std::string kTextMode = "mode text";
const std::string kImageMode = "mode images";
std::string Font() { return "font " + std::to_string(kFontSlot); }
std::string Flag(int slot, int x, int y) {
  return "image " + std::to_string(slot) + " " + std::to_string(x) + "," + std::to_string(y) +
         " 30x30";
}
std::string Line(int x, int y, const Text& text) {
  return "text " + std::to_string(x) + "," + std::to_string(y) + " " + Colour(kTextColour) + " " +
         text;
}
const std::string kEnd = "end";

// With the fake's metrics (10 px a byte, 37 px a line):
const Text kEnglish300 = "I told you, I was at the pub!!";  // 30 bytes, 300 px
const Text kFrench400 = "Je te l'ai dit, j'etais au pub, voila...";  // 40 bytes, 400 px
const Text kWide1000(100, 'W');  // wider than any canvas below

ProgramState OverlayState(FakeToolkit& ui, std::int32_t mode, const Text& english,
                          const Text& french) {
  ProgramState state;
  state.toolkit = &ui;
  state.displayMode = mode;
  state.overlayFontSlot = kFontSlot;
  state.overlayTextColour = kTextColour;
  state.currentLine = english;
  state.translatedLine = french;
  return state;
}

struct OverlayCase {
  const char* name;
  int width, height;
  std::int32_t mode;
  Text english, french;
  std::vector<std::string> picture;
};

void PrintTo(const OverlayCase& c, std::ostream* os) { *os << c.name; }

class OverlayLayout : public testing::TestWithParam<OverlayCase> {};

TEST_P(OverlayLayout, PaintsTheBand) {
  const OverlayCase& c = GetParam();
  FakeToolkit ui;
  // The window's size is deliberately not the canvas's: the canvas decides.
  ui.OpenWindow(kOverlayWindow, 0, 0, 1, 1, "", kBorderless, kPlaybackWindow);
  ui.CreateCanvas(kOverlayCanvas, 0, 0, c.width, c.height, false);
  ProgramState state = OverlayState(ui, c.mode, c.english, c.french);

  DrawOverlay(state);

  EXPECT_EQ(Picture(ui.drawOps), c.picture);
  EXPECT_EQ(state.currentLine, c.english);
  EXPECT_EQ(state.translatedLine, c.french);
}

const std::vector<std::string> kOnlyKeyColour = {Begin(), KeyFill(810, 150), kTextMode, Font(),
                                                 kEnd};

INSTANTIATE_TEST_SUITE_P(
    Cases, OverlayLayout,
    testing::Values(
        // 810/2 - 300/2 = 255, 150/2 - 37/2 = 57; the translation is not shown.
        OverlayCase{"PlayingCentresTheLineWithoutFlag", 810, 150, 1, kEnglish300, kFrench400,
                    {Begin(), KeyFill(810, 150), kTextMode, Font(), Line(255, 57, kEnglish300),
                     kEnd}},
        OverlayCase{"PlayingWithEmptyLineIsAllKeyColour", 810, 150, 1, "", kFrench400,
                    kOnlyKeyColour},
        // The pair: 75 - (37 + 37)/2 = 38, then 38 + 37 + 5 = 80; flags 40 px left.
        OverlayCase{"PausedShowsBothLinesWithFlags", 810, 150, 2, kEnglish300, kFrench400,
                    {Begin(), KeyFill(810, 150), kTextMode, Font(),
                     kImageMode, Flag(0, 215, 38), kTextMode, Line(255, 38, kEnglish300),
                     kImageMode, Flag(1, 165, 80), kTextMode, Line(205, 80, kFrench400), kEnd}},
        OverlayCase{"PausedWithoutTranslationKeepsTheEnglishHeight", 810, 150, 2, kEnglish300, "",
                    {Begin(), KeyFill(810, 150), kTextMode, Font(),
                     kImageMode, Flag(0, 215, 57), kTextMode, Line(255, 57, kEnglish300), kEnd}},
        // 75 - 37/2 + 0 + 5 = 62: the gap is added even with no English line.
        OverlayCase{"PausedWithoutEnglishDrawsTheFrenchLineLower", 810, 150, 2, "", kFrench400,
                    {Begin(), KeyFill(810, 150), kTextMode, Font(),
                     kImageMode, Flag(1, 165, 62), kTextMode, Line(205, 62, kFrench400), kEnd}},
        OverlayCase{"PausedWithBothEmptyIsAllKeyColour", 810, 150, 2, "", "", kOnlyKeyColour},
        // No smaller font is loaded and the line has no space: it is cut between
        // characters. The widest row that fits with its flag and 3 px of edge
        // room is 73 bytes: 405 - 730/2 = 40, the flag's offset. The rows
        // (2 x 37 high) are centred as a block: 75 - 74/2 = 38.
        OverlayCase{"WideWordIsCutBetweenCharacters", 811, 150, 2, kWide1000, "",
                    {Begin(), KeyFill(811, 150), kTextMode, Font(),
                     kImageMode, Flag(0, 0, 38), kTextMode, Line(40, 38, Text(73, 'W')),
                     Line(270, 75, Text(27, 'W')), kEnd}},
        // The canvas's current size, whatever it was built with.
        OverlayCase{"OtherCanvasSize", 1920, 151, 1, kEnglish300, "",
                    {Begin(), KeyFill(1920, 151), kTextMode, Font(), Line(810, 57, kEnglish300),
                     kEnd}},
        OverlayCase{"ModeZeroIsAllKeyColour", 810, 150, 0, kEnglish300, kFrench400,
                    kOnlyKeyColour},
        OverlayCase{"ModeThreeIsAllKeyColour", 810, 150, 3, kEnglish300, kFrench400,
                    kOnlyKeyColour},
        OverlayCase{"NegativeModeIsAllKeyColour", 810, 150, -1, kEnglish300, kFrench400,
                    kOnlyKeyColour}),
    [](const testing::TestParamInfo<OverlayCase>& info) { return std::string(info.param.name); });

// With every font slot loaded as at start-up (slot n: 12 + 2n points), the
// fake's metrics scale with the points: per byte and per line 10 px and 37 px
// at 24 points, 9.17 and 34 at 22, 7.5 and 28 at 18, 5 and 19 at 12. Flag,
// flag offset and outline follow the line height: 30, 40, 2 at 37 px; 28, 37,
// 2 at 34; 23, 31, 2 at 28; 15, 20, 1 at 19.
struct SizedCase {
  const char* name;
  std::int32_t mode;
  Text english, french;
  std::vector<int> loadedSlots;
  std::vector<std::string> picture;  // from the first text or image on
};

void PrintTo(const SizedCase& c, std::ostream* os) { *os << c.name; }

// The picture from the first flag or text on, each text with the font slot it
// was drawn in and its outline, and the font selections before them.
std::vector<std::string> SizedPicture(const std::vector<DrawOp>& ops, std::vector<int>* fonts) {
  std::vector<std::string> lines;
  for (const DrawOp& op : ops) {
    const std::string at = std::to_string(op.x) + "," + std::to_string(op.y);
    if (op.kind == DrawOp::Font && lines.empty()) fonts->push_back(op.value);
    if (op.kind == DrawOp::Image)
      lines.push_back("flag " + std::to_string(op.value) + " " + at + " " +
                      std::to_string(op.width) + "x" + std::to_string(op.height));
    if (op.kind == DrawOp::Text && !op.text.empty())
      lines.push_back("text " + at + " slot " + std::to_string(op.value) + " outline " +
                      std::to_string(op.outline) + " " + Colour(op.outlineColour) + " " + op.text);
  }
  return lines;
}

std::string SizedFlag(int slot, int x, int y, int size) {
  return "flag " + std::to_string(slot) + " " + std::to_string(x) + "," + std::to_string(y) +
         " " + std::to_string(size) + "x" + std::to_string(size);
}
std::string SizedLine(int x, int y, int slot, int outline, const Text& text) {
  return "text " + std::to_string(x) + "," + std::to_string(y) + " slot " + std::to_string(slot) +
         " outline " + std::to_string(outline) + " rgb(0,0,0) " + text;
}

Text Words(int count) {  // "abcdefghi abcdefghi ...": 10 bytes a word but the last
  Text words;
  for (int i = 0; i < count; ++i) {
    if (i > 0) words += ' ';
    words += "abcdefghi";
  }
  return words;
}

const Text kFrench150 = Text(149, 'e') + ".";  // 1500 px at 24 points
const Text kWords299 = Words(30);                // 1495 px at 12 points
const std::vector<int> kAllSlots = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

class OverlaySizes : public testing::TestWithParam<SizedCase> {};

TEST_P(OverlaySizes, FitTheBandAt1280) {
  const SizedCase& c = GetParam();
  FakeToolkit ui;
  ui.OpenWindow(kOverlayWindow, 0, 0, 1280, 150, "", kBorderless, kPlaybackWindow);
  ui.CreateCanvas(kOverlayCanvas, 0, 0, 1280, 150, false);
  for (int slot : c.loadedSlots) ui.LoadFont(slot, "Arial", 12 + 2 * slot, true, true);
  ProgramState state = OverlayState(ui, c.mode, c.english, c.french);

  DrawOverlay(state);

  std::vector<int> fonts;
  EXPECT_EQ(SizedPicture(ui.drawOps, &fonts), c.picture);
  // Sizes are tried from the overlay slot down, each loaded slot once.
  EXPECT_TRUE(std::is_sorted(fonts.rbegin(), fonts.rend()));
  EXPECT_EQ(std::adjacent_find(fonts.begin(), fonts.end()), fonts.end());
  for (int slot : fonts) EXPECT_TRUE(slot == kFontSlot || ui.HasFont(slot)) << slot;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OverlaySizes,
    testing::Values(
        // Fits at 24 points: the layout of the band as ever, outlined.
        SizedCase{"PausedLinesThatFitKeepTheirPlaces", 2, kEnglish300, kFrench400, kAllSlots,
                  {SizedFlag(0, 450, 38, 30), SizedLine(490, 38, 6, 2, kEnglish300),
                   SizedFlag(1, 400, 80, 30), SizedLine(440, 80, 6, 2, kFrench400)}},
        // 1240 px: 20 px from the edge alone, but its flag would stand at -20.
        SizedCase{"PlayingLineFitsWithoutItsFlag", 1, Text(124, 'W'), "", kAllSlots,
                  {SizedLine(20, 57, 6, 2, Text(124, 'W'))}},
        // At 22 points 1137 px: 640 - 568 = 72, flag at 72 - 37 = 35.
        SizedCase{"PausedLineStepsDownForItsFlag", 2, Text(124, 'W'), "", kAllSlots,
                  {SizedFlag(0, 35, 58, 28), SizedLine(72, 58, 5, 2, Text(124, 'W'))}},
        // The French line fits first at 18 points (1125 px at 78, its flag at
        // 47); the English line takes the same size (225 px). 75 - 56/2 = 47.
        SizedCase{"PausedLinesShareTheSizeTheLongerNeeds", 2, kEnglish300, kFrench150, kAllSlots,
                  {SizedFlag(0, 497, 47, 23), SizedLine(528, 47, 3, 2, kEnglish300),
                   SizedFlag(1, 47, 80, 23), SizedLine(78, 80, 3, 2, kFrench150)}},
        // Slots 1 to 5 failed to load: from 24 points straight to 12 (750 px).
        SizedCase{"SlotsWithoutAFontAreSkipped", 2, "", kFrench150, {0, 6},
                  {SizedFlag(1, 245, 71, 15), SizedLine(265, 71, 0, 1, kFrench150)}},
        // Too wide even at 12 points (1495 px): two rows of 15 words, 745 px,
        // at 640 - 372 = 268, centred as a block of 38 px.
        SizedCase{"PlayingLineTooWideAt12PointsTakesTwoRows", 1, kWords299, "", kAllSlots,
                  {SizedLine(268, 56, 0, 1, Words(15)), SizedLine(268, 75, 0, 1, Words(15))}},
        // Both at 12 points; the French rows under the English line, its flag
        // level with the first row. 75 - (19 + 38)/2 = 47, then 47 + 19 + 5.
        SizedCase{"PausedEnglishShrinksWithTheBrokenFrench", 2, kEnglish300, kWords299, kAllSlots,
                  {SizedFlag(0, 545, 47, 15), SizedLine(565, 47, 0, 1, kEnglish300),
                   SizedFlag(1, 248, 71, 15), SizedLine(268, 71, 0, 1, Words(15)),
                   SizedLine(268, 90, 0, 1, Words(15))}}),
    [](const testing::TestParamInfo<SizedCase>& info) { return std::string(info.param.name); });

TEST(Overlay, DrawsNothingBeforeTheCanvasExists) {
  FakeToolkit ui;
  ProgramState state;
  state.toolkit = &ui;
  state.displayMode = 1;
  state.currentLine = kEnglish300;
  DrawOverlay(state);
  EXPECT_TRUE(ui.drawOps.empty());
}

}  // namespace
}  // namespace vokabino
