#include "server/apertium/lexical_transducer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace vokabino {
namespace {

// Format features this reader knows: none beyond the plain format. A file
// with weights (or anything newer) is refused rather than read wrongly.
constexpr std::uint64_t kNoFeatures = 0;

class ByteReader {
 public:
  explicit ByteReader(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {}

  unsigned char Byte() {
    if (at_ >= bytes_.size()) throw std::runtime_error("the file ends early");
    return bytes_[at_++];
  }
  // The tools' variable-length unsigned number: the top two bits of the first
  // byte say how many bytes follow (0 to 3), big-endian.
  std::uint32_t Number() {
    const unsigned char first = Byte();
    std::uint32_t value = first & 0x3f;
    for (int more = first >> 6; more > 0; --more) value = (value << 8) | Byte();
    return value;
  }
  std::u32string String() {
    std::uint32_t length = Number();
    std::u32string text;
    while (length-- > 0) text += static_cast<char32_t>(Number());
    return text;
  }
  // An optional four-byte magic with 64 little-endian feature bits after it.
  bool Header(const char magic[4], std::uint64_t* features) {
    if (bytes_.size() - at_ < 12 || std::memcmp(&bytes_[at_], magic, 4) != 0) return false;
    at_ += 4;
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i) value |= std::uint64_t{Byte()} << (8 * i);
    *features = value;
    return true;
  }
  bool AtEnd() const { return at_ == bytes_.size(); }
  std::size_t Remaining() const { return bytes_.size() - at_; }

 private:
  std::vector<unsigned char> bytes_;
  std::size_t at_ = 0;
};

// One transition as read: the number of its symbol pair in the file's
// alphabet and its target.
struct ReadTransition {
  std::uint16_t pair;
  std::uint32_t target;
};

struct SectionStates {
  std::uint32_t initial = 0;
  std::vector<std::uint32_t> finals;
  // Per state, its transitions (target within the section).
  std::vector<ReadTransition> transitions;
  std::vector<std::uint32_t> firstTransition;
};

SectionStates ReadSection(ByteReader& in, std::size_t pairCount) {
  std::uint64_t features = 0;
  if (in.Header("LTTD", &features) && features != kNoFeatures)
    throw std::runtime_error("a section uses format features this reader does not know");
  SectionStates section;
  section.initial = in.Number();
  std::uint32_t finals = in.Number();
  std::uint32_t base = 0;
  while (finals-- > 0) {
    base += in.Number();
    section.finals.push_back(base);
  }
  const std::uint32_t states = in.Number();
  if (states == 0 || section.initial >= states)
    throw std::runtime_error("a section has no states or starts outside them");
  for (std::uint32_t f : section.finals)
    if (f >= states) throw std::runtime_error("a final state lies outside its section");
  section.firstTransition.reserve(states + 1);
  // A transition takes at least two bytes (its pair and its target): room for
  // all at once, as growing a vector of millions copies it again and again.
  // Only what is written is touched.
  section.transitions.reserve(in.Remaining() / 2);
  for (std::uint32_t state = 0; state < states; ++state) {
    section.firstTransition.push_back(static_cast<std::uint32_t>(section.transitions.size()));
    std::uint32_t local = in.Number();
    std::uint32_t pair = 0;
    while (local-- > 0) {
      pair += in.Number();
      if (pair >= pairCount) throw std::runtime_error("a transition names no symbol pair");
      const std::uint32_t target =
          static_cast<std::uint32_t>((std::uint64_t{state} + in.Number()) % states);
      section.transitions.push_back({static_cast<std::uint16_t>(pair), target});
    }
  }
  section.firstTransition.push_back(static_cast<std::uint32_t>(section.transitions.size()));
  return section;
}

// In one read: the generators run to megabytes, which a character-at-a-time
// copy made the larger part of loading (a stage starts at each route's start).
// Nothing for what has no size of its own (a folder, a missing file) or reads
// short.
std::optional<std::vector<unsigned char>> ReadWholeFile(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
  if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
    return std::nullopt;
  return bytes;
}

}  // namespace

