#include "server/english/paired_rewrites.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "server/lexicon/french_words.h"
#include "server/lexicon/repair_words.h"

namespace vokabino {

PolitePlace PoliteWordPlace(const Text& english) {
  const std::vector<WordSpan> words = FindWords(english);
  if (words.size() < 2) return PolitePlace::kNone;
  auto lowerAt = [&](std::size_t i) { return LowerText(english.substr(words[i].start, words[i].length)); };
  if (lowerAt(0) == "please") return PolitePlace::kStart;
  const WordSpan& last = words.back();
  if (lowerAt(words.size() - 1) != "please") return PolitePlace::kNone;
  // Set off by a comma, and nothing but closing punctuation after it.
  std::size_t before = last.start;
  while (before > 0 && english[before - 1] == ' ') --before;
  if (before == 0 || english[before - 1] != ',') return PolitePlace::kNone;
  const Text after = english.substr(last.start + last.length);
  const bool closing = std::all_of(after.begin(), after.end(), [](char c) {
    return c == '.' || c == '!' || c == '?' || c == ' ' || c == '"' || c == '\x94';
  });
  return closing ? PolitePlace::kEnd : PolitePlace::kNone;
}

Text WithoutPoliteWord(const Text& english) {
  const PolitePlace place = PoliteWordPlace(english);
  if (place == PolitePlace::kNone) return english;
  const std::vector<WordSpan> words = FindWords(english);
  if (place == PolitePlace::kStart) {
    // The verb keeps its small letter: the analysers take a capital one for a name
    // ("Tell me" is left in English); the French takes the line's case later.
    return english.substr(0, words[0].start) + english.substr(words[1].start);
  }
  std::size_t cut = words.back().start;
  while (cut > 0 && (english[cut - 1] == ' ' || english[cut - 1] == ',')) --cut;
  return english.substr(0, cut) + english.substr(words.back().start + words.back().length);
}

Text WithPoliteWord(const Text& english, const Text& french, bool speaksAsTu) {
  const PolitePlace place = PoliteWordPlace(english);
  if (place == PolitePlace::kNone) return french;
  bool informal = speaksAsTu;
  bool formal = false;
  for (const Piece& p : PiecesWithPlaces(french)) {
    informal = informal || p.lower == "tu" || p.lower == "te" || p.lower == "toi" || p.lower == "ton" ||
               p.lower == "ta" || p.lower == "tes";
    formal = formal || p.lower == "vous" || p.lower == "votre" || p.lower == "vos";
  }
  const Text polite = informal && !formal ? "s'il te pla\xEEt" : "s'il vous pla\xEEt";
  // Already said ("per favor" through Catalan comes out right).
  if (LowerText(french).find(polite) != Text::npos) return french;
  const std::vector<WordSpan> words = FindWords(french);
  if (words.empty()) return french;
  // French says it last whichever end the English had it at.
  std::size_t end = words.back().start + words.back().length;
  return french.substr(0, end) + ", " + polite + french.substr(end);
}

namespace {

bool IsTagAuxiliary(const Text& lower) {
  static constexpr std::array<std::string_view, 40> kAuxiliaries = {
      "do",      "does",     "did",     "is",       "are",     "was",      "were",   "have",
      "has",     "had",      "will",    "would",    "can",     "could",    "shall",  "should",
      "must",    "may",      "might",   "don't",    "doesn't", "didn't",   "isn't",  "aren't",
      "wasn't",  "weren't",  "haven't", "hasn't",   "hadn't",  "won't",    "wouldn't", "can't",
      "couldn't", "shan't",  "shouldn't", "mustn't", "ain't",  "mightn't", "needn't", "mayn't"};
  return std::find(kAuxiliaries.begin(), kAuxiliaries.end(), lower) != kAuxiliaries.end();
}

// The ends of a line's sentences: each run of ".", "?" and "!" that a blank,
// a closing quote or the line's end follows ("3.5" and "a?b" end nothing),
// as [first, last] positions of the run.
std::vector<std::pair<std::size_t, std::size_t>> SentenceEnds(const Text& line) {
  auto isMark = [](char c) { return c == '.' || c == '?' || c == '!'; };
  std::vector<std::pair<std::size_t, std::size_t>> ends;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (!isMark(line[i])) continue;
    std::size_t last = i;
    while (last + 1 < line.size() && isMark(line[last + 1])) ++last;
    const std::size_t after = line.find_first_not_of("\"'\x94\x92\xBB)", last + 1);
    if (after == Text::npos || line[after] == ' ' || line[after] == '\xA0') ends.emplace_back(i, last);
    i = last;
  }
  return ends;
}

struct QuestionTag {
  std::size_t sentence;  // which sentence of the line it closes, from 0
  std::size_t comma;     // the tag runs from its comma ...
  std::size_t mark;      // ... to its question mark
};

// Every question tag of the line, one at most per sentence.
std::vector<QuestionTag> QuestionTags(const Text& english) {
  std::vector<QuestionTag> tags;
  const auto ends = SentenceEnds(english);
  for (std::size_t k = 0; k < ends.size(); ++k) {
    const std::size_t mark = ends[k].first;
    if (english[ends[k].second] != '?') continue;
    const std::size_t start = k == 0 ? 0 : ends[k - 1].second + 1;
    const std::size_t comma = english.rfind(',', mark);
    if (comma == Text::npos || comma < start) continue;
    Text tag;
    for (std::size_t i = comma + 1; i < mark; ++i) tag += IsApostrophe(english[i]) ? '\'' : english[i];
    std::vector<Text> words;
    std::size_t letters = 0;
    for (const WordSpan& span : FindWords(tag)) {
      words.push_back(LowerText(tag.substr(span.start, span.length)));
      letters += span.length;
    }
    // The tag is all that stands between the comma and the mark.
    if (letters + static_cast<std::size_t>(std::count(tag.begin(), tag.end(), ' ')) != tag.size()) continue;
    const bool auxiliaryTag =
        (words.size() == 2 && IsTagAuxiliary(words[0]) && IsTagPronoun(words[1])) ||
        (words.size() == 3 && IsTagAuxiliary(words[0]) && IsTagPronoun(words[1]) && words[2] == "not");
    const bool rightTag = words.size() == 1 && words[0] == "right";
    if (!auxiliaryTag && !rightTag) continue;
    // A statement of its own comes before it.
    const Text statement = english.substr(start, comma - start);
    if (FindWords(statement).size() < 2 || OpensWithImperative(TrimSpaces(statement))) continue;
    tags.push_back({k, comma, mark});
  }
  return tags;
}

}  // namespace

