#include "server/english/question_rewrites.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "server/english/english_words.h"
#include "server/lexicon/french_words.h"
#include "server/lexicon/repair_words.h"

namespace vokabino {
namespace {

// The word after "do you" is the verb unless it is an adverb or other small word.
bool LooksLikeVerb(const Text& lower, const EnglishFrenchDictionary& dictionary) {
  static constexpr std::array<std::string_view, 16> kNotVerbs = {
      "not", "really", "ever", "always", "still", "also", "even", "just",
      "never", "often", "usually", "all", "both", "actually", "honestly", "seriously"};
  if (std::find(kNotVerbs.begin(), kNotVerbs.end(), lower) != kNotVerbs.end()) return false;
  if (lower.ends_with("ly") && !dictionary.renderings.contains(lower)) return false;
  return std::all_of(lower.begin(), lower.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

bool IsSubjectPronoun(const Text& lower) {
  // Not "this" or "that": as often determiners ("Does this book ...").
  static constexpr std::array<std::string_view, 10> kPronouns = {
      "i", "you", "he", "she", "it", "we", "they", "anyone", "anybody", "someone"};
  return std::find(kPronouns.begin(), kPronouns.end(), lower) != kPronouns.end();
}

}  // namespace

Text StatementForQuestion(const Text& english, const EnglishFrenchDictionary& dictionary) {
  const Text trimmed = TrimSpaces(english);
  if (!trimmed.ends_with("?")) return english;
  const std::vector<Token> t = Tokens(english);
  if (t.size() < 3 || t[0].start != english.find_first_not_of(' ')) return english;
  static constexpr std::array<std::string_view, 4> kWhy = {"why", "where", "when", "how"};
  const std::size_t q =
      std::find(kWhy.begin(), kWhy.end(), t[0].lower) != kWhy.end() ? 1 : 0;
  Text aux = t[q].lower;
  bool negative = false;
  if (aux == "can't") {
    aux = "can";
    negative = true;
  } else if (aux == "won't") {
    aux = "will";
    negative = true;
  } else if (aux.size() > 3 && aux.ends_with("n't")) {
    aux = aux.substr(0, aux.size() - 3);
    negative = true;
  }
  static constexpr std::array<std::string_view, 3> kDo = {"do", "does", "did"};
  static constexpr std::array<std::string_view, 17> kOther = {
      "can", "could", "will", "would", "should", "may", "might", "must", "shall",
      "are", "is", "am", "was", "were", "have", "has", "had"};
  const bool doSupport = std::find(kDo.begin(), kDo.end(), aux) != kDo.end();
  if (!doSupport && std::find(kOther.begin(), kOther.end(), aux) == kOther.end()) return english;
  std::size_t subject = q + 1;
  if (subject < t.size() && t[subject].lower == "not") {
    negative = true;
    ++subject;
  }
  if (subject + 1 >= t.size()) return english;
  const Text subjectWord = english.substr(t[subject].start, t[subject].end - t[subject].start);
  // "not" after the subject ("Does this not please you?", "Are you not coming?")
  // negates as before it; and there "this" or "that" can only be a pronoun,
  // since no noun stands between it and "not".
  std::size_t restFrom = t[subject].end;
  const bool notAfterSubject = !negative && t[subject + 1].lower == "not" && subject + 2 < t.size();
  const bool demonstrative = t[subject].lower == "this" || t[subject].lower == "that";
  // A pronoun, "there" ("Is there ...?"), or a name (capitalised inside the line).
  if (!IsSubjectPronoun(t[subject].lower) && t[subject].lower != "there" &&
      !IsUpperLetter(subjectWord.front()) && !(demonstrative && notAfterSubject))
    return english;
  std::size_t verbAt = subject + 1;
  if (notAfterSubject) {
    negative = true;
    restFrom = t[subject + 1].end;
    ++verbAt;
  }
  Text verbForm;
  if (doSupport) {
    const Text& verb = t[verbAt].lower;
    if (!LooksLikeVerb(verb, dictionary)) return english;
    if (negative) {
      verbForm = aux + " not " + verb;
    } else if (aux == "did") {
      verbForm = SimplePast(verb);
    } else if (aux == "does") {
      verbForm = ThirdPersonSingular(verb);
    } else {
      verbForm = verb;
    }
    restFrom = t[verbAt].end;
  } else {
    verbForm = aux == "can" && negative ? Text("cannot") : aux + (negative ? " not" : "");
  }
  // The subject takes the place, and the capital, of the word it moves before.
  Text subjectText = subjectWord;
  const bool pronoun =
      IsSubjectPronoun(t[subject].lower) || t[subject].lower == "there" || demonstrative;
  if (t[subject].lower == "i") {
    subjectText = "I";
  } else if (pronoun) {
    subjectText.front() = IsUpperLetter(english[t[q].start]) ? UpperLetter(subjectText.front())
                                                               : LowerLetter(subjectText.front());
  }
  return english.substr(0, t[q].start) + subjectText + " " + verbForm + english.substr(restFrom);
}

}  // namespace vokabino
