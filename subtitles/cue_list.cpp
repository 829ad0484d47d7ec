/*
 * Keeps cues in a vector with a cursor index, where npos means before the first cue. AddCue
 * inserts just after the cursor. NextCue walks forward from there.
 */
#include "subtitles/cue_list.h"

#include <algorithm>
#include <iterator>

namespace vokabino {

Cue& AddCue(CueList& list) {
  // With the cursor at npos the new cue goes first; with the cursor at 2 it goes in at 3, and the
  // cursor moves to it.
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
  // npos is larger than any size, so this gives null before the first cue.
  return list.cursor < list.cues.size() ? &list.cues[list.cursor] : nullptr;
}

void SortCuesByStart(CueList& list) {
  const auto earlier = [](const Cue& a, const Cue& b) { return a.start < b.start; };
  // Files in order, nearly all of them, cost one pass and no copy.
  if (std::is_sorted(list.cues.begin(), list.cues.end(), earlier)) return;
  // The stable sort keeps cues with the same start in the order they were added.
  std::stable_sort(list.cues.begin(), list.cues.end(), earlier);
}

const Cue* CurrentCue(const CueList& list) {
  return list.cursor < list.cues.size() ? &list.cues[list.cursor] : nullptr;
}

}  // namespace vokabino
