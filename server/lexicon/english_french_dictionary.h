#pragma once
// The FreeDict English-French dictionary (dict-freedict-eng-fra), read whole at
// start from its dictd files: about 8,800 headwords, each with its French
// renderings in the order the dictionary gives them. It serves twice: to judge
// which route rendered the English words (a route whose French holds a rendering
// of more of them is likelier right), and to translate a word both routes left
// in English.
//
// Threading: read-only once loaded; any thread may look up.
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "text/text.h"

namespace vokabino {

// Where Debian installs it.
inline constexpr std::string_view kFreeDictIndexPath = "/usr/share/dictd/freedict-eng-fra.index";
inline constexpr std::string_view kFreeDictDataPath = "/usr/share/dictd/freedict-eng-fra.dict.dz";

struct EnglishFrenchDictionary {
  // Lower-case English headword (Windows-1252) to its renderings, most usual
  // first; a rendering may be several words ("avoir besoin").
  std::unordered_map<Text, std::vector<Text>> renderings;
  // Every word of every rendering (split at spaces and apostrophes), built once
  // from renderings by IndexRenderedWords, so that asking whether a French word
  // renders some English word costs one lookup, not a scan of the dictionary.
  std::unordered_set<Text> renderedWords;
};

// Fills renderedWords from renderings; call again after changing renderings.
void IndexRenderedWords(EnglishFrenchDictionary& dictionary);

// True when french is a word of some headword's renderings.
bool RendersSomeWord(const EnglishFrenchDictionary& dictionary, const Text& french);

// Reads the index (headword, base-64 offset, base-64 length per line) and the
// gzip-compressed data it points into, and indexes the rendered words. Returns
// an empty string on success, else
// one line; the dictionary is then left empty.
std::string LoadEnglishFrenchDictionary(EnglishFrenchDictionary& dictionary,
                                        std::string_view indexPath = kFreeDictIndexPath,
                                        std::string_view dataPath = kFreeDictDataPath);

// The renderings of an English word in any case, trying it as written and then
// its likely base forms ("tables" -> "table", "carried" -> "carry", "taking" ->
// "take"). Null when none is a headword.
const std::vector<Text>* LookUpEnglishWord(const EnglishFrenchDictionary& dictionary,
                                           const Text& word);

}  // namespace vokabino
