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
    mixed |= ((t * coverage + o * (255 - coverage)) / 255) << shift;
  }
  return mixed;
}

}  // namespace

void OutlineText(const std::uint32_t* coverage, std::uint32_t* out, int width, int height,
                 int stride, int radius, std::uint32_t textRgb, std::uint32_t outlineRgb) {
  if (width <= 0 || height <= 0) return;
  radius = std::max(0, radius);
  // Per row, the count of covered pixels left of each x, so that "any covered
  // pixel within x - k .. x + k" is one subtraction.
  const std::size_t rowLength = static_cast<std::size_t>(width) + 1;
  std::vector<int> coveredBefore(rowLength * static_cast<std::size_t>(height), 0);
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row = coverage + static_cast<std::size_t>(y) * stride;
    int* counts = &coveredBefore[static_cast<std::size_t>(y) * rowLength];
    for (int x = 0; x < width; ++x) counts[x + 1] = counts[x] + ((row[x] >> 24) != 0);
  }
  // The brush's half width on each row offset.
  std::vector<int> halfWidth(static_cast<std::size_t>(2 * radius + 1));
  for (int dy = -radius; dy <= radius; ++dy) {
    const int room = radius * radius + (radius > 0 ? 1 : 0) - dy * dy;
    halfWidth[static_cast<std::size_t>(dy + radius)] =
        static_cast<int>(std::floor(std::sqrt(static_cast<double>(std::max(0, room)))));
  }
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* source = coverage + static_cast<std::size_t>(y) * stride;
    std::uint32_t* target = out + static_cast<std::size_t>(y) * stride;
    for (int x = 0; x < width; ++x) {
      bool near = false;
      for (int dy = -radius; dy <= radius && !near; ++dy) {
        const int row = y + dy;
        if (row < 0 || row >= height) continue;
        const int k = halfWidth[static_cast<std::size_t>(dy + radius)];
        const int* counts = &coveredBefore[static_cast<std::size_t>(row) * rowLength];
        near = counts[std::min(width, x + k + 1)] - counts[std::max(0, x - k)] > 0;
      }
      target[x] = near ? Mix(textRgb, outlineRgb, source[x] >> 24) : 0u;
    }
  }
}

}  // namespace vokabino