std::optional<LexicalTransducer> ReadLexicalTransducer(const std::string& path,
                                                      std::string* error) {
  try {
    auto bytes = ReadWholeFile(path);
    if (!bytes) {
      if (error) *error = "cannot read " + path;
      return std::nullopt;
    }
    ByteReader in(std::move(*bytes));
    std::uint64_t features = 0;
    if (in.Header("LTTB", &features) && features != kNoFeatures)
      throw std::runtime_error("the file uses format features this reader does not know");

    LexicalTransducer t;
    for (std::uint32_t n = in.Number(); n > 0; --n) t.letters.insert(static_cast<char32_t>(in.Number()));
    const std::uint32_t tagCount = in.Number();
    for (std::uint32_t i = 0; i < tagCount; ++i) {
      t.tags.push_back(U"<" + in.String() + U">");
      t.tagSymbols.emplace(t.tags.back(), -static_cast<LexicalSymbol>(i) - 1);
    }
    // Pairs are stored shifted up by the tag count; tag i is stored as
    // count - 1 - i, so that shifted back down it reads -(i + 1).
    // Transitions as read number their pair in 16 bits.
    const std::uint32_t pairCount = in.Number();
    if (pairCount >= 0xffff) throw std::runtime_error("more symbol pairs than this reader numbers");
    for (std::uint32_t n = pairCount; n > 0; --n) {
      const int first = static_cast<int>(in.Number()) - static_cast<int>(tagCount);
      const int second = static_cast<int>(in.Number()) - static_cast<int>(tagCount);
      t.pairs.push_back({first, second});
    }
    // One more after the file's own: epsilon to epsilon, which the root's
    // transitions write.
    const auto epsilonPair = static_cast<std::uint16_t>(t.pairs.size());
    t.pairs.push_back({0, 0});

    std::vector<std::pair<std::u32string, SectionStates>> read;
    for (std::uint32_t n = in.Number(); n > 0; --n) {
      std::u32string name = in.String();
      read.emplace_back(std::move(name), ReadSection(in, pairCount));
    }
    if (read.empty()) throw std::runtime_error("the file holds no transducer");
    // The tools keep sections in a map by name and join them in that order.
    std::stable_sort(read.begin(), read.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    // State 0 is the root; each section's states follow, renumbered.
    std::uint32_t states = 1;
    std::vector<std::uint32_t> offsets;
    for (const auto& [name, section] : read) {
      offsets.push_back(states);
      states += static_cast<std::uint32_t>(section.firstTransition.size() - 1);
    }
    t.targetBits = static_cast<unsigned>(std::bit_width(states - 1));
    if (t.targetBits == 0) t.targetBits = 1;
    if (t.targetBits >= 32 || t.pairs.size() > (std::size_t{1} << (32 - t.targetBits)))
      throw std::runtime_error("more states and symbol pairs than this reader numbers");
    const auto word = [&t](std::uint32_t pair, std::uint32_t target) {
      return (pair << t.targetBits) | target;
    };
    t.final.assign(states, false);
    std::size_t total = read.size();
    for (const auto& [name, section] : read) total += section.transitions.size();
    t.transitionWords.reserve(total);
    t.firstTransition.reserve(states + 1);

    t.firstTransition.push_back(0);
    for (std::size_t s = 0; s < read.size(); ++s) {
      t.transitionWords.push_back(word(epsilonPair, offsets[s] + read[s].second.initial));
      t.sections.emplace_back(read[s].first, offsets[s] + read[s].second.initial);
    }
    std::vector<ReadTransition> state;
    for (std::size_t s = 0; s < read.size(); ++s) {
      SectionStates& section = read[s].second;
      for (std::uint32_t f : section.finals) t.final[offsets[s] + f] = true;
      const std::uint32_t count = static_cast<std::uint32_t>(section.firstTransition.size() - 1);
      for (std::uint32_t from = 0; from < count; ++from) {
        t.firstTransition.push_back(static_cast<std::uint32_t>(t.transitionWords.size()));
        state.assign(section.transitions.begin() + section.firstTransition[from],
                     section.transitions.begin() + section.firstTransition[from + 1]);
        // Lookups go by input symbol; one input's transitions keep the
        // file's order, which is the order the tools try them in.
        std::stable_sort(state.begin(), state.end(),
                         [&t](const ReadTransition& a, const ReadTransition& b) {
                           return t.pairs[a.pair].input < t.pairs[b.pair].input;
                         });
        for (const ReadTransition& tr : state)
          t.transitionWords.push_back(word(tr.pair, tr.target + offsets[s]));
      }
      section = SectionStates{};  // give the section's copy back early
    }
    t.firstTransition.push_back(static_cast<std::uint32_t>(t.transitionWords.size()));
    return t;
  } catch (const std::exception& e) {
    if (error) *error = path + ": " + e.what();
    return std::nullopt;
  }
}

}  // namespace vokabino
