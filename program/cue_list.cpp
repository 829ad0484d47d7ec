#include "program/cue_list.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace vokabino {

Cue& AddCue(CueList& list) {
  const std::size_t at = list.cursor == CueList::npos ? 0 : list.cursor + 1;
  list.cues.insert(list.cues.begin() + static_cast<std::ptrdiff_t>(at), Cue{});
  list.cursor = at;
  return list.cues[at];
}

void RewindCues(CueList& list) { list.cursor = CueList::npos; }

bool NextCue(CueList& list) {
  const std::size_t next = list.cursor == CueList::npos ? 0 : list.cursor + 1;
  if (next >= list.cues.size()) return false;
  list.cursor = next;
  return true;
}

Cue* CurrentCue(CueList& list) {
  return list.cursor < list.cues.size() ? &list.cues[list.cursor] : nullptr;
}

void SortCuesByStart(CueList& list) {
  std::vector<Cue>& cues = list.cues;
  const auto earlier = [](const Cue& a, const Cue& b) { return a.start < b.start; };
  // Files in order, nearly all of them, cost one pass and no copy.
  if (std::is_sorted(cues.begin(), cues.end(), earlier)) return;
  // Sorting small (start, position) pairs and moving each Cue once is several
  // times cheaper than sorting the Cues themselves; the position breaks ties,
  // which keeps equal starts in file order.
  std::vector<std::pair<double, std::size_t>> order;
  order.reserve(cues.size());
  for (std::size_t at = 0; at < cues.size(); ++at) order.emplace_back(cues[at].start, at);
  std::sort(order.begin(), order.end());
  std::vector<Cue> sorted;
  sorted.reserve(cues.size());
  for (const auto& [start, at] : order) sorted.push_back(std::move(cues[at]));
  cues = std::move(sorted);
}

const Cue* CurrentCue(const CueList& list) {
  return list.cursor < list.cues.size() ? &list.cues[list.cursor] : nullptr;
}

}  // namespace vokabino
