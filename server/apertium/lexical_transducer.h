#pragma once
// A compiled letter transducer of the lexical tools' binary format (the
// ".bin" dictionaries: analysers, bilingual dictionaries, generators), held
// compactly: twelve bytes a transition where the tools' own loader spends
// about 175 (a French generator of 2.5 million transitions takes 450 MB in
// their hands, 31 MB here). Read-only once loaded; safe to share between
// threads.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vokabino {

// A symbol: a character's code point (> 0), a tag (< 0: -1 is the first tag of
// the alphabet) or nothing (0, epsilon).
using LexicalSymbol = std::int32_t;

struct LexicalTransition {
  LexicalSymbol input;
  LexicalSymbol output;
  std::uint32_t target;  // a state number
};

struct LexicalTransducer {
  // Characters that make words, as the file lists them.
  std::set<char32_t> letters;
  // Tag names with their angle brackets ("<n>"), tag -1 first.
  std::vector<std::u32string> tags;
  std::map<std::u32string, LexicalSymbol> tagSymbols;

  // Every section's states numbered one after the other; state 0 is the root,
  // which leads by epsilon to each section's first state, sections in the
  // order of their names, as the tools join them.
  // Transitions of state s: transitions[firstTransition[s] .. firstTransition[s+1]),
  // sorted by input symbol and, within one input, in the file's order.
  std::vector<std::uint32_t> firstTransition;
  std::vector<LexicalTransition> transitions;
  std::vector<bool> final;  // per state
  // Section names in order, with each one's first state.
  std::vector<std::pair<std::u32string, std::uint32_t>> sections;

  std::uint32_t StateCount() const {
    return static_cast<std::uint32_t>(firstTransition.size()) - 1;
  }
  // The symbol of a tag written "<name>"; 0 when the alphabet lacks it.
  LexicalSymbol TagSymbol(const std::u32string& tag) const {
    auto it = tagSymbols.find(tag);
    return it == tagSymbols.end() ? 0 : it->second;
  }
};

// Reads a transducer file. Nothing (and the reason in *error) when the file
// cannot be read, is not in the format, or uses what this reader does not
// handle (weighted transitions, an unknown format feature).
std::optional<LexicalTransducer> ReadLexicalTransducer(const std::string& path,
                                                      std::string* error);

}  // namespace vokabino
