/*
 * Splits a flushed piece of the UTF-8 stream into lexical units ("^...$") and the blanks between
 * them, and joins them back. ReadLexicalStream fills blanks so that there is always one more blank
 * than units: blank i goes before unit i and the last one after all units, which is the order
 * WriteLexicalStream writes them back in. Escapes ("\x") are kept as written throughout, so
 * reading a piece and writing it back gives the same bytes. The tag helpers look only at the first
 * word of a reading (before an unescaped "+" or "#") and only after its lemma.
 */
#include "server/apertium/lexical_units.h"

#include <algorithm>

namespace vokabino {
namespace {

// The end of the unit starting at stream[start] == '^': the index of its "$", or
// npos when there is none (the rest is then blank).
std::size_t UnitEnd(std::string_view stream, std::size_t start) {
  // A backslash skips the character after it, so in "^a\$b$" the escaped "$" does not end the
  // unit.
  for (std::size_t i = start + 1; i < stream.size(); ++i) {
    if (stream[i] == '\\') {
      ++i;
    } else if (stream[i] == '$') {
      return i;
    } else if (stream[i] == '^') {
      return std::string_view::npos;  // a unit never holds an unescaped "^"
    }
  }
  return std::string_view::npos;
}

LexicalUnit ReadUnit(std::string_view inside) {
  LexicalUnit unit;
  std::vector<std::string> parts(1);
  for (std::size_t i = 0; i < inside.size(); ++i) {
    // The backslash is kept with the character it escapes; a lone backslash at the very end is
    // copied as plain text.
    if (inside[i] == '\\' && i + 1 < inside.size()) {
      parts.back() += inside[i];
      parts.back() += inside[++i];
    } else if (inside[i] == '/') {
      parts.emplace_back();
    } else {
      parts.back() += inside[i];
    }
  }
  // "surface/r1/r2" has a surface and two readings; text with no "/" is a single reading with no
  // surface.
  if (parts.size() > 1) {
    unit.hasSurface = true;
    unit.surface = std::move(parts.front());
    unit.readings.assign(std::make_move_iterator(parts.begin() + 1),
                         std::make_move_iterator(parts.end()));
  } else {
    unit.readings = std::move(parts);
  }
  return unit;
}

}  // namespace

std::string_view FirstWordOf(std::string_view reading) {
  for (std::size_t i = 0; i < reading.size(); ++i) {
    if (reading[i] == '\\') {
      ++i;
    } else if (reading[i] == '+' || reading[i] == '#') {
      return reading.substr(0, i);
    }
  }
  return reading;
}

LexicalStream ReadLexicalStream(std::string_view stream) {
  LexicalStream read;
  std::string blank;
  std::size_t i = 0;
  while (i < stream.size()) {
    // Escaped characters outside units stay blank, so "\^" never opens a unit.
    if (stream[i] == '\\' && i + 1 < stream.size()) {
      blank.append(stream.substr(i, 2));
      i += 2;
      continue;
    }
    if (stream[i] == '[') {
      // A superblank: copied whole, whatever it holds.
      std::size_t end = i + 1;
      while (end < stream.size() && stream[end] != ']') end += stream[end] == '\\' ? 2 : 1;
      // A superblank with no "]" takes the rest of the piece.
      end = std::min(end + 1, stream.size());
      blank.append(stream.substr(i, end - i));
      i = end;
      continue;
    }
    // A "^" with no "$" after it (or with another unescaped "^" first) falls through and becomes
    // blank text, so in "^a ^b$" only "^b$" is read as a unit.
    if (stream[i] == '^') {
      const std::size_t end = UnitEnd(stream, i);
      if (end != std::string_view::npos) {
        read.blanks.push_back(std::move(blank));
        blank.clear();
        read.units.push_back(ReadUnit(stream.substr(i + 1, end - i - 1)));
        i = end + 1;
        continue;
      }
    }
    blank += stream[i++];
  }
  read.blanks.push_back(std::move(blank));
  return read;
}

std::string WriteLexicalStream(const LexicalStream& stream) {
  std::string out;
  for (std::size_t i = 0; i < stream.units.size(); ++i) {
    // The bounds checks let a stream built by hand with too few blanks still be written.
    if (i < stream.blanks.size()) out += stream.blanks[i];
    const LexicalUnit& unit = stream.units[i];
    out += '^';
    if (unit.hasSurface) {
      out += unit.surface;
      for (const std::string& reading : unit.readings) {
        out += '/';
        out += reading;
      }
    } else {
      for (std::size_t r = 0; r < unit.readings.size(); ++r) {
        if (r > 0) out += '/';
        out += unit.readings[r];
      }
    }
    out += '$';
  }
  if (stream.blanks.size() > stream.units.size()) out += stream.blanks.back();
  return out;
}

std::string_view LemmaOf(std::string_view reading) {
  for (std::size_t i = 0; i < reading.size(); ++i) {
    if (reading[i] == '\\') {
      ++i;
    } else if (reading[i] == '<') {
      return reading.substr(0, i);
    }
  }
  return reading;
}

// In "casa<n><f>+de<pr>" the tag "pr" is not found, as it belongs to the second word. The search
// stops with false at the first "<" that has no ">".
bool HasTag(std::string_view reading, std::string_view tag) {
  const std::string_view word = FirstWordOf(reading);
  const std::size_t lemma = LemmaOf(word).size();
  for (std::size_t at = word.find('<', lemma); at != std::string_view::npos;
       at = word.find('<', at + 1)) {
    const std::size_t close = word.find('>', at);
    if (close == std::string_view::npos) return false;
    if (word.substr(at + 1, close - at - 1) == tag) return true;
  }
  return false;
}

// The given tags must come right after the lemma, in this order; more tags may follow. For
// "casa<n><f><sg>", {"n","f"} gives true and {"f"} gives false. An empty list gives true.
bool StartsWithTags(std::string_view reading, std::initializer_list<std::string_view> tags) {
  std::string_view word = FirstWordOf(reading);
  word.remove_prefix(LemmaOf(word).size());
  for (std::string_view tag : tags) {
    if (word.size() < tag.size() + 2 || word[0] != '<' || word.substr(1, tag.size()) != tag ||
        word[tag.size() + 1] != '>')
      return false;
    word.remove_prefix(tag.size() + 2);
  }
  return true;
}

std::string ReplaceTag(std::string_view reading, std::string_view from, std::string_view to) {
  const std::string_view word = FirstWordOf(reading);
  std::string wanted(1, '<');
  wanted.append(from).append(1, '>');
  // Only the first match is replaced. Since the first word is a prefix of the reading, its index
  // is also the index into the copy.
  const std::size_t at = word.find(wanted, LemmaOf(word).size());
  std::string out(reading);
  if (at != std::string_view::npos) {
    std::string replacement(1, '<');
    replacement.append(to).append(1, '>');
    out.replace(at, wanted.size(), replacement);
  }
  return out;
}

bool IsPunctuation(const LexicalUnit& unit) {
  // Only the first reading is checked; a unit with no readings is not punctuation.
  return !unit.readings.empty() &&
         (HasTag(unit.readings.front(), "sent") || HasTag(unit.readings.front(), "cm"));
}

}  // namespace vokabino
