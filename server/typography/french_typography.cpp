/*
 * Four passes mend the French a route produced, and each takes and returns the whole line:
 * punctuation and spacing, the no-break space before double marks, elision of short words before a
 * vowel, and case against the English line. Punctuation and spacing build a new string byte by
 * byte. Elision copies the input between the FindWords spans it rewrites. Casing patches single
 * letters of a same-length copy, so the spans found on the input stay valid throughout. Only
 * RepairCasing consults the judge, through its dictionary and knowsWord.
 */
#include "server/typography/french_typography.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "server/lexicon/french_words.h"
#include "server/lexicon/repair_words.h"

namespace vokabino {
namespace {

// True when any byte is a letter that is not upper case; digits and marks count for neither side.
bool HasLowerLetter(const Text& word) {
  return std::any_of(word.begin(), word.end(), [](char c) { return IsLetter(c) && !IsUpperLetter(c); });
}

// Shouted means at least two letters and none in lower case: "LA" is shouted, while "I" and "3D"
// are not.
bool IsShouted(const Text& word) {
  return word.size() > 1 && !HasLowerLetter(word) &&
         std::count_if(word.begin(), word.end(), IsLetter) > 1;
}

}  // namespace

// Builds spaced byte by byte, dropping a space at the start, after another space or after "(", and
// taking back a written space before ",", "." or ")": "a  , b ( c )" becomes "a, b (c)".
Text RepairPunctuation(const Text& english, const Text& french) {
  Text spaced;
  for (char c : french) {
    if (c == '\xBF' || c == '\xA1') continue;  // Spanish opening marks
    // Tabs and line ends become spaces, so the collapsing that follows treats them like any other
    // space.
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    if (c == ' ' && (spaced.empty() || spaced.back() == ' ' || spaced.back() == '(')) continue;
    if ((c == ',' || c == '.' || c == ')') && !spaced.empty() && spaced.back() == ' ')
      spaced.pop_back();
    spaced += c;
  }
  while (!spaced.empty() && spaced.back() == ' ') spaced.pop_back();
  // The English line's closing mark, when the French has none at all.
  const Text trimmed = TrimSpaces(english);
  // last is the English's final character once closing quotes and parentheses are passed over, so
  // an English ending in "!" and a quote still yields "!".
  std::size_t last = trimmed.find_last_not_of("\"'\x94\x92)");
  if (last != Text::npos && !spaced.empty()) {
    const char mark = trimmed[last];
    // The French passes over trailing spaces, quotes, guillemets and parentheses too. The mark
    // goes in right after its last letter or digit, and a French that already ends in some other
    // mark gains nothing.
    const std::size_t frenchLast = spaced.find_last_not_of("\"'\x94\x92\xBB) ");
    const bool frenchEndsInWord =
        frenchLast != Text::npos && (IsLetter(spaced[frenchLast]) ||
                                     (spaced[frenchLast] >= '0' && spaced[frenchLast] <= '9'));
    // Only ".", "?" and "!" are carried over; an English ending in "," or ":" adds nothing.
    if ((mark == '.' || mark == '?' || mark == '!') && frenchEndsInWord)
      spaced.insert(frenchLast + 1, 1, mark);
  }
  return spaced;
}

// Before each double mark that does not follow another double mark, puts a no-break space, turning
// an ordinary space there into one. It adds none after "(" or after a no-break space already
// there.
Text SpaceBeforeDoubleMarks(const Text& french) {
  auto isDoubleMark = [](char c) { return c == '?' || c == '!' || c == ';' || c == ':'; };
  Text out;
  out.reserve(french.size() + 4);
  for (std::size_t i = 0; i < french.size(); ++i) {
    const char c = french[i];
    // In "Quoi ?!" the "?" gets the space and the "!" gets none, because it follows a double mark.
    if (isDoubleMark(c) && !out.empty() && !isDoubleMark(out.back())) {
      // The mark joins text when the next byte is not a space, another mark, a closing quote, a
      // guillemet or ")"; a mark at the line's end never counts as joined.
      const bool wordAfter = i + 1 < french.size() && french[i + 1] != ' ' &&
                             !isDoubleMark(french[i + 1]) && french[i + 1] != '"' &&
                             french[i + 1] != '\x94' && french[i + 1] != '\xBB' && french[i + 1] != ')';
      // Inside a word or a number ("10:30", "a?b"), no space.
      if (!wordAfter) {
        // "Quoi ?" becomes "Quoi", 0xA0, "?", and "Quoi?" gains the 0xA0 before its mark.
        if (out.back() == ' ') out.back() = '\xA0';
        else if (out.back() != '\xA0' && out.back() != '(') out += '\xA0';
      }
    }
    out += c;
  }
  return out;
}

// Walks pairs of neighbouring words. Where the first is a listed word and the second starts with a
// vowel, it writes the first less its last letter, an apostrophe, then the second with the space
// dropped. Everything between rewrites is copied unchanged, with copied marking how far.
Text RepairElision(const Text& french) {
  static constexpr std::array<std::string_view, 11> kElidable = {
      "je", "me", "te", "se", "le", "la", "de", "ne", "que", "si", "ce"};
  const std::vector<WordSpan> words = FindWords(french);
  Text repaired;
  std::size_t copied = 0;
  // An empty or one-word line skips the loop and is copied whole by the append after it.
  for (std::size_t w = 0; w + 1 < words.size(); ++w) {
    const WordSpan& span = words[w];
    const WordSpan& next = words[w + 1];
    const Text lower = LowerText(french.substr(span.start, span.length));
    if (std::find(kElidable.begin(), kElidable.end(), lower) == kElidable.end()) continue;
    // Only "word word", the pronoun not hanging on a hyphen.
    if (next.start != span.start + span.length + 1 || french[span.start + span.length] != ' ')
      continue;
    // A hyphen before the word means it hangs on a verb ("donne-le"), and it stays whole.
    if (span.start > 0 && french[span.start - 1] == '-') continue;
    const Text nextLower = LowerText(french.substr(next.start, next.length));
    if (!IsVowelStart(french[next.start])) continue;
    // "si" elides only before "il" or "ils", so "si elle" stays.
    if (lower == "si" && !(nextLower == "il" || nextLower == "ils")) continue;
    // "ce" elides only before e or 0xE9, so "ce est" gives "c'est" while "ce ami" stays as it is.
    if (lower == "ce" && !(nextLower.starts_with("e") || nextLower.starts_with("\xE9"))) continue;
    repaired.append(french, copied, span.start - copied);
    // Dropping the final letter turns "que" into "qu" and "je" into "j"; "je le ai" goes through
    // "le ai" to give "je l'ai".
    repaired.append(french, span.start, span.length - 1);  // the word less its vowel
    repaired += '\'';
    // Copying resumes at the second word, which drops the space between the two.
    copied = next.start;
  }
  repaired.append(french, copied, Text::npos);
  return repaired;
}

// Works on a same-length copy, changing single letters in four passes. It lowers capitals after an
// apostrophe or hyphen, lowers inner capitalised words the English does not account for, raises a
// sentence start inside the line, and finally makes the first letter follow the English's.
Text RepairCasing(const Text& english, const Text& french, const FrenchJudge& judge) {
  const std::vector<WordSpan> englishWords = FindWords(english);
  const std::vector<WordSpan> frenchWords = FindWords(french);
  // A line without words comes back unchanged, which also keeps frenchWords.front() valid below.
  if (frenchWords.empty()) return french;
  Text result = french;

  // What the English capitalised: its first word, and any other capitals.
  bool englishShouts = false;
  bool englishHasInnerCapital = false;
  std::vector<Text> englishCapitalised;
  Text englishFirst;
  for (std::size_t i = 0; i < englishWords.size(); ++i) {
    const Text word = english.substr(englishWords[i].start, englishWords[i].length);
    if (i == 0) englishFirst = LowerText(word);
    // Any English word other than "I" in capitals lets shouted French words keep their capitals.
    englishShouts = englishShouts || (IsShouted(word) && word != "I");
    if (IsUpperLetter(word.front())) {
      englishCapitalised.push_back(word);
      // A capital past the first English word, other than "I" or a word starting "I'", points to a
      // name, and then known French words keep their capitals.
      if (i > 0 && word != "I" && !word.starts_with("I'")) englishHasInnerCapital = true;
    }
  }
  // Null without a dictionary or an English first word; otherwise whatever LookUpEnglishWord gives
  // for the lowered first word.
  const std::vector<Text>* firstRenderings =
      judge.dictionary != nullptr && !englishFirst.empty()
          ? LookUpEnglishWord(*judge.dictionary, englishFirst)
          : nullptr;
  // True when word equals FirstRenderingWord of one rendering, so "Chine" for "China" keeps its
  // capital.
  auto rendersEnglishFirst = [&](const Text& word) {
    if (firstRenderings == nullptr) return false;
    return std::any_of(firstRenderings->begin(), firstRenderings->end(),
                       [&](const Text& r) { return FirstRenderingWord(r) == word; });
  };

  for (std::size_t i = 0; i < frenchWords.size(); ++i) {
    const WordSpan& span = frenchWords[i];
    const Text word = french.substr(span.start, span.length);
    // Capitals after an apostrophe or hyphen inside the word ("J'Ai", "Peut-Être"),
    // but not a name's ("l'Europe" for "Europe").
    for (std::size_t k = 1; k < word.size(); ++k) {
      const char before = word[k - 1];
      if ((before != '\'' && before != '\x92' && before != '-') || !IsUpperLetter(word[k])) continue;
      // The piece runs over letters from the capital. "J'Ai" gives "Ai", which is lowered, while
      // "l'Europe" keeps "Europe" because the English has that word.
      std::size_t pieceEnd = k;
      while (pieceEnd < word.size() && IsLetter(word[pieceEnd])) ++pieceEnd;
      const Text piece = word.substr(k, pieceEnd - k);
      // A piece counts as a name when the English has it capitalised or the judge does not know
      // it.
      const bool name = std::find(englishCapitalised.begin(), englishCapitalised.end(), piece) !=
                            englishCapitalised.end() ||
                        !judge.knowsWord(LowerText(piece));
      if (HasLowerLetter(piece) && !name) result[span.start + k] = LowerLetter(word[k]);
    }
    // The first word is left to the last pass, and lower-case words need nothing.
    if (i == 0 || !IsUpperLetter(word.front())) continue;
    if (std::find(englishCapitalised.begin(), englishCapitalised.end(), word) !=
        englishCapitalised.end())
      continue;  // the same name as in the English
    const Text lower = LowerText(word);
    bool lowerIt = false;
    // In "Comment Nous Vivons" after "How We Live", "Nous" is lowered as a function word. "Vivons"
    // stays, because the English has inner capitals.
    if (IsShouted(word)) {
      lowerIt = !englishShouts;
    } else if (IsFrenchFunctionWord(WordPieces(word).front())) {
      lowerIt = true;
    } else if (!englishHasInnerCapital && judge.knowsWord(lower) && !rendersEnglishFirst(word)) {
      lowerIt = true;
    }
    if (lowerIt) {
      // The whole word is lowered, so "LA" becomes "la".
      for (std::size_t k = 0; k < word.size(); ++k) result[span.start + k] = LowerLetter(word[k]);
    }
  }

  // A sentence that starts inside the line ("Où est l'argent? - je ne sais pas")
  // starts with a capital, as its English does.
  for (std::size_t i = 1; i < frenchWords.size(); ++i) {
    // k walks back over spaces, hyphens and opening quotes. In "Où est l'argent? - je ne sais pas"
    // it stops after "?", and "je" becomes "Je".
    std::size_t k = frenchWords[i].start;
    while (k > 0 && (result[k - 1] == ' ' || result[k - 1] == '-' || result[k - 1] == '"' ||
                     result[k - 1] == '\xAB' || result[k - 1] == '\x93'))
      --k;
    // There must be a space between the mark and the word, so "?-je" keeps its case.
    const bool spaced = k < frenchWords[i].start && result.find(' ', k) < frenchWords[i].start;
    // A "." after another "." belongs to an ellipsis and leaves the case alone; "?" and "!" always
    // end a sentence.
    const bool ends = k > 0 && (result[k - 1] == '?' || result[k - 1] == '!' ||
                                (result[k - 1] == '.' && (k < 2 || result[k - 2] != '.')));
    if (spaced && ends) result[frenchWords[i].start] = UpperLetter(result[frenchWords[i].start]);
  }

  // The first letter follows the English line's.
  const auto firstEnglish = std::find_if(english.begin(), english.end(), IsLetter);
  const std::size_t firstFrench = frenchWords.front().start;
  // The letter is set only when the French begins with a letter and the English has a letter at
  // all.
  if (firstEnglish != english.end() && IsLetter(result[firstFrench])) {
    const Text firstWord = result.substr(firstFrench, frenchWords.front().length);
    if (IsUpperLetter(*firstEnglish)) {
      result[firstFrench] = UpperLetter(result[firstFrench]);
    } else if (!IsShouted(firstWord)) {
      result[firstFrench] = LowerLetter(result[firstFrench]);
    }
  }
  return result;
}

}  // namespace vokabino
