/*
 * Turns a glyph coverage bitmap into opaque outlined text pixels in three stages. It builds a
 * padded 0/1 mask of covered pixels, then one horizontally dilated copy of that mask for each
 * brush half width. For each output row it ORs together the dilated rows the round brush touches.
 * Pixels the brush reaches are coloured by their own coverage; all others become transparent 0.
 */
#include "platform/text_outline.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace vokabino {

namespace {

std::uint32_t Mix(std::uint32_t text, std::uint32_t outline, std::uint32_t coverage) {
  std::uint32_t mixed = 0xFF000000u;
  for (int shift = 0; shift <= 16; shift += 8) {
    const std::uint32_t t = (text >> shift) & 0xFFu;
    const std::uint32_t o = (outline >> shift) & 0xFFu;
    // Blends the three colour bytes by coverage, with alpha forced to 0xFF; coverage 128 of text
    // 255 over outline 0 gives 128.
    mixed |= ((t * coverage + o * (255 - coverage)) / 255) << shift;
  }
  return mixed;
}

}  // namespace

void OutlineText(const std::uint32_t* coverage, std::uint32_t* out, int width, int height,
                 int stride, int radius, std::uint32_t textRgb, std::uint32_t outlineRgb) {
  if (width <= 0 || height <= 0) return;
  // A negative radius is treated as 0, giving no padding and a brush of only the pixel itself.
  radius = std::max(0, radius);
  // Which pixels have coverage, with radius empty pixels around, so that the
  // brush never needs a bounds check: a neighbour past a row's end lands in
  // padding, never in the next row's pixels.
  const int paddedWidth = width + 2 * radius;
  const int paddedHeight = height + 2 * radius;
  const auto at = [paddedWidth, radius](int x, int y) {
    return static_cast<std::size_t>(y + radius) * paddedWidth + static_cast<std::size_t>(x + radius);
  };
  std::vector<std::uint8_t> covered(static_cast<std::size_t>(paddedWidth) * paddedHeight, 0);
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row = coverage + static_cast<std::size_t>(y) * stride;
    std::uint8_t* mark = &covered[at(0, y)];
    for (int x = 0; x < width; ++x) mark[x] = (row[x] >> 24) != 0;
  }
  // The brush row by row: on row offset dy it reaches halfWidth[|dy|] pixels
  // either side. reach[k] marks the pixels with coverage within k along a row.
  std::vector<int> halfWidth(static_cast<std::size_t>(radius) + 1);
  for (int dy = 0; dy <= radius; ++dy) {
    // The + 1 widens the disc: radius 2 gives half widths 2, 2, 1 for dy 0, 1, 2, where radius²
    // alone would give 2, 1, 0. Radius 0 keeps half width 0.
    const int room = radius * radius + (radius > 0 ? 1 : 0) - dy * dy;
    halfWidth[static_cast<std::size_t>(dy)] =
        static_cast<int>(std::floor(std::sqrt(static_cast<double>(std::max(0, room)))));
  }
  std::vector<std::vector<std::uint8_t>> reach(static_cast<std::size_t>(radius) + 1);
  for (int k : halfWidth) {
    std::vector<std::uint8_t>& row = reach[static_cast<std::size_t>(k)];
    // Rows share half widths, so each distinct width is dilated only once; an empty vector marks
    // one not yet built.
    if (!row.empty()) continue;
    row = covered;
    for (int step = 1; step <= k; ++step)
      for (std::size_t i = static_cast<std::size_t>(step); i + step < covered.size(); ++i)
        row[i] |= covered[i - step] | covered[i + step];
  }
  std::vector<std::uint8_t> near(static_cast<std::size_t>(width));
  const std::uint32_t outlinePixel = 0xFF000000u | outlineRgb;
  const std::uint32_t textPixel = 0xFF000000u | textRgb;
  for (int y = 0; y < height; ++y) {
    std::fill(near.begin(), near.end(), std::uint8_t{0});
    for (int dy = -radius; dy <= radius; ++dy) {
      // y + dy runs from -radius to height + radius - 1, which at() maps into the padding rows, so
      // no clamping is needed.
      const std::uint8_t* row =
          &reach[static_cast<std::size_t>(halfWidth[static_cast<std::size_t>(std::abs(dy))])]
                [at(0, y + dy)];
      for (int x = 0; x < width; ++x) near[static_cast<std::size_t>(x)] |= row[x];
    }
    const std::uint32_t* source = coverage + static_cast<std::size_t>(y) * stride;
    std::uint32_t* target = out + static_cast<std::size_t>(y) * stride;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t c = source[x] >> 24;
      // Coverage 0 and 255 skip Mix and give the pure outline or text colour directly.
      target[x] = !near[static_cast<std::size_t>(x)] ? 0u
                  : c == 0                           ? outlinePixel
                  : c == 255                         ? textPixel
                                                     : Mix(textRgb, outlineRgb, c);
    }
  }
}

}  // namespace vokabino
