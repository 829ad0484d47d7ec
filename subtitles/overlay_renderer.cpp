#include "subtitles/overlay_renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "program/window_numbers.h"

namespace vokabino {

namespace {

// Sizes at the overlay font slot's own size; smaller slots scale them with
// their line height.
constexpr int kFlagSize = 30;
constexpr int kFlagGap = 10;     // between a flag's right edge and its line
constexpr int kOutlineWidth = 2;
constexpr int kLineGap = 5;      // between the English and the French line, at every size
constexpr int kEnglishFlag = 0;  // image slots filled at start-up
constexpr int kFrenchFlag = 1;
constexpr Rgb kOutlineColour{0, 0, 0};

// Each half is taken on its own (truncating toward zero), so a line wider than
// the canvas lands one pixel differently than halving the difference would.
int CentredLeft(int canvasWidth, int textWidth) { return canvasWidth / 2 - textWidth / 2; }

// What goes with a text at one font slot, all in pixels.
struct Scale {
  int rowHeight = 0;
  int flagSize = kFlagSize;
  int flagOffset = kFlagSize + kFlagGap;  // flag's left edge from its line's left edge
  int outline = kOutlineWidth;
};

Scale ScaleFor(int rowHeight, int baseHeight) {
  Scale scale;
  scale.rowHeight = rowHeight;
  if (baseHeight <= 0 || rowHeight == baseHeight) return scale;
  const double ratio = static_cast<double>(rowHeight) / baseHeight;
  auto scaled = [ratio](int pixels) {
    return std::max(1, static_cast<int>(std::nearbyint(pixels * ratio)));
  };
  scale.flagSize = scaled(kFlagSize);
  scale.flagOffset = scale.flagSize + scaled(kFlagGap);
  scale.outline = scaled(kOutlineWidth);
  return scale;
}

// The glyphs may overhang the measured width by a pixel, and the outline lies
// outside them: that much room must stay inside the band on either side.
int EdgeRoom(const Scale& scale) { return scale.outline + 1; }

// A text of this width, centred, with its flag when flagged, lies wholly
// inside the band.
bool FitsBand(int bandWidth, int textWidth, const Scale& scale, bool flagged) {
  const int x = CentredLeft(bandWidth, textWidth);
  const int leftRoom = flagged ? std::max(scale.flagOffset, EdgeRoom(scale)) : EdgeRoom(scale);
  return x >= leftRoom && x + textWidth + EdgeRoom(scale) <= bandWidth;
}

Text TrimmedSpaces(const Text& text, std::size_t from, std::size_t to) {
  while (from < to && text[from] == ' ') ++from;
  while (to > from && text[to - 1] == ' ') --to;
  return text.substr(from, to - from);
}

struct BandFit {
  int bandWidth;
  const Scale& scale;
  bool flagged;
  bool operator()(int textWidth) const { return FitsBand(bandWidth, textWidth, scale, flagged); }
};

// The line cut at the one space that makes the wider row narrowest; empty when
// no cut gives two rows that fit.
std::vector<Text> BalancedTwoRows(UiToolkit& ui, const Text& line, const BandFit& fits) {
  std::vector<Text> best;
  int bestWidth = 0;
  for (std::size_t at = line.find(' '); at != Text::npos; at = line.find(' ', at + 1)) {
    Text first = TrimmedSpaces(line, 0, at);
    Text second = TrimmedSpaces(line, at + 1, line.size());
    if (first.empty() || second.empty()) continue;
    const int widest = std::max(ui.TextWidth(first), ui.TextWidth(second));
    if (!best.empty() && widest >= bestWidth) continue;
    best = {std::move(first), std::move(second)};
    bestWidth = widest;
  }
  if (best.empty() || !fits(bestWidth)) return {};
  return best;
}

// The longest start of a word that fits alone, at least one character.
std::size_t FittingPrefix(UiToolkit& ui, const Text& word, const BandFit& fits) {
  std::size_t length = word.size();
  while (length > 1 && !fits(ui.TextWidth(word.substr(0, length)))) --length;
  return length;
}

// As many rows as it takes, filled word by word; a word wider than the band is
// cut between characters, the only way left to show all of it.
std::vector<Text> FilledRows(UiToolkit& ui, const Text& line, const BandFit& fits) {
  std::vector<Text> rows;
  Text row;
  std::size_t at = 0;
  while (at < line.size()) {
    if (line[at] == ' ') {
      ++at;
      continue;
    }
    std::size_t end = line.find(' ', at);
    if (end == Text::npos) end = line.size();
    Text word = line.substr(at, end - at);
    at = end;
    while (!word.empty()) {
      const Text joined = row.empty() ? word : row + ' ' + word;
      if (fits(ui.TextWidth(joined))) {
        row = joined;
        break;
      }
      if (!row.empty()) {
        rows.push_back(std::move(row));
        row.clear();
        continue;
      }
      const std::size_t cut = FittingPrefix(ui, word, fits);
      rows.push_back(word.substr(0, cut));
      word.erase(0, cut);
    }
  }
  if (!row.empty()) rows.push_back(std::move(row));
  return rows;
}

// The rows of a line too wide for the band at the smallest size: two, cut at a
// space, when that fits; else as many as it takes.
std::vector<Text> BrokenRows(UiToolkit& ui, const Text& line, const BandFit& fits) {
  std::vector<Text> rows = BalancedTwoRows(ui, line, fits);
  if (rows.empty()) rows = FilledRows(ui, line, fits);
  return rows;
}

struct Layout {
  Scale scale;
  std::vector<std::vector<Text>> rows;  // per line; none for an empty line
};

// Picks the largest font slot, from the selected overlay slot down through the
// loaded smaller ones, at which every line fits the band on one row; all
// lines share it. When none does, the smallest is kept and the lines too wide
// for it are broken into rows. Leaves the chosen slot selected.
Layout LayOut(UiToolkit& ui, int overlaySlot, const std::vector<Text>& lines, bool flagged,
              int bandWidth) {
  Layout layout;
  layout.rows.resize(lines.size());
  const auto firstLine = std::find_if(lines.begin(), lines.end(),
                                      [](const Text& line) { return !line.empty(); });
  if (firstLine == lines.end()) return layout;
  const int baseHeight = ui.TextHeight(*firstLine);
  std::vector<int> slots{overlaySlot};
  for (int slot = overlaySlot - 1; slot >= 0; --slot)
    if (ui.HasFont(slot)) slots.push_back(slot);
  bool allFit = false;
  for (int slot : slots) {
    if (slot != overlaySlot) ui.SelectFont(slot);
    layout.scale = ScaleFor(ui.TextHeight(*firstLine), baseHeight);
    const BandFit fits{bandWidth, layout.scale, flagged};
    allFit = std::all_of(lines.begin(), lines.end(), [&](const Text& line) {
      return line.empty() || fits(ui.TextWidth(line));
    });
    if (allFit) break;
  }
  const BandFit fits{bandWidth, layout.scale, flagged};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    if (allFit || fits(ui.TextWidth(lines[i])))
      layout.rows[i] = {lines[i]};
    else
      layout.rows[i] = BrokenRows(ui, lines[i], fits);
  }
  return layout;
}

int BlockHeight(const Layout& layout, std::size_t line) {
  return static_cast<int>(layout.rows[line].size()) * layout.scale.rowHeight;
}

// A line's rows, each centred, from y down; with a flag (when flagSlot is not
// negative) level with the first row and left of the leftmost. Leaves the
// drawing mode at transparent text.
void DrawBlock(ProgramState& state, const Layout& layout, std::size_t line, int flagSlot,
               int bandWidth, int y) {
  const std::vector<Text>& rows = layout.rows[line];
  if (rows.empty()) return;
  UiToolkit& ui = *state.toolkit;
  const Scale& scale = layout.scale;
  std::vector<int> lefts;
  for (const Text& row : rows) lefts.push_back(CentredLeft(bandWidth, ui.TextWidth(row)));
  if (flagSlot >= 0) {
    ui.SetDrawingMode(DrawingMode::AlphaBlendedImages);
    ui.DrawImageScaled(flagSlot, *std::min_element(lefts.begin(), lefts.end()) - scale.flagOffset,
                       y, scale.flagSize, scale.flagSize);
    ui.SetDrawingMode(DrawingMode::TransparentText);
  }
  for (std::size_t i = 0; i < rows.size(); ++i)
    ui.DrawOutlinedText(lefts[i], y + static_cast<int>(i) * scale.rowHeight, rows[i],
                        state.overlayTextColour, kOutlineColour, scale.outline);
}

void DrawPlayingLayout(ProgramState& state, int width, int height) {
  const Layout layout = LayOut(*state.toolkit, state.overlayFontSlot, {state.currentLine},
                               /*flagged=*/false, width);
  const int y = height / 2 - BlockHeight(layout, 0) / 2;
  DrawBlock(state, layout, 0, -1, width, y);  // the empty line draws nothing
}

void DrawPausedLayout(ProgramState& state, int width, int height) {
  const Layout layout =
      LayOut(*state.toolkit, state.overlayFontSlot, {state.currentLine, state.translatedLine},
             /*flagged=*/true, width);
  const int englishHeight = BlockHeight(layout, 0);
  // The pair is centred without the gap between the lines.
  int y = height / 2 - (englishHeight + BlockHeight(layout, 1)) / 2;
  DrawBlock(state, layout, 0, kEnglishFlag, width, y);
  y += englishHeight + kLineGap;
  DrawBlock(state, layout, 1, kFrenchFlag, width, y);
}

}  // namespace

void DrawOverlay(ProgramState& state) {
  UiToolkit& ui = *state.toolkit;
  if (!ui.BeginDrawing(kOverlayCanvas)) return;  // no overlay built yet
  const int width = ui.WidgetWidth(kOverlayCanvas);
  const int height = ui.WidgetHeight(kOverlayCanvas);
  ui.FillBox(0, 0, width, height, kKeyColour);
  ui.SetDrawingMode(DrawingMode::TransparentText);
  ui.SelectFont(state.overlayFontSlot);
  switch (state.displayMode) {
    case 1: DrawPlayingLayout(state, width, height); break;
    case 2: DrawPausedLayout(state, width, height); break;
    default: break;  // no layout: the whole band stays transparent
  }
  ui.EndDrawing();
}

}  // namespace vokabino
