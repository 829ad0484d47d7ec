#include "server/apertium/lexical_stream.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vokabino {
namespace {

constexpr char32_t kEnd = 0x7fffffff;  // end of the piece, as a read result

bool IsEscaped(char32_t c) {
  switch (c) {
    case U'[': case U']': case U'{': case U'}': case U'^': case U'$':
    case U'/': case U'\\': case U'@': case U'<': case U'>':
      return true;
    default:
      return false;
  }
}

bool IsUpper(char32_t c) { return u_isupper(static_cast<UChar32>(c)); }
char32_t ToLower(char32_t c) { return static_cast<char32_t>(u_tolower(static_cast<UChar32>(c))); }
char32_t ToUpper(char32_t c) { return static_cast<char32_t>(u_toupper(static_cast<UChar32>(c))); }
bool IsSpace(char32_t c) { return u_isspace(static_cast<UChar32>(c)); }

void AppendEscaped(std::u32string& out, const std::u32string& text) {
  for (char32_t c : text) {
    if (IsEscaped(c)) out += U'\\';
    out += c;
  }
}

// Cuts at the first unescaped '<': the lemma without its tags.
std::u32string WithoutTags(const std::u32string& text) {
  for (std::size_t i = 1; i < text.size(); ++i)
    if (text[i] == U'<' && text[i - 1] != U'\\') return text.substr(0, i);
  return text;
}

// The set of paths alive through the transducer for the symbols read so far,
// in the order the tools keep them (their output lists alternatives in it).
class PathSet {
 public:
  explicit PathSet(const LexicalTransducer& t) : t_(t) { Reset(); }

  void Reset() {
    trail_.clear();
    paths_.assign(1, Path{0, -1, false});
    CloseOverEpsilon();
  }
  bool Alive() const { return !paths_.empty(); }

  void Step(LexicalSymbol input) { Step(input, input); }
  // Also follows `alternative` (a lower-case letter for an upper-case one);
  // paths that do are marked, and take the input's case back on output.
  void Step(LexicalSymbol input, LexicalSymbol alternative) {
    next_.clear();
    // Nothing (a tag the alphabet lacks) matches nothing: the word is lost.
    if (input == 0) {
      paths_.clear();
      return;
    }
    for (const Path& path : paths_) {
      Follow(path, input, path.folded, next_);
      if (alternative != input) Follow(path, alternative, true, next_);
    }
    paths_.swap(next_);
    CloseOverEpsilon();
  }

  bool AnyFinal() const {
    return std::any_of(paths_.begin(), paths_.end(),
                       [&](const Path& p) { return t_.final[p.state]; });
  }

  // Every final path's output, each after a '/'.
  std::u32string FinalOutputs(bool upperCase, bool firstUpper) const {
    std::u32string all;
    std::vector<std::u32string> seen;
    std::vector<LexicalSymbol> symbols;
    for (const Path& path : paths_) {
      if (!t_.final[path.state]) continue;
      symbols.clear();
      for (int at = path.trail; at >= 0; at = trail_[at].parent) symbols.push_back(trail_[at].symbol);
      std::u32string result;
      for (auto it = symbols.rbegin(); it != symbols.rend(); ++it) {
        const LexicalSymbol s = *it;
        if (s > 0) {
          if (IsEscaped(static_cast<char32_t>(s))) result += U'\\';
          result += path.folded && upperCase ? ToUpper(static_cast<char32_t>(s))
                                             : static_cast<char32_t>(s);
        } else if (s < 0) {
          result += t_.tags[static_cast<std::size_t>(-s - 1)];
        }
      }
      if (path.folded && firstUpper && !result.empty()) {
        // A post-generation mark stays in front; the letter after it rises.
        const std::size_t first = result[0] == U'~' && result.size() > 1 ? 1 : 0;
        result[first] = ToUpper(result[first]);
      }
      // Two paths to the same form give it once.
      if (std::find(seen.begin(), seen.end(), result) != seen.end()) continue;
      all += U'/';
      all += result;
      seen.push_back(std::move(result));
    }
    return all;
  }

