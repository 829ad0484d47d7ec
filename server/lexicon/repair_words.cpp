/*
 * Helpers the word repairs share on Windows-1252 text. Tokens and PiecesWithPlaces keep each
 * lower-cased word or piece with its byte offset into the original line, and every split goes
 * through FindWords, so it adds to that thread's count. The word lists hold lower-case words, so
 * callers pass lowered text, and OpensWithImperative judges from word order alone whether an
 * English line opens with a command.
 */
#include "server/lexicon/repair_words.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "server/lexicon/french_words.h"

namespace vokabino {

// Wider than FindWords' joiners: 0x91 and '`' count here but end a word there.
bool IsApostrophe(char c) { return c == '\'' || c == '\x92' || c == '\x91' || c == '`'; }

Text WithCaseOf(const Text& original, Text replacement) {
  // Only the first byte takes the original's case: "MAISON" with "chez" gives "Chez"; a lower-case
  // original leaves the replacement as it is.
  if (!original.empty() && !replacement.empty() && IsUpperLetter(original.front()))
    replacement.front() = UpperLetter(replacement.front());
  return replacement;
}

std::vector<Token> Tokens(const Text& line) {
  std::vector<Token> tokens;
  for (const WordSpan& span : FindWords(line))
    tokens.push_back({LowerText(line.substr(span.start, span.length)), span.start, span.start + span.length});
  return tokens;
}

bool Adjacent(const Text& line, const Token& a, const Token& b) {
  // True when only spaces lie between a's end and b's start: "je  vais" is adjacent, "je, vais"
  // not; with b not after a, it is true.
  for (std::size_t i = a.end; i < b.start; ++i)
    if (line[i] != ' ') return false;
  return true;
}

bool IsEnglishSubjectPronoun(const Text& lower) {
  static constexpr std::array<std::string_view, 6> kSubjects = {"i", "you", "he", "she", "we", "they"};
  return OneOf(lower, kSubjects);
}

bool IsAllerForm(const Text& lower) {
  static constexpr std::array<std::string_view, 11> kAller = {
      "vais", "vas", "va", "allons", "allez", "vont", "allais", "allait", "allions", "alliez", "allaient"};
  return OneOf(lower, kAller);
}

bool IsNegationWord(const Text& lower) {
  static constexpr std::array<std::string_view, 4> kNegations = {"pas", "plus", "jamais", "point"};
  return OneOf(lower, kNegations);
}

std::vector<Piece> PiecesWithPlaces(const Text& line) {
  std::vector<Piece> pieces;
  for (const WordSpan& span : FindWords(line)) {
    std::size_t from = span.start;
    const std::size_t end = span.start + span.length;
    for (std::size_t i = span.start; i <= end; ++i) {
      // Cuts at FindWords' three joiners; reaching end flushes the last piece. "dit-il" at 0 gives
      // "dit" at 0, marked first, and "il" at 4, not.
      if (i == end || line[i] == '\'' || line[i] == '\x92' || line[i] == '-') {
        if (i > from) pieces.push_back({LowerText(line.substr(from, i - from)), from, from == span.start});
        from = i + 1;
      }
    }
  }
  return pieces;
}

bool IsTagPronoun(const Text& lower) {
  static constexpr std::array<std::string_view, 9> kPronouns = {"i",  "you",  "he",    "she", "it",
                                                                "we", "they", "there", "one"};
  return std::find(kPronouns.begin(), kPronouns.end(), lower) != kPronouns.end();
}

bool OpensWithImperative(const Text& english) {
  std::vector<Text> words;
  std::vector<bool> commaAfter;
  for (const WordSpan& span : FindWords(english)) {
    words.push_back(LowerText(english.substr(span.start, span.length)));
    const std::size_t after = span.start + span.length;
    commaAfter.push_back(after < english.size() && english[after] == ',');
  }
  std::size_t i = 0;
  // A vocative ("Tom, open it") or a lead-in word comes before the verb.
  if (words.size() > 2 && commaAfter[0] && IsUpperLetter(english[FindWords(english)[0].start])) i = 1;
  static constexpr std::array<std::string_view, 4> kLeadIns = {"please", "just", "now", "so"};
  while (i < words.size() && std::find(kLeadIns.begin(), kLeadIns.end(), words[i]) != kLeadIns.end()) ++i;
  if (i >= words.size()) return false;
  const Text& verb = words[i];
  // "Do" is a command only as "do not"; "let", "let's" and "don't" need a following word, and
  // match only with the ASCII apostrophe.
  if (verb == "do") return i + 1 < words.size() && words[i + 1] == "not";
  if (verb == "let's" || verb == "don't" || verb == "let") return i + 1 < words.size();
  // Words that open a statement, not a command.
  static constexpr std::array<std::string_view, 34> kNotVerbs = {
      "i", "you", "he", "she", "it", "we", "they", "this", "that", "these", "those", "there", "here",
      "the", "a", "an", "my", "your", "his", "her", "our", "their", "what", "who", "why", "where",
      "when", "how", "yes", "no", "oh", "well", "today", "tomorrow"};
  if (std::find(kNotVerbs.begin(), kNotVerbs.end(), verb) != kNotVerbs.end()) return false;
  // Any byte outside a-z, such as a digit, hyphen or accented letter, rules the word out.
  if (!std::all_of(verb.begin(), verb.end(), [](char c) { return c >= 'a' && c <= 'z'; })) return false;
  if (verb.ends_with("ly") || verb.ends_with("ing") || verb.ends_with("ed")) return false;
  // A base-form verb is followed by its object or a particle; a noun subject by
  // its verb.
  if (i + 1 >= words.size() || commaAfter[i]) return true;
  static constexpr std::array<std::string_view, 30> kObjectStarts = {
      "the", "a", "an", "this", "that", "these", "those", "my", "your", "his", "her", "our", "their",
      "me", "him", "us", "them", "it", "down", "up", "out", "in", "on", "off", "away", "back",
      "to", "here", "over", "some"};
  return std::find(kObjectStarts.begin(), kObjectStarts.end(), words[i + 1]) != kObjectStarts.end();
}

bool IsVowelStart(char c) {
  switch (LowerLetter(c)) {
    case 'a': case 'e': case 'i': case 'o': case 'u':
    case '\xE0': case '\xE2': case '\xE9': case '\xE8': case '\xEA': case '\xEB':
    case '\xEE': case '\xEF': case '\xF4': case '\xFB': case '\x9C':
      return true;
    default:
      return false;
  }
}

bool IsFrenchFunctionWord(const Text& lower) {
  // Includes elided stems such as "l", "d", "n" and "qu", which splitting "l'homme" at its
  // apostrophe yields.
  static constexpr std::array<std::string_view, 84> kWords = {
      "je", "tu", "il", "elle", "nous", "vous", "ils", "elles", "on", "le", "la", "les", "l",
      "un", "une", "des", "de", "du", "d", "au", "aux", "\xE0", "a", "ai", "as", "avons",
      "avez", "ont", "est", "es", "sommes", "\xEAtes", "sont", "suis", "\xE9tait", "ce",
      "cet", "cette", "ces", "mon", "ma", "mes", "ton", "ta", "tes", "son", "sa", "ses",
      "notre", "votre", "nos", "vos", "leur", "leurs", "me", "te", "se", "y", "en", "ne",
      "n", "pas", "qui", "que", "qu", "quoi", "o\xF9", "et", "ou", "mais", "donc", "car",
      "pour", "par", "avec", "dans", "sur", "sous", "comme", "si", "moi", "toi", "lui", "eux"};
  return std::find(kWords.begin(), kWords.end(), lower) != kWords.end();
}

Text FirstRenderingWord(const Text& rendering) {
  Text plain;
  int depth = 0;
  // Drops whatever lies inside parentheses, nested ones included; an unmatched ')' is dropped too.
  // All the rest is kept: "avoir besoin (de)" leaves "avoir besoin " for TrimSpaces.
  for (char c : rendering) {
    if (c == '(') ++depth;
    else if (c == ')') depth = std::max(0, depth - 1);
    else if (depth == 0) plain += c;
  }
  return TrimSpaces(plain);
}

bool StartsWithVowelSoundText(const Text& word) {
  if (word.empty()) return false;
  const char first = LowerLetter(word[0]);
  // 'h' and 'y' count as vowel sounds too, in either case; an empty word is false.
  return IsVowelStart(first) || first == 'h' || first == 'y';
}

}  // namespace vokabino