bool EndsWithQuestionTag(const Text& english) {
  const std::vector<QuestionTag> tags = QuestionTags(english);
  return !tags.empty() && tags.back().sentence + 1 == SentenceEnds(english).size();
}

Text WithoutQuestionTag(const Text& english) {
  Text out = english;
  const std::vector<QuestionTag> tags = QuestionTags(english);
  for (auto it = tags.rbegin(); it != tags.rend(); ++it) {
    std::size_t cut = it->comma;
    while (cut > 0 && out[cut - 1] == ' ') --cut;
    // One full stop in place of the tag: written as a count of one character,
    // not copied from a string, which the string may not overlap.
    out.replace(cut, it->mark + 1 - cut, 1, '.');
  }
  return out;
}

Text WithQuestionTag(const Text& english, const Text& french) {
  const std::vector<QuestionTag> tags = QuestionTags(english);
  if (tags.empty() || LowerText(french).find("n'est-ce pas") != Text::npos) return french;
  const auto englishEnds = SentenceEnds(english);
  auto frenchEnds = SentenceEnds(french);
  // The French keeps the English sentences one for one, or the tags cannot be
  // placed; a tag on the last sentence still goes at the end.
  if (frenchEnds.size() != englishEnds.size()) {
    if (tags.back().sentence + 1 != englishEnds.size()) return french;
    const std::size_t end = french.find_last_not_of(" .!?");
    if (end == Text::npos) return french;
    return french.substr(0, end + 1) + ", n'est-ce pas ?";
  }
  Text out = french;
  for (auto it = tags.rbegin(); it != tags.rend(); ++it) {
    std::size_t first = frenchEnds[it->sentence].first;
    while (first > 0 && out[first - 1] == ' ') --first;
    out.replace(first, frenchEnds[it->sentence].second + 1 - first, ", n'est-ce pas ?");
  }
  return out;
}

