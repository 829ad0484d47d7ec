#pragma once
// A compiled letter transducer of the lexical tools' binary format (the
// ".bin" dictionaries: analysers, bilingual dictionaries, generators), held
// compactly: four bytes a transition where the tools' own loader spends
// about 175 (a French generator of 2.5 million transitions takes 450 MB in
// their hands, about 11 MB here). Read-only once loaded; safe to share
// between threads.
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

// An input symbol with the output it writes. A file names at most a few
// thousand distinct pairs, so a transition holds a pair's number rather than
// both symbols.
struct LexicalPair {
  LexicalSymbol input;
  LexicalSymbol output;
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
  // The transitions of state s are numbered from firstTransition[s] up to,
  // not including, firstTransition[s+1], sorted by input symbol and, within
  // one input, in the file's order. Transition i is one 32-bit word: the
  // number of its pair in `pairs` above the low targetBits bits, its target
  // state in them (the installed dictionaries have up to 173,000 states and
  // 3,500 pairs: 18 bits and 12).
  std::vector<std::uint32_t> firstTransition;
  std::vector<std::uint32_t> transitionWords;
  unsigned targetBits = 0;
  std::vector<LexicalPair> pairs;  // the file's, then epsilon:epsilon
  std::vector<bool> final;  // per state
  // Section names in order, with each one's first state.
  std::vector<std::pair<std::u32string, std::uint32_t>> sections;

  std::uint32_t StateCount() const {
    return static_cast<std::uint32_t>(firstTransition.size()) - 1;
  }
  const LexicalPair& PairOf(std::size_t transition) const {
    return pairs[transitionWords[transition] >> targetBits];
  }
  std::uint32_t TargetOf(std::size_t transition) const {
    return transitionWords[transition] & ((std::uint32_t{1} << targetBits) - 1);
  }
  // The symbol of a tag written "<name>"; 0 when the alphabet lacks it.
  LexicalSymbol TagSymbol(const std::u32string& tag) const {
    auto it = tagSymbols.find(tag);
    return it == tagSymbols.end() ? 0 : it->second;
  }
};

// Reads a transducer file. Nothing (and the reason in *error) when the file
// cannot be read, is not in the format, or uses what this reader does not
// handle (weighted transitions, an unknown format feature, more states and
// symbol pairs than a transition's 32 bits can number).
std::optional<LexicalTransducer> ReadLexicalTransducer(const std::string& path,
                                                      std::string* error);

}  // namespace vokabino
