// The SubRip loader over whole file contents in memory. The optimised loader
// (views, a moving line cursor, markup removal only when a "<" or "{" is
// present, one scratch buffer reused between lines, no sort of a list in order) is checked against a plain re-reading of
// the same rules built from the Text helpers, for the language that keeps text
// and for one that drops it.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "program/cue_list.h"
#include "subtitles/subtitle_loader.h"
#include "text/text.h"

namespace vokabino {
namespace {

// Lines end at CR LF, LF or CR; a last line counts without a line end, and a
// text that ends with a line end has no empty line after it.
std::vector<Text> ReferenceLines(std::string_view text) {
  std::vector<Text> lines;
  Text line;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

Text Lowered(Text text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
  }
  return text;
}

// How many bytes of markup start at line[at]; 0 for none.
std::size_t ReferenceMarkupAt(const Text& line, std::size_t at) {
  if (line.compare(at, 2, "{\\") == 0) {
    const std::size_t close = line.find('}', at + 2);
    return close == Text::npos ? 0 : close - at + 1;
  }
  if (line[at] != '<') return 0;
  const Text head = Lowered(line.substr(at, 7));
  bool tag = false;
  for (const char* name : {"b", "i", "u", "s", "font"}) {
    for (const char* open : {"<", "</"}) {
      for (const char* after : {">", " ", "\t"}) {
        const Text start = Text(open) + name + after;
        tag = tag || head.compare(0, start.size(), start) == 0;
      }
    }
  }
  if (!tag) return 0;
  char quote = 0;
  for (std::size_t i = at + 1; i < line.size(); ++i) {
    if (quote == 0 && line[i] == '>') return i - at + 1;
    if (quote == 0 && (line[i] == '"' || line[i] == '\'')) {
      quote = line[i];
    } else if (quote != 0 && line[i] == quote) {
      quote = 0;
    }
  }
  return 0;
}

Text ReferenceWithoutMarkup(const Text& line) {
  Text out;
  for (std::size_t at = 0; at < line.size();) {
    const std::size_t markup = ReferenceMarkupAt(line, at);
    if (markup > 0) {
      at += markup;
    } else {
      out += line[at++];
    }
  }
  return out;
}

bool ReferenceIsBlank(const Text& line) {
  for (char c : line) {
    if (c != ' ' && c != '\t' && c != '\v' && c != '\f') return false;
  }
  return true;
}

bool ReferenceIsNumberLine(const Text& line) {
  const Text trimmed = TrimSpaces(line);
  for (char c : trimmed) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

double ReferenceCueTime(const Text& time) {
  const auto field = [&](std::int64_t index) {
    return static_cast<double>(IntegerValue(SplitField(time, index, ":")));
  };
  // The fraction's digits padded or cut to three make the milliseconds.
  Text fraction;
  const std::size_t mark = time.find_first_of(",.");
  for (std::size_t at = mark == Text::npos ? time.size() : mark + 1;
       at < time.size() && time[at] >= '0' && time[at] <= '9'; ++at) {
    fraction += time[at];
  }
  fraction = (fraction + "000").substr(0, 3);
  const double milliseconds = static_cast<double>(IntegerValue(fraction));
  return (field(1) * 3600000.0 + field(2) * 60000.0 + field(3) * 1000.0 + milliseconds) * 10000.0;
}

std::vector<Cue> ReferenceLoad(std::string_view text, bool keepText) {
  const std::vector<Text> lines = ReferenceLines(text);
  std::vector<Cue> cues;
  std::int64_t textLines = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Text line = ReferenceWithoutMarkup(lines[i]);
    if (ReferenceIsBlank(line)) continue;
    if (ReferenceIsNumberLine(line)) {
      Cue cue;
      cue.index = static_cast<std::int32_t>(
          static_cast<std::uint32_t>(static_cast<std::uint64_t>(IntegerValue(TrimSpaces(line)))));
      Text timing;
      if (i + 1 < lines.size()) timing = ReferenceWithoutMarkup(lines[++i]);
      cue.start = ReferenceCueTime(TrimSpaces(SplitField(timing, 1, " -")));
      cue.end = ReferenceCueTime(TrimSpaces(SplitField(timing, 2, "> ")));
      cues.push_back(cue);
      textLines = 0;
      continue;
    }
    if (keepText && !cues.empty()) {
      if (textLines > 0) cues.back().text += ' ';
      cues.back().text += line;
    }
    ++textLines;
  }
  std::stable_sort(cues.begin(), cues.end(),
                   [](const Cue& a, const Cue& b) { return a.start < b.start; });
  return cues;
}

bool SameCue(const Cue& a, const Cue& b) {
  return a.index == b.index && a.start == b.start && a.end == b.end && a.text == b.text;
}

void CheckLoad(std::string_view text, const Text& language) {
  CueList list;
  LoadSubtitlesFromText(list, text, language);
  const std::vector<Cue> expected = ReferenceLoad(text, language == "EN");
  FUZZ_CHECK(list.cues.size() == expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Cue& cue = list.cues[i];
    FUZZ_CHECK(SameCue(cue, expected[i]));
    FUZZ_CHECK(std::isfinite(cue.start) && std::trunc(cue.start) == cue.start);
    FUZZ_CHECK(std::isfinite(cue.end) && std::trunc(cue.end) == cue.end);
    FUZZ_CHECK(cue.text.find_first_of("\r\n") == Text::npos);
    FUZZ_CHECK(cue.text.size() <= text.size());
  }
  FUZZ_CHECK(list.cursor == (list.cues.empty() ? CueList::npos : 0));
}

}  // namespace
}  // namespace vokabino

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  vokabino::CheckLoad(text, "EN");
  vokabino::CheckLoad(text, "FR");
  return 0;
}