namespace {

struct LetUs {
  std::size_t start, end;  // "let's" or "let us" in the line
  Text next;               // the word after it, lower case
};

// Each "let's" (or "let us") opening a clause and followed by a word: the
// line's first word, or one after ",", ";", ":", "-" or a sentence's end.
std::vector<LetUs> LetUsOpenings(const Text& english) {
  const std::vector<Token> t = Tokens(english);
  std::vector<LetUs> found;
  for (std::size_t i = 0; i < t.size(); ++i) {
    std::size_t last = i;
    if (t[i].lower == "let" && i + 1 < t.size() && t[i + 1].lower == "us") {
      last = i + 1;
    } else if (t[i].lower != "let's") {
      continue;
    }
    if (last + 1 >= t.size()) continue;
    const std::size_t before = t[i].start == 0 ? Text::npos : english.find_last_not_of(' ', t[i].start - 1);
    static constexpr std::array<std::string_view, 9> kJoining = {
        "and", "but", "so", "then", "or", "now", "please", "okay", "ok"};
    const bool opening = before == Text::npos || Text(",;:-.!?\"").find(english[before]) != Text::npos ||
                         (i > 0 && std::find(kJoining.begin(), kJoining.end(), t[i - 1].lower) != kJoining.end());
    if (opening) found.push_back({t[i].start, t[last].end, t[last + 1].lower});
  }
  return found;
}

}  // namespace

Text WeForLetUs(const Text& english) {
  Text out = english;
  const std::vector<LetUs> openings = LetUsOpenings(english);
  for (auto it = openings.rbegin(); it != openings.rend(); ++it) {
    Text we = WithCaseOf(english.substr(it->start, 1), "we");
    // "let's not go" -> "we do not go", "let's be" -> "we are".
    if (it->next == "not") we += " do";
    std::size_t end = it->end;
    if (it->next == "be") {
      we += " are";
      end = english.find("be", end) + 2;
    }
    out.replace(it->start, end - it->start, we);
  }
  return out;
}

Text NousImperativeForLetUs(const Text& english, const Text& french) {
  std::size_t wanted = LetUsOpenings(english).size();
  Text out = french;
  std::size_t from = 0;
  while (wanted > 0) {
    const std::vector<Token> t = Tokens(out);
    bool done = false;
    for (std::size_t i = 0; i + 1 < t.size() && !done; ++i) {
      if (t[i].lower != "nous" || t[i].start < from || out[t[i].end] != ' ') continue;
      std::size_t verb = i + 1;
      if (t[verb].lower == "ne" && verb + 1 < t.size()) ++verb;
      // A pronominal verb's own "nous": after the verb when positive ("asseyons-nous").
      const bool reflexive = t[verb].lower == "nous" && verb + 1 < t.size() && out[t[verb].end] == ' ';
      if (reflexive) ++verb;
      const bool joinAfter = reflexive && verb == i + 2;
      // "n'allons" holds its verb in the same word.
      const Text& v = t[verb].lower;
      if (!(v.ends_with("ons") && v.size() > 4) && !v.ends_with("sommes")) continue;
      // An object pronoun would have to follow the verb ("l'avons" -> "ayons-le"):
      // left as it is.
      if (v.find('\'') != Text::npos && !v.starts_with("n'")) continue;
      if (joinAfter) out.insert(t[verb].end, "-nous");
      static constexpr std::pair<std::string_view, std::string_view> kMoods[] = {
          {"sommes", "soyons"}, {"avons", "ayons"}, {"savons", "sachons"}, {"voulons", "veuillons"}};
      for (const auto& [indicative, imperative] : kMoods) {
        const std::size_t at = t[verb].end - indicative.size();
        if (v.ends_with(indicative) && (v.size() == indicative.size() || v[v.size() - indicative.size() - 1] == '\''))
          out.replace(at, indicative.size(), imperative);
      }
      const std::size_t subjectEnd = joinAfter ? t[i + 1].end : t[i].end;
      out.erase(t[i].start, subjectEnd + 1 - t[i].start);
      from = t[i].start;
      done = true;
    }
    if (!done) break;
    --wanted;
  }
  return out;
}

}  // namespace vokabino
