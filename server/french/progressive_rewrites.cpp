#include "server/french/progressive_rewrites.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "server/french/english_words.h"
#include "server/french/french_words.h"
#include "server/french/repair_words.h"

namespace vokabino {

namespace {

// "have been" / "has been" before an "-ing" form, said of something still going
// on, is the progressive of the present for French ("I have been waiting" ->
// "I am waiting", "she's been working" -> "she's working", "you've been
// looking" -> "you're looking"), which the caller then makes simple.
// The present of "be" that takes the place of a perfect's "have" ("has" or "'s",
// "have" or "'ve"), keeping the clitic form when the English used one; empty
// when the word is not such a "have".
std::string_view PresentBeForPerfectHave(const Text& have, const Text& clitic, const Text& subject) {
  if (have == "has" || clitic == "'s") return clitic.empty() ? "is" : "'s";
  if (have != "have" && clitic != "'ve") return {};
  const bool first = subject == "i";
  if (clitic.empty()) return first ? "am" : "are";
  return first ? "'m" : "'re";
}

Text ProgressiveForPerfectProgressive(const Text& english, const EnglishFrenchDictionary& dictionary) {
  const std::vector<Token> t = Tokens(english);
  Text out = english;
  for (std::size_t i = t.size(); i-- > 0;) {
    if (i + 2 >= t.size() || t[i + 1].lower != "been" || !t[i + 2].lower.ends_with("ing")) continue;
    if (BaseOfIngForm(t[i + 2].lower, dictionary).empty()) continue;
    const Text& have = t[i].lower;
    const std::size_t apostrophe = have.find('\'');
    const Text subject = apostrophe == Text::npos ? (i > 0 ? t[i - 1].lower : Text()) : have.substr(0, apostrophe);
    const Text clitic = apostrophe == Text::npos ? Text() : have.substr(apostrophe);
    const std::string_view be = PresentBeForPerfectHave(have, clitic, subject);
    if (be.empty()) continue;
    // From "have" (or the clitic) to the end of "been".
    const std::size_t from = clitic.empty() ? t[i].start : t[i].start + apostrophe;
    out.replace(from, t[i + 1].end - from, be);
  }
  return out;
}

}  // namespace

Text SimplePresentForProgressive(const Text& raw, const EnglishFrenchDictionary& dictionary) {
  if (TrimSpaces(raw).ends_with("?")) return raw;
  const Text english = ProgressiveForPerfectProgressive(raw, dictionary);
  const std::vector<Token> t = Tokens(english);
  Text result;
  std::size_t copied = 0;
  for (std::size_t i = 0; i + 1 < t.size(); ++i) {
    Text aux = t[i].lower;
    // "he's reading": the clitic is "is" before an "-ing" form or "not".
    bool clitic = false;
    if (aux.size() > 2 && aux.ends_with("'s")) {
      clitic = true;
      aux = "is";
    } else if (aux == "i'm") {
      clitic = true;
      aux = "am";
    } else if (aux.size() > 3 && aux.ends_with("'re")) {
      clitic = true;
      aux = "are";
    }
    if (aux != "am" && aux != "is" && aux != "are") continue;
    if (i == 0 && !clitic) continue;  // "Is he ...": a question
    std::size_t verb = i + 1;
    const bool negative = t[verb].lower == "not";
    if (negative) ++verb;
    if (verb >= t.size()) continue;
    // Only "aux verb" or "aux not verb", nothing between.
    if (t[verb].start - (negative ? t[i + 1].end : t[i].end) != 1) continue;
    if (negative && t[i + 1].start - t[i].end != 1) continue;
    const Text& ing = t[verb].lower;
    // "Going to" and a verb is the near future; "going to the beach" is a move.
    const bool nearFuture = ing == "going" && verb + 2 < t.size() && t[verb + 1].lower == "to" &&
                            !IsEnglishDeterminer(t[verb + 2].lower);
    if (ing == "being" || nearFuture) continue;
    const Text base = BaseOfIngForm(ing, dictionary);
    if (base.empty() || IsFeelingVerb(base)) continue;
    const bool third = aux == "is";
    Text replacement;
    if (negative) {
      replacement = (third ? "does not " : "do not ") + base;
    } else {
      replacement = third ? ThirdPersonSingular(base) : base;
    }
    // From the auxiliary (or the clitic, which keeps its subject) to the verb.
    std::size_t from = t[i].start;
    Text keep;
    if (clitic) {
      keep = english.substr(t[i].start, t[i].end - t[i].start);
      keep = keep.substr(0, keep.rfind('\''));
    } else if (from > 0 && english[from - 1] == ' ') {
      --from;
      keep = "";
    }
    result.append(english, copied, from - copied);
    result += keep;
    result += ' ';
    result += replacement;
    copied = t[verb].end;
    i = verb;
  }
  result.append(english, copied, Text::npos);
  return result;
}

Text SimplePresentForAskedProgressive(const Text& english,
                                      const EnglishFrenchDictionary& dictionary) {
  const std::size_t mark = english.find_last_not_of(' ');
  if (mark == Text::npos || english[mark] != '?') return english;
  const Text lower = LowerText(english);
  // "What you do?" loses its verb in both pivots, and "You have a good time?"
  // its sense; "Who is coming?" has its subject in the question word.
  if (lower.find("doing") != Text::npos || lower.find("having") != Text::npos) return english;
  const std::vector<Token> t = Tokens(english);
  static constexpr std::array<std::string_view, 4> kAskingSubjects = {"who", "who's", "what",
                                                                      "what's"};
  if (!t.empty() &&
      std::find(kAskingSubjects.begin(), kAskingSubjects.end(), t[0].lower) != kAskingSubjects.end())
    return english;
  return SimplePresentForProgressive(english.substr(0, mark), dictionary) + english.substr(mark);
}

}  // namespace vokabino
