#include "server/english/english_turns.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "server/english/english_words.h"
#include "server/lexicon/french_words.h"
#include "server/lexicon/repair_words.h"

namespace vokabino {

Text WantForWouldLike(const Text& english) {
  Text out = english;
  const std::vector<WordSpan> words = FindWords(english);
  // Backwards, so that earlier places stay valid as "like" grows to "want".
  for (std::size_t i = words.size(); i-- > 1;) {
    if (LowerText(english.substr(words[i].start, words[i].length)) != "like") continue;
    std::size_t before = i - 1;
    Text previous = LowerText(english.substr(words[before].start, words[before].length));
    if (previous == "not" && before > 0) {
      --before;
      previous = LowerText(english.substr(words[before].start, words[before].length));
    }
    const bool would = previous == "would" || previous.ends_with("'d") || previous.ends_with("\x92" "d");
    if (!would) continue;
    out.replace(words[i].start, words[i].length, WithCaseOf(english.substr(words[i].start, 4), "want"));
  }
  return out;
}

namespace {

bool IsPlainLowerWord(const Text& word) {
  return !word.empty() &&
         std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// A word that cannot be the adjective "look" is followed by when it means "seem".
bool IsNotAnAdjective(const Text& lower) {
  static constexpr std::array<std::string_view, 56> kWords = {
      "at",    "for",  "like",  "after", "up",     "down",    "out",    "away",   "back",
      "around", "round", "in",  "inside", "outside", "into",  "on",     "onto",   "over",
      "through", "forward", "here", "there", "now", "again",  "everywhere", "ahead", "behind",
      "twice", "once", "the",   "a",     "an",     "this",    "that",   "these",  "those",
      "my",    "your", "his",   "her",   "its",    "our",     "their",  "me",     "him",
      "us",    "them", "you",   "it",    "to",     "as",      "and",    "but",    "or",
      "if",    "when"};
  return std::find(kWords.begin(), kWords.end(), lower) != kWords.end();
}

bool IsQuestionWord(const Text& lower) {
  static constexpr std::array<std::string_view, 6> kWords = {"what", "where", "who",
                                                             "why",  "how",   "when"};
  return std::find(kWords.begin(), kWords.end(), lower) != kWords.end();
}

}  // namespace

Text PlainerEnglishTurns(const Text& english) {
  const std::vector<WordSpan> words = FindWords(english);
  std::vector<Text> lower;
  for (const WordSpan& w : words) lower.push_back(LowerText(english.substr(w.start, w.length)));
  auto endsClause = [&](std::size_t i) {
    // Word i closes its clause: punctuation or the line's end follows, or a
    // word that adds to the clause without taking an object.
    const std::size_t after = words[i].start + words[i].length;
    if (after >= english.size() || english.find_first_not_of(' ', after) == Text::npos) return true;
    const char next = english[english.find_first_not_of(' ', after)];
    if (next == '.' || next == ',' || next == '!' || next == '?' || next == ';' || next == ':')
      return true;
    static constexpr std::array<std::string_view, 8> kFollowers = {
        "and", "but", "today", "tonight", "now", "again", "too", "to"};
    return i + 1 < lower.size() && english.substr(after, words[i + 1].start - after) == " " &&
           std::find(kFollowers.begin(), kFollowers.end(), lower[i + 1]) != kFollowers.end();
  };
  Text out = english;
  // Backwards, so that earlier places stay valid as words change length.
  for (std::size_t i = words.size(); i-- > 0;) {
    const Text& w = lower[i];
    // "have got to", "'s got to" and a bare "got to" after its subject ("I
    // gotta go" reads "I got to go") say "have to"; the pivots render "got" as
    // a past ("Tu as pour m'aider"). Not before a determiner ("got to the
    // station" is a journey).
    if (w == "got" && i > 0 && i + 2 < words.size() && lower[i + 1] == "to" &&
        !IsEnglishDeterminer(lower[i + 2])) {
      const Text& before = lower[i - 1];
      const std::size_t beforeEnd = words[i - 1].start + words[i - 1].length;
      const std::size_t gotEnd = words[i].start + words[i].length;
      if (before == "have" || before == "has") {
        out.erase(beforeEnd, gotEnd - beforeEnd);
      } else if (before == "he's" || before == "she's" || before == "it's") {
        out.replace(beforeEnd - 2, gotEnd - (beforeEnd - 2), " has");
      } else if (before == "i" || before == "you" || before == "we" || before == "they") {
        out.replace(words[i].start, 3, "have");
      } else if (before == "he" || before == "she") {
        out.replace(words[i].start, 3, "has");
      }
      continue;
    }
    // "car" goes through Catalan as "cotxe" and comes out "char" (a tank); the
    // pivots render "auto" as "voiture" on both routes.
    if (w == "car" || w == "cars") {
      out.replace(words[i].start, words[i].length,
                  WithCaseOf(english.substr(words[i].start, 1), w == "car" ? "auto" : "autos"));
      if (i > 0 && lower[i - 1] == "a" && w == "car")
        out.insert(words[i - 1].start + words[i - 1].length, "n");
      continue;
    }
    // "try" with no object ("I tried.", "Try again.") is an attempt; the pivots
    // read it as tasting ("J'ai goûté").
    const bool beforeTo = i + 1 < words.size() && lower[i + 1] == "to";  // "tried to help" reads well
    if ((w == "try" || w == "tried" || w == "tries") && !beforeTo &&
        (endsClause(i) || (i + 1 < words.size() && (lower[i + 1] == "again" || lower[i + 1] == "harder")))) {
      const Text attempt = w == "try" ? "attempt" : w == "tried" ? "attempted" : "attempts";
      out.replace(words[i].start, words[i].length, WithCaseOf(english.substr(words[i].start, 1), attempt));
      continue;
    }
    // "What the hell ...?", "Where on earth ...?": the intensifier after a
    // question word adds heat, not meaning, and the pivots translate it word
    // for word ("Ce que l'enfer").
    if (i > 0 && i + 1 < words.size() && IsQuestionWord(lower[i - 1]) &&
        ((w == "the" && (lower[i + 1] == "hell" || lower[i + 1] == "heck")) ||
         (w == "on" && lower[i + 1] == "earth"))) {
      const std::size_t from = words[i - 1].start + words[i - 1].length;
      out.erase(from, words[i + 1].start + words[i + 1].length - from);
      continue;
    }
    // "wait for" is one verb, "attendre": the pivots give "for" its own word.
    if ((w == "wait" || w == "waits" || w == "waited" || w == "waiting") && i + 1 < words.size() &&
        lower[i + 1] == "for" && english.substr(words[i].start + words[i].length,
                                                words[i + 1].start - words[i].start - words[i].length) == " ") {
      out.replace(words[i].start, words[i + 1].start + words[i + 1].length - words[i].start,
                  WithCaseOf(english.substr(words[i].start, 1), "a" + w));
      continue;
    }
    if (w == "rather" && i > 0 && i + 1 < words.size()) {
      const Text& before = lower[i - 1];
      const bool would = before == "would" || before.ends_with("'d") || before.ends_with("\x92" "d");
      const bool negated = lower[i + 1] == "not";
      const std::size_t verb = negated ? i + 1 + 1 : i + 1;
      if (!would || verb >= words.size() || !IsPlainLowerWord(lower[verb]) ||
          lower[verb] == "than" || IsNotAnAdjective(lower[verb]) || IsTagPronoun(lower[verb]))
        continue;
      const std::size_t end = negated ? words[i + 1].start + words[i + 1].length : words[i].start + words[i].length;
      out.replace(words[i].start, end - words[i].start, negated ? "prefer not to" : "prefer to");
      continue;
    }
    // "Look," opening a line asks for attention, as "listen" does ("Écoute,").
    if (w == "look" && i == 0 && words[0].start + 4 < english.size() && english[words[0].start + 4] == ',') {
      out.replace(words[0].start, 4, WithCaseOf(english.substr(words[0].start, 1), "listen"));
      continue;
    }
    if ((w == "look" || w == "looks" || w == "looked" || w == "looking") && i > 0 &&
        i + 1 < words.size()) {
      const Text& before = lower[i - 1];
      // A subject before it, not a command or its negation.
      if (before == "don't" || before == "do" || before == "not" || before == "let's" ||
          before == "please" || before == "just")
        continue;
      std::size_t adjective = i + 1;
      static constexpr std::array<std::string_view, 6> kDegrees = {"very",  "so",    "really",
                                                                   "too",   "quite", "pretty"};
      if (std::find(kDegrees.begin(), kDegrees.end(), lower[adjective]) != kDegrees.end() &&
          adjective + 1 < words.size())
        ++adjective;
      const Text& word = lower[adjective];
      if (!IsPlainLowerWord(word) || IsNotAnAdjective(word) || word.ends_with("ly") ||
          word.ends_with("ing") || !endsClause(adjective))
        continue;
      // The words between must be plain spaces: nothing else in the clause.
      if (english.substr(words[i].start + words[i].length,
                         words[adjective].start - words[i].start - words[i].length)
              .find_first_not_of(" abcdefghijklmnopqrstuvwxyz") != Text::npos)
        continue;
      const Text seem = w == "look"    ? "seem"
                        : w == "looks"   ? "seems"
                        : w == "looking" ? "seeming"
                                         : "seemed";
      out.replace(words[i].start, words[i].length, WithCaseOf(english.substr(words[i].start, 1), seem));
    }
  }
  return out;
}

}  // namespace vokabino
