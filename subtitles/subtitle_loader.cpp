#include "subtitles/subtitle_loader.h"

#include <algorithm>
#include <cstdint>

#include "text/text_file.h"

namespace vokabino {
namespace {

// Walks the lines of a text with a moving offset, so that each line is found
// once whatever its number.
struct LineWalker {
  std::string_view text;
  std::size_t offset = 0;
};

// The next line without its line end (CR LF, LF or CR); false when the text is
// used up. A text that ends with a line end has no empty line after it.
bool NextLine(LineWalker& walker, std::string_view& line) {
  const std::string_view text = walker.text;
  std::size_t at = walker.offset;
  if (at >= text.size()) return false;
  const std::size_t begin = at;
  // Line ends are the only bytes of interest at or below CR; one comparison per
  // byte skips the rest.
  while (at < text.size()) {
    const auto c = static_cast<unsigned char>(text[at]);
    if (c <= '\r' && (c == '\r' || c == '\n')) break;
    ++at;
  }
  line = text.substr(begin, at - begin);
  if (at < text.size()) {
    const bool crlf = text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n';
    at += crlf ? 2 : 1;
  }
  walker.offset = at;
  return true;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The length of the formatting tag that begins at line[at] (a "<"): an opening
// or closing b, i, u, s or font tag in either case, with or without attributes,
// up to its ">"; 0 when the text there is no such tag ("<3", "a < b", "<br>").
// A ">" inside a quoted attribute value does not end the tag.
std::size_t FormattingTagLength(std::string_view line, std::size_t at) {
  std::size_t pos = at + 1;
  if (pos < line.size() && line[pos] == '/') ++pos;
  const std::size_t nameBegins = pos;
  while (pos < line.size() && Lower(line[pos]) >= 'a' && Lower(line[pos]) <= 'z') ++pos;
  const std::string_view name = line.substr(nameBegins, pos - nameBegins);
  bool known = false;
  for (const std::string_view tag : {"b", "i", "u", "s", "font"}) {
    known = known || (name.size() == tag.size() &&
                      std::equal(name.begin(), name.end(), tag.begin(),
                                 [](char a, char b) { return Lower(a) == b; }));
  }
  if (!known || pos >= line.size()) return 0;
  if (line[pos] != '>' && line[pos] != ' ' && line[pos] != '\t') return 0;
  char quote = 0;
  for (; pos < line.size(); ++pos) {
    const char c = line[pos];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return pos + 1 - at;
    }
  }
  return 0;  // never closed: plain text
}

// The length of the override block ("{\an8}", "{\i1}") that begins at
// line[at] (a "{"), up to its "}"; 0 for any other brace ("{laughs}").
std::size_t OverrideBlockLength(std::string_view line, std::size_t at) {
  if (at + 1 >= line.size() || line[at + 1] != '\\') return 0;
  const std::size_t close = line.find('}', at + 2);
  return close == std::string_view::npos ? 0 : close + 1 - at;
}

// The line without its markup, in one pass from left to right (what a removal
// joins together is not looked at again). Most lines hold neither "<" nor "{"
// and are returned as they are, without a copy; otherwise storage receives the
// cleaned line and the view points into it.
std::string_view WithoutMarkup(std::string_view line, Text& storage) {
  const bool angle = line.find('<') != std::string_view::npos;
  if (!angle && line.find('{') == std::string_view::npos) return line;
  storage.clear();
  std::size_t copied = 0;  // line[copied, at) is still to be appended
  for (std::size_t at = 0; at < line.size(); ++at) {
    std::size_t markup = 0;
    if (line[at] == '<') markup = FormattingTagLength(line, at);
    if (line[at] == '{') markup = OverrideBlockLength(line, at);
    if (markup == 0) continue;
    storage.append(line.substr(copied, at - copied));
    at += markup - 1;
    copied = at + 1;
  }
  if (copied == 0) return line;
  storage.append(line.substr(copied));
  return storage;
}

bool IsBlank(std::string_view line) {
  for (const char c : line) {
    if (c != ' ' && c != '\t' && c != '\v' && c != '\f') return false;
  }
  return true;
}

void ReadTiming(Cue& cue, std::string_view timing) {
  cue.start = ParseCueTime(TrimSpacesView(SplitFieldView(timing, 1, " -")));
  cue.end = ParseCueTime(TrimSpacesView(SplitFieldView(timing, 2, "> ")));
}

std::int32_t Low32Bits(std::int64_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

}  // namespace

bool IsAllDigits(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return true;
  const std::size_t last = text.find_last_not_of(' ');
  for (std::size_t at = first; at <= last; ++at) {
    if (text[at] < '0' || text[at] > '9') return false;
  }
  return true;
}

double ParseCueTime(std::string_view time) {
  // The ":"-fields 1 to 3 taken one after the other in a single walk; a field
  // past the last separator is empty, as SplitField gives it.
  std::string_view rest = time;
  const auto nextField = [&rest]() {
    const std::size_t at = rest.find(':');
    const std::string_view field = rest.substr(0, at);
    rest = at == std::string_view::npos ? std::string_view() : rest.substr(at + 1);
    return static_cast<double>(IntegerValue(field));
  };
  const double hours = nextField();
  const double minutes = nextField();
  const double seconds = nextField();  // reading stops at the comma or dot
  // The digits after the first comma or dot are a fraction of a second: tenths,
  // hundredths, thousandths; later digits are below a millisecond.
  double milliseconds = 0;
  const std::size_t mark = time.find_first_of(",.");
  if (mark != std::string_view::npos) {
    double weight = 100;
    for (std::size_t at = mark + 1; at < time.size() && weight >= 1; ++at, weight /= 10) {
      if (time[at] < '0' || time[at] > '9') break;
      milliseconds += (time[at] - '0') * weight;
    }
  }
  return (hours * 3600000.0 + minutes * 60000.0 + seconds * 1000.0 + milliseconds) * 10000.0;
}

void LoadSubtitlesFromText(CueList& list, std::string_view text, const Text& language) {
  const bool keepText = TextEquals(language, "EN");
  LineWalker walker{text};
  Cue* cue = nullptr;  // the Cue this load added last; text lines before it are dropped
  std::int64_t textLines = 0;
  Text storage;  // holds a line whose markup was removed
  std::string_view raw;
  while (NextLine(walker, raw)) {
    const std::string_view line = WithoutMarkup(raw, storage);
    if (IsBlank(line)) continue;
    if (IsAllDigits(line)) {
      cue = &AddCue(list);
      cue->index = Low32Bits(IntegerValue(TrimSpacesView(line)));
      std::string_view timing;
      if (!NextLine(walker, timing)) timing = {};
      ReadTiming(*cue, WithoutMarkup(timing, storage));
      textLines = 0;
      continue;
    }
    if (keepText && cue != nullptr) {
      if (textLines > 0) cue->text += ' ';
      cue->text += line;
    }
    ++textLines;
  }
  SortCuesByStart(list);
  RewindCues(list);
  NextCue(list);
}

void LoadSubtitles(CueList& list, const Text& path, const Text& language) {
  TextFile file = OpenTextFile(path);
  const TextFormat format = DetectTextFormat(file.get());
  const Text text = ReadWholeText(file.get(), format);
  CloseTextFile(file);
  LoadSubtitlesFromText(list, text, language);
}

}  // namespace vokabino
