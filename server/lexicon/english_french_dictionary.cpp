/*
 * Loads a dictd dictionary into a map from lower-cased English headword to French renderings, then
 * builds the set of all rendered words for quick membership tests. Each index line names a
 * headword and two base-64 numbers, the offset and length of its entry in the decompressed data.
 * The entry's lines after the first are split at commas into renderings, converted from UTF-8 to
 * Windows-1252, and lookups retry with common English endings replaced.
 */
#include "server/lexicon/english_french_dictionary.h"

#include <zlib.h>

#include <algorithm>
#include <fstream>

#include "text/codepage.h"

namespace vokabino {
namespace {

// dictd's own base 64: a big-endian number in this alphabet.
bool DecodeDictNumber(std::string_view digits, std::size_t& value) {
  static constexpr std::string_view kAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  // Eight digits at most keep the value under 64^8 = 2^48, within a 64-bit size_t; an empty field
  // fails.
  if (digits.empty() || digits.size() > 8) return false;
  value = 0;
  for (char c : digits) {
    const std::size_t digit = kAlphabet.find(c);
    if (digit == std::string_view::npos) return false;
    // Big-endian: "BA" gives 1 * 64 + 0 = 64.
    value = value * 64 + digit;
  }
  return true;
}

bool ReadGzipFile(const std::string& path, std::string& data) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  char buffer[65536];
  int got = 0;
  while ((got = gzread(file, buffer, sizeof buffer)) > 0) data.append(buffer, got);
  // gzread returns 0 at end of data and a negative value on error; only a loop ended by 0
  // succeeds. Bytes are appended to data.
  const bool ok = got == 0;
  gzclose(file);
  return ok;
}

// Only ASCII A-Z is lowered; bytes from 0x80 up stay, so accented headwords match only as stored.
Text AsciiLowered(Text word) {
  for (char& c : word) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return word;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

// An entry's body: the headword line (with its pronunciation), then either one
// line of renderings or numbered lines ("1. acquérir"); renderings are separated
// by commas.
std::vector<Text> ReadRenderings(std::string_view body) {
  std::vector<Text> renderings;
  // Rendering lines begin after the first newline, which skips the headword line; a body without a
  // newline yields nothing.
  std::size_t lineStart = body.find('\n');
  while (lineStart != std::string_view::npos && lineStart < body.size()) {
    const std::size_t lineEnd = body.find('\n', lineStart + 1);
    std::string_view line = body.substr(lineStart + 1, lineEnd == std::string_view::npos
                                                           ? std::string_view::npos
                                                           : lineEnd - lineStart - 1);
    line = Trim(line);
    std::size_t digits = 0;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
    // A leading number and dot are dropped: "1. acquérir" leaves "acquérir"; "3D" keeps its digit
    // since no dot follows.
    if (digits > 0 && digits < line.size() && line[digits] == '.') line = Trim(line.substr(digits + 1));
    while (!line.empty()) {
      const std::size_t comma = line.find(',');
      const std::string_view piece = Trim(line.substr(0, comma));
      if (!piece.empty()) renderings.push_back(Utf8ToCp1252(piece));
      if (comma == std::string_view::npos) break;
      line.remove_prefix(comma + 1);
    }
    lineStart = lineEnd;
  }
  return renderings;
}

}  // namespace

std::string LoadEnglishFrenchDictionary(EnglishFrenchDictionary& dictionary,
                                        std::string_view indexPath, std::string_view dataPath) {
  dictionary.renderings.clear();
  std::ifstream index{std::string(indexPath)};
  if (!index) return "cannot read " + std::string(indexPath);
  std::string data;
  if (!ReadGzipFile(std::string(dataPath), data)) return "cannot read " + std::string(dataPath);
  std::string line;
  while (std::getline(index, line)) {
    const std::size_t tab1 = line.find('\t');
    const std::size_t tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
    if (tab2 == std::string::npos) continue;
    std::size_t offset = 0;
    std::size_t length = 0;
    // Offset is checked first so that offset + length is never computed; length is compared with
    // what remains after offset, which cannot overflow.
    if (!DecodeDictNumber(std::string_view(line).substr(tab1 + 1, tab2 - tab1 - 1), offset) ||
        !DecodeDictNumber(std::string_view(line).substr(tab2 + 1), length) ||
        offset > data.size() || length > data.size() - offset) {
      continue;
    }
    const std::string headword = line.substr(0, tab1);
    if (headword.starts_with("00database")) continue;  // the dictionary's own description
    std::vector<Text> found = ReadRenderings(std::string_view(data).substr(offset, length));
    // Skipped before operator[], which would otherwise insert an empty list for the headword.
    if (found.empty()) continue;
    std::vector<Text>& entry = dictionary.renderings[AsciiLowered(Utf8ToCp1252(headword))];
    // Headwords lowering to one key, such as "Bank" and "bank", share a list in index order.
    entry.insert(entry.end(), found.begin(), found.end());
  }
  if (dictionary.renderings.empty()) return std::string(indexPath) + " holds no entries";
  IndexRenderedWords(dictionary);
  return {};
}

void IndexRenderedWords(EnglishFrenchDictionary& dictionary) {
  dictionary.renderedWords.clear();
  for (const auto& [headword, renderings] : dictionary.renderings) {
    for (const Text& rendering : renderings) {
      std::size_t start = 0;
      while (start <= rendering.size()) {
        // Splits at spaces and ASCII apostrophes only: "l'eau froide" gives "l", "eau" and
        // "froide". Doubled separators add an empty word; case is kept.
        const std::size_t end = std::min(rendering.find_first_of(" '", start), rendering.size());
        dictionary.renderedWords.insert(rendering.substr(start, end - start));
        start = end + 1;
      }
    }
  }
}

bool RendersSomeWord(const EnglishFrenchDictionary& dictionary, const Text& french) {
  return dictionary.renderedWords.contains(french);
}

const std::vector<Text>* LookUpEnglishWord(const EnglishFrenchDictionary& dictionary,
                                           const Text& word) {
  const Text lower = AsciiLowered(word);
  // The pointer refers into the map and stays valid until the map is cleared or the entry erased.
  if (auto found = dictionary.renderings.find(lower); found != dictionary.renderings.end())
    return &found->second;
  struct Ending {
    std::string_view suffix;
    std::string_view replacement;
  };
  static constexpr Ending kEndings[] = {{"ies", "y"}, {"ied", "y"}, {"es", ""},  {"s", ""},
                                        {"ed", ""},   {"ed", "e"},  {"ing", ""}, {"ing", "e"},
                                        {"d", ""}};
  for (const Ending& ending : kEndings) {
    // The base must keep at least three bytes, so "bus" cannot lose its "s". Endings are tried in
    // table order and the first headword found wins: "carried" gives "carry"; "taking" misses
    // "tak", then finds "take".
    if (lower.size() < ending.suffix.size() + 3 || !lower.ends_with(ending.suffix)) continue;
    Text base = lower.substr(0, lower.size() - ending.suffix.size());
    base += ending.replacement;
    if (auto found = dictionary.renderings.find(base); found != dictionary.renderings.end())
      return &found->second;
  }
  return nullptr;
}

}  // namespace vokabino