 private:
  struct Path {
    std::uint32_t state;
    int trail;    // last output symbol, in trail_; -1 for none
    bool folded;  // took a lower-case letter for an upper-case one
  };
  struct TrailEntry {
    LexicalSymbol symbol;
    int parent;
  };

  void Follow(const Path& from, LexicalSymbol input, bool folded, std::vector<Path>& into) {
    const std::uint32_t* words = t_.transitionWords.data();
    const std::uint32_t* begin = words + t_.firstTransition[from.state];
    const std::uint32_t* end = words + t_.firstTransition[from.state + 1];
    const std::uint32_t* it = std::lower_bound(
        begin, end, input, [this](std::uint32_t word, LexicalSymbol s) {
          return t_.pairs[word >> t_.targetBits].input < s;
        });
    for (; it != end; ++it) {
      const std::size_t transition = static_cast<std::size_t>(it - words);
      const LexicalPair& pair = t_.PairOf(transition);
      if (pair.input != input) break;
      into.push_back({t_.TargetOf(transition), Extend(from.trail, pair.output), folded});
    }
  }

  int Extend(int trail, LexicalSymbol output) {
    if (output == 0) return trail;
    trail_.push_back({output, trail});
    return static_cast<int>(trail_.size()) - 1;
  }

  // Paths reached by epsilon are appended behind the ones they come from and
  // followed in turn, breadth first, as the tools do.
  void CloseOverEpsilon() {
    for (std::size_t i = 0; i < paths_.size(); ++i) {
      const Path from = paths_[i];
      Follow(from, 0, from.folded, paths_);
    }
  }

  const LexicalTransducer& t_;
  std::vector<Path> paths_, next_;
  std::vector<TrailEntry> trail_;
};

// Reads one piece of the stream the way the tools' stages do: text between
// lexical units is copied to the output as it is met; inside a unit, escaped
// characters come out bare and tags as symbols.
class UnitReader {
 public:
  UnitReader(const LexicalTransducer& t, const std::u32string& in, std::u32string& out)
      : t_(t), in_(in), out_(out) {}

  // Copies text up to and past the first '^'.
  void SkipToUnit() {
    while (at_ < in_.size()) {
      const char32_t c = in_[at_++];
      if (c == U'\\') {
        out_ += U'\\';
        if (at_ >= in_.size()) return;
        out_ += in_[at_++];
      } else if (c == U'^') {
        return;
      } else {
        out_ += c;
      }
    }
  }

  struct Read {
    char32_t value = 0;         // a character, kEnd, or 0 for a tag
    LexicalSymbol tag = 0;      // the tag's symbol (0: not in the alphabet)
    std::u32string tagText;     // "<name>" when value is 0
    bool isTag = false;
    bool unitEnd = false;       // the '$' that closes a unit
  };

  static Read Char(char32_t c) {
    Read r;
    r.value = c;
    return r;
  }

  Read Next() {
    if (outOfWord_) {
      if (at_ >= in_.size()) return Char(kEnd);
      const char32_t c = in_[at_++];
      if (c != U'^') {
        if (c == U'\\') {
          out_ += c;
          if (at_ >= in_.size()) return Char(kEnd);
          out_ += in_[at_++];
        } else {
          out_ += c;
        }
        SkipToUnit();
      }
      if (at_ >= in_.size()) return Char(kEnd);
      outOfWord_ = false;
    }
    if (at_ >= in_.size()) return Char(kEnd);
    const char32_t c = in_[at_++];
    if (c == U'\\') {
      if (at_ >= in_.size()) return Char(kEnd);
      return Char(in_[at_++]);
    }
    if (c == U'$') {
      outOfWord_ = true;
      Read r = Char(U'$');
      r.unitEnd = true;
      return r;
    }
    if (c == U'<') {
      Read r;
      r.isTag = true;
      r.tagText = Block(U'<', U'>');
      r.tag = t_.TagSymbol(r.tagText);
      return r;
    }
    if (c == U'[') {
      // A formatting block inside a unit goes to the output untouched.
      if (at_ < in_.size() && in_[at_] == U'[') {
        ++at_;
        out_ += U"[[";
        out_ += RestOfWordBlank();
      } else {
        out_ += Block(U'[', U']');
      }
      return Next();
    }
    return Char(c);
  }

