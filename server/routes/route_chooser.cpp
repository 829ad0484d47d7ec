#include "server/routes/route_chooser.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "server/lexicon/french_words.h"

namespace vokabino {
namespace {

// Elided words that stand before an apostrophe ("l'", "qu'", "jusqu'").
bool IsElision(const Text& piece) {
  static constexpr std::array<std::string_view, 14> kElided = {
      "c", "d", "j", "l", "m", "n", "s", "t", "qu", "jusqu", "lorsqu", "puisqu", "quoiqu", "presqu"};
  return std::find(kElided.begin(), kElided.end(), piece) != kElided.end();
}

bool IsNumber(const Text& word) {
  return std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A word counts as known when the dictionary has it whole, or has each of its
// pieces (after an elided article or pronoun, around hyphens: "demande-lui").
bool WordIsKnown(const Text& word, const FrenchJudge& judge) {
  if (IsNumber(word) || judge.knowsWord(word)) return true;
  const std::vector<Text> pieces = WordPieces(word);
  if (pieces.size() < 2) return false;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Text& piece = pieces[i];
    if (i + 1 < pieces.size() && IsElision(piece)) continue;
    if (piece == "t") continue;  // the linking "-t-" of "va-t-il"
    if (!IsNumber(piece) && !judge.knowsWord(piece)) return false;
  }
  return true;
}

// English words that carry little meaning of their own, or that no dictionary
// rendering would show (auxiliaries, articles, pronouns).
bool IsEnglishFunctionWord(const Text& word) {
  static constexpr std::array<std::string_view, 70> kWords = {
      "the",   "a",     "an",    "to",    "of",    "and",    "or",    "is",    "are",   "was",
      "were",  "be",    "been",  "am",    "i",     "you",    "he",    "she",   "it",    "we",
      "they",  "me",    "him",   "her",   "us",    "them",   "my",    "your",  "his",   "its",
      "our",   "their", "this",  "that",  "these", "those",  "in",    "on",    "at",    "for",
      "with",  "do",    "does",  "did",   "don't", "not",    "no",    "have",  "has",   "had",
      "will",  "would", "can",   "could", "shall", "should", "may",   "might", "must",  "i'm",
      "it's",  "that's", "what", "there", "here",  "so",     "very",  "all",   "just",  "s"};
  return std::find(kWords.begin(), kWords.end(), word) != kWords.end();
}

// Prepositions after which "elle" is the stressed pronoun, not a subject.
bool IsPreposition(const Text& piece) {
  static constexpr std::array<std::string_view, 16> kPrepositions = {
      "avec", "pour", "sans", "chez", "de", "d", "\xE0", "par", "contre", "entre", "vers",
      "sur", "sous", "derri\xE8re", "devant", "apr\xE8s"};
  return std::find(kPrepositions.begin(), kPrepositions.end(), piece) != kPrepositions.end();
}

struct SubjectPronoun {
  std::string_view english;
  std::array<std::string_view, 5> french;  // lower-case pieces, empty ones unused
};

constexpr SubjectPronoun kSubjects[] = {
    {"i", {"je", "j", "", "", ""}},
    {"you", {"tu", "vous", "t", "te", "toi"}},
    {"he", {"il", "", "", "", ""}},
    {"she", {"elle", "", "", "", ""}},
    {"we", {"nous", "on", "", "", ""}},
    {"they", {"ils", "elles", "on", "", ""}},
};

std::vector<Text> LowerPiecesOf(const Text& line, const std::vector<WordSpan>& words) {
  std::vector<Text> pieces;
  for (const WordSpan& span : words) {
    for (Text& piece : WordPieces(line.substr(span.start, span.length)))
      pieces.push_back(std::move(piece));
  }
  return pieces;
}

// A dictionary's rendering is mostly one word: then it is its own one piece,
// with no split.
std::vector<Text> LowerPiecesOfRendering(const Text& rendering) {
  if (std::all_of(rendering.begin(), rendering.end(), [](char c) { return IsLetter(c); }))
    return {LowerText(rendering)};
  return LowerPiecesOf(rendering, FindWords(rendering));
}

bool Holds(const std::vector<Text>& pieces, std::string_view piece) {
  return std::find(pieces.begin(), pieces.end(), piece) != pieces.end();
}

// A rendering word "shows" in the French when some French word begins with its
// first few letters, which lets inflected forms count ("mangé" for "manger").
bool RenderingShows(const Text& renderingWord, const std::vector<Text>& frenchWords) {
  if (renderingWord.size() < 3) return false;
  const std::size_t stem =
      std::max<std::size_t>(3, std::min<std::size_t>(renderingWord.size() - 1, 5));
  const std::string_view prefix(renderingWord.data(), std::min(stem, renderingWord.size()));
  return std::any_of(frenchWords.begin(), frenchWords.end(),
                     [&](const Text& word) { return word.starts_with(prefix); });
}

int CountRenderedWords(const Text& english, const std::vector<WordSpan>& englishWords,
                       const std::vector<Text>& frenchWords,
                       const EnglishFrenchDictionary& dictionary) {
  int rendered = 0;
  for (const WordSpan& span : englishWords) {
    const Text word = LowerText(english.substr(span.start, span.length));
    if (IsEnglishFunctionWord(word)) continue;
    const std::vector<Text>* renderings = LookUpEnglishWord(dictionary, word);
    if (renderings == nullptr) continue;
    bool shows = false;
    for (const Text& rendering : *renderings) {
      for (const Text& piece : LowerPiecesOfRendering(rendering))
        shows = shows || RenderingShows(piece, frenchWords);
      if (shows) break;
    }
    rendered += shows ? 1 : 0;
  }
  return rendered;
}

}  // namespace

CandidateScore ScoreCandidate(const Text& english, const RouteCandidate& candidate,
                              const FrenchJudge& judge) {
  CandidateScore score;
  score.marks = candidate.marks;
  // Each text split into words once.
  const std::vector<WordSpan> englishWords = FindWords(english);
  const std::vector<WordSpan> frenchSpans = FindWords(candidate.french);
  for (const WordSpan& span : frenchSpans) {
    if (!WordIsKnown(candidate.french.substr(span.start, span.length), judge)) ++score.strangeWords;
  }
  const std::vector<Text> englishPieces = LowerPiecesOf(english, englishWords);
  const std::vector<Text> frenchPieces = LowerPiecesOf(candidate.french, frenchSpans);
  for (const SubjectPronoun& subject : kSubjects) {
    if (!Holds(englishPieces, subject.english)) continue;
    const bool found = std::any_of(subject.french.begin(), subject.french.end(),
                                   [&](std::string_view f) { return !f.empty() && Holds(frenchPieces, f); });
    if (!found) ++score.missingSubjects;
  }
  static constexpr std::array<std::string_view, 8> kEnglishSubjects = {
      "i", "you", "he", "she", "it", "we", "they", "there"};
  // "nous" and "vous" are left out: as often objects as subjects.
  static constexpr std::array<std::string_view, 7> kFrenchSubjects = {
      "je", "j", "tu", "il", "elle", "ils", "on"};
  const auto englishCount = std::count_if(englishPieces.begin(), englishPieces.end(), [](const Text& p) {
    return std::find(kEnglishSubjects.begin(), kEnglishSubjects.end(), p) != kEnglishSubjects.end();
  });
  std::ptrdiff_t frenchCount = 0;
  for (std::size_t i = 0; i < frenchPieces.size(); ++i) {
    const Text& p = frenchPieces[i];
    if (std::find(kFrenchSubjects.begin(), kFrenchSubjects.end(), p) == kFrenchSubjects.end()) continue;
    if (p == "elle" && i > 0 && IsPreposition(frenchPieces[i - 1])) continue;  // "avec elle"
    ++frenchCount;
  }
  score.extraSubjects = static_cast<int>(std::max<std::ptrdiff_t>(0, frenchCount - englishCount));
  if (judge.dictionary != nullptr) {
    // Lemmas let irregular forms count ("souviens" renders "remember" as "souvenir").
    std::vector<Text> frenchWords = frenchPieces;
    frenchWords.insert(frenchWords.end(), candidate.signs.lemmas.begin(), candidate.signs.lemmas.end());
    score.renderedWords = CountRenderedWords(english, englishWords, frenchWords, *judge.dictionary);
  }
  const UnitSigns& signs = candidate.signs;
  if (signs.read) {
    score.lostVerb = signs.englishFinite && signs.finiteVerbs == 0 ? 1 : 0;
    // Subjects counted clause by clause also see one lost after the first verb
    // ("Si tu veux, peux rester"); the larger of the two counts stands.
    const int lostSubjects = std::max(0, signs.englishSubjects - signs.frenchSubjects);
    score.missingSubjects = std::max(score.missingSubjects, lostSubjects);
    score.lostMeaningVerbs = std::max(0, signs.englishVerbs - signs.frenchVerbs);
    score.brokenUnits = signs.infinitivesAfterSubject + signs.strandedDeterminers + signs.bareNouns +
                        signs.inventedNames;
    score.unlistedVerbs = signs.unlistedVerbs;
    score.idioms = signs.idioms;
  }
  return score;
}

std::size_t ChooseCandidate(const Text& english, const std::vector<RouteCandidate>& candidates,
                            const FrenchJudge& judge) {
  // Each route's English analyser reads the line a little differently ("Thanks
  // for" is a verb to one of them): the English has a verb in a tense when every
  // route that read its units saw one, and as many subjects and verbs of
  // meaning as the fewest seen.
  bool englishFinite = true;
  bool anyRead = false;
  int englishSubjects = 0;
  int englishVerbs = 0;
  for (const RouteCandidate& c : candidates) {
    if (!c.signs.read) continue;
    englishFinite = englishFinite && c.signs.englishFinite;
    englishSubjects = anyRead ? std::min(englishSubjects, c.signs.englishSubjects) : c.signs.englishSubjects;
    englishVerbs = anyRead ? std::min(englishVerbs, c.signs.englishVerbs) : c.signs.englishVerbs;
    anyRead = true;
  }
  std::size_t best = 0;
  int bestPenalty = 0;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    RouteCandidate pooled = candidates[i];
    pooled.signs.englishFinite = englishFinite;
    pooled.signs.englishSubjects = englishSubjects;
    pooled.signs.englishVerbs = englishVerbs;
    const int penalty = ScoreCandidate(english, pooled, judge).Penalty();
    if (i == 0 || penalty < bestPenalty) {
      best = i;
      bestPenalty = penalty;
    }
  }
  return best;
}

}  // namespace vokabino
