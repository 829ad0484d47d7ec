/*
 * Finds the visible pixels of a colour-keyed canvas as one-row runs. OpaqueRuns scans each row,
 * skipping key pixels and recording each stretch of other pixels. MergedRuns combines runs from
 * several canvases into one sorted set.
 */
#include "platform/colour_key.h"

#include <algorithm>
#include <tuple>

namespace vokabino {

std::vector<PixelRun> OpaqueRuns(const std::uint32_t* canvas, int width, int height, int stride,
                                 std::uint32_t keyRgb) {
  std::vector<PixelRun> runs;
  // Alpha is masked off both the key and each pixel, so 0xFF00FF00 matches a key of 0x0000FF00.
  const std::uint32_t key = keyRgb & 0xFFFFFFu;
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row = canvas + static_cast<std::size_t>(y) * stride;
    int x = 0;
    while (x < width) {
      while (x < width && (row[x] & 0xFFFFFFu) == key) ++x;
      const int start = x;
      while (x < width && (row[x] & 0xFFFFFFu) != key) ++x;
      if (x > start) runs.push_back({start, y, x - start});
    }
  }
  return runs;
}

std::vector<PixelRun> MergedRuns(std::vector<PixelRun> runs) {
  std::erase_if(runs, [](const PixelRun& run) { return run.width <= 0; });
  std::sort(runs.begin(), runs.end(), [](const PixelRun& a, const PixelRun& b) {
    return std::tie(a.y, a.x) < std::tie(b.y, b.x);
  });
  std::vector<PixelRun> merged;
  for (const PixelRun& run : runs) {
    if (!merged.empty() && merged.back().y == run.y &&
        run.x <= merged.back().x + merged.back().width) {
      PixelRun& last = merged.back();
      // Touching runs merge too. For example, last {x 2, width 3} and run {x 5, width 4} give
      // width max(3, 5+4-2) = 7, covering x 2 to 8.
      last.width = std::max(last.width, run.x + run.width - last.x);
    } else {
      merged.push_back(run);
    }
  }
  return merged;
}

}  // namespace vokabino