  bool OutOfWord() const { return outOfWord_; }

 private:
  // From just after `open` to `close` inclusive, escapes kept, `open` in front.
  std::u32string Block(char32_t open, char32_t close) {
    std::u32string text(1, open);
    while (at_ < in_.size()) {
      const char32_t c = in_[at_++];
      text += c;
      if (c == U'\\' && at_ < in_.size()) {
        text += in_[at_++];
      } else if (c == close) {
        break;
      }
    }
    return text;
  }
  // The rest of a word-bound blank: up to its first "]]" that is not escaped.
  std::u32string RestOfWordBlank() {
    std::u32string text;
    int closing = 0;  // unescaped ']' just read, in a row
    while (at_ < in_.size() && closing < 2) {
      const char32_t c = in_[at_++];
      text += c;
      if (c == U'\\' && at_ < in_.size()) {
        text += in_[at_++];
        closing = 0;
      } else {
        closing = c == U']' ? closing + 1 : 0;
      }
    }
    return text;
  }

  const LexicalTransducer& t_;
  const std::u32string& in_;
  std::u32string& out_;
  std::size_t at_ = 0;
  bool outOfWord_ = false;
};

void AppendSymbolText(std::u32string& text, const UnitReader::Read& r) {
  if (r.isTag) {
    if (r.tag != 0) text += r.tagText;
  } else if (r.value != 0) {
    text += r.value;
  }
}

std::u32string Generate(const LexicalTransducer& t, bool marked, const std::u32string& in) {
  std::u32string out;
  UnitReader reader(t, in, out);
  PathSet paths(t);
  std::u32string form;  // the lexical unit as read
  reader.SkipToUnit();
  for (UnitReader::Read r = reader.Next(); r.value != kEnd; r = reader.Next()) {
    if (form.empty() && !r.isTag && r.value == U'=') {
      out += U'=';
      r = reader.Next();
      if (r.value == kEnd) break;
    }
    if (r.unitEnd && reader.OutOfWord()) {
      const char32_t first = form.empty() ? 0 : form[0];
      if (first == U'*' || first == U'%') {
        AppendEscaped(out, marked ? form : form.substr(1));
      } else if (first == U'@') {
        AppendEscaped(out, WithoutTags(marked ? form : form.substr(1)));
      } else if (paths.AnyFinal()) {
        const bool upperCase = form.size() > 1 && IsUpper(form[1]);
        const bool firstUpper = IsUpper(form[0]);
        out += paths.FinalOutputs(upperCase, firstUpper).substr(1);
      } else if (marked) {
        if (!form.empty()) {
          out += U'#';
          AppendEscaped(out, WithoutTags(form));
        }
      } else {
        AppendEscaped(out, WithoutTags(form));
      }
      paths.Reset();
      form.clear();
    } else if (!r.isTag && IsSpace(r.value) && form.empty()) {
      // blanks at a unit's start are dropped
    } else if (!form.empty() && (form[0] == U'*' || form[0] == U'%')) {
      AppendSymbolText(form, r);
    } else {
      AppendSymbolText(form, r);
      if (paths.Alive()) {
        const LexicalSymbol symbol = r.isTag ? r.tag : static_cast<LexicalSymbol>(r.value);
        if (!r.isTag && IsUpper(r.value))
          paths.Step(symbol, static_cast<LexicalSymbol>(ToLower(r.value)));
        else
          paths.Step(symbol);
      }
    }
  }
  return out;
}

// The target forms with the analysis's unmatched tags put after each one.
std::u32string WithQueue(const std::u32string& forms, const std::u32string& queue) {
  std::u32string result(1, U'/');
  for (std::size_t i = 1; i < forms.size(); ++i) {
    if (forms[i] == U'\\') {
      result += U'\\';
      if (++i >= forms.size()) break;
    } else if (forms[i] == U'/') {
      result += queue;
    }
    result += forms[i];
  }
  return result + queue;
}

std::u32string Bilingual(const LexicalTransducer& t, const std::u32string& in) {
  std::u32string out;
  UnitReader reader(t, in, out);
  PathSet paths(t);
  std::u32string form;    // the source analysis as read, escapes kept
  std::u32string queue;   // tags read past the dictionary's match
  std::u32string result;  // the dictionary's forms, each after a '/'
  bool seenTags = false;
  reader.SkipToUnit();
  for (UnitReader::Read r = reader.Next(); r.value != kEnd; r = reader.Next()) {
    if (r.unitEnd && reader.OutOfWord()) {
      if (!seenTags) {
        const bool upperCase = form.size() > 1 && IsUpper(form[1]);
        const bool firstUpper = !form.empty() && IsUpper(form[0]);
        result = paths.FinalOutputs(upperCase, firstUpper);
      }
      out += U'^';
      out += form;
      if (!form.empty() && form[0] == U'*') {
        out += U'/';
        out += form;
      } else if (!result.empty()) {
        out += WithQueue(result, queue);
      } else {
        out += U"/@";
        out += form;
      }
      out += U'$';
      queue.clear();
      result.clear();
      form.clear();
      paths.Reset();
      seenTags = false;
      continue;
    }
    const LexicalSymbol symbol = r.isTag ? r.tag : static_cast<LexicalSymbol>(r.value);
    if (!r.isTag && IsSpace(r.value) && form.empty()) continue;
    if (!r.isTag && IsEscaped(r.value)) form += U'\\';
    if (r.isTag) {
      form += r.tagText;
    } else if (r.value != 0) {
      form += r.value;
    }
    if (form[0] == U'*') continue;
    if (r.isTag) seenTags = true;
    if (paths.Alive()) {
      if (!r.isTag && IsUpper(r.value))
        paths.Step(symbol, static_cast<LexicalSymbol>(ToLower(r.value)));
      else
        paths.Step(symbol);
    }
    if (paths.AnyFinal()) {
      const bool upperCase = form.size() > 1 && IsUpper(form[1]);
      const bool firstUpper = IsUpper(form[0]);
      queue.clear();
      result = paths.FinalOutputs(upperCase, firstUpper);
    } else if (!result.empty()) {
      if (r.isTag) {
        queue += r.tagText;
      } else if (!paths.Alive()) {
        result.clear();
      }
    }
  }
  return out;
}

// Invalid bytes become U+FFFD, one each.
std::u32string DecodeUtf8(std::string_view bytes) {
  std::u32string text;
  text.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const unsigned char b = static_cast<unsigned char>(bytes[i]);
    int more = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    char32_t c = more == 0 ? b : more == 1 ? b & 0x1f : more == 2 ? b & 0x0f : b & 0x07;
    bool valid = more >= 0 && i + static_cast<std::size_t>(more) < bytes.size();
    for (int k = 1; valid && k <= more; ++k) {
      const unsigned char next = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
      if ((next & 0xc0) != 0x80) valid = false;
      c = (c << 6) | (next & 0x3f);
    }
    if (!valid) {
      text += U'\uFFFD';
      ++i;
      continue;
    }
    text += c;
    i += static_cast<std::size_t>(more) + 1;
  }
  return text;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xc0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3f));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xe0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (c & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (c & 0x3f));
  }
}

}  // namespace

std::u32string ProcessLexicalStream(const LexicalTransducer& dictionary, LexicalStage stage,
                                    const std::u32string& piece) {
  switch (stage) {
    case LexicalStage::Bilingual: return Bilingual(dictionary, piece);
    case LexicalStage::GenerationMarked: return Generate(dictionary, true, piece);
    case LexicalStage::GenerationClean: return Generate(dictionary, false, piece);
  }
  return piece;
}

std::string ProcessLexicalPiece(const LexicalTransducer& dictionary, LexicalStage stage,
                                std::string_view piece) {
  std::string out;
  for (char32_t c : ProcessLexicalStream(dictionary, stage, DecodeUtf8(piece))) AppendUtf8(out, c);
  return out;
}

}  // namespace vokabino
