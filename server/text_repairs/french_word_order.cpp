#include "server/text_repairs/french_word_order.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "server/lexicon/french_words.h"
#include "server/lexicon/repair_words.h"

namespace vokabino {
namespace {

constexpr std::array<std::string_view, 12> kSubjectPronouns = {
    "je", "tu", "il", "elle", "on", "nous", "vous", "ils", "elles", "ne", "j", "c"};
constexpr std::array<std::string_view, 12> kObjectPronouns = {
    "me", "te", "se", "le", "la", "les", "lui", "nous", "vous", "leur", "y", "en"};
constexpr std::array<std::string_view, 67> kOtherModals = {
    "peux", "peut", "pouvons", "pouvez", "peuvent", "pouvais", "pouvait", "pouvions", "pouviez",
    "pouvaient", "pourrai", "pourras", "pourra", "pourrons", "pourrez", "pourront", "pourrais",
    "pourrait", "pourrions", "pourriez", "pourraient", "veux", "veut", "voulons", "voulez",
    "veulent", "voulais", "voulait", "voulions", "vouliez", "voulaient", "voudrai", "voudras",
    "voudra", "voudrons", "voudrez", "voudront", "voudrais", "voudrait", "voudrions", "voudriez",
    "voudraient", "dois", "doit", "devons", "devez", "doivent", "devais", "devait", "devions",
    "deviez", "devaient", "devrai", "devras", "devra", "devrons", "devrez", "devront", "devrais",
    "devrait", "devrions", "devriez", "devraient", "sais", "sait", "savons", "savez"};

bool IsModal(const Text& word) { return IsAllerForm(word) || OneOf(word, kOtherModals); }

// An infinitive by its ending, a modal's own form aside ("devoir" is one, "doit"
// is not). Capitalised words are names ("Alger").
bool LooksInfinitive(const Text& original, const Text& lower) {
  if (original.empty() || IsUpperLetter(original[0]) || lower.size() < 3 || IsModal(lower))
    return false;
  return lower.ends_with("er") || lower.ends_with("ir") || lower.ends_with("re") ||
         lower.ends_with("oir");
}

}  // namespace

Text PronounsBeforeTheInfinitive(const Text& french) {
  Text text = french;
  // Each move changes positions; the words are read again after it.
  for (bool moved = true; moved;) {
    moved = false;
    const std::vector<Token> w = Tokens(text);
    for (std::size_t i = 0; i < w.size() && !moved; ++i) {
      if (!OneOf(w[i].lower, kObjectPronouns)) continue;
      if (i > 0 && !Adjacent(text, w[i - 1], w[i])) continue;
      const bool subjectBefore = i > 0 && OneOf(w[i - 1].lower, kSubjectPronouns);
      if ((w[i].lower == "nous" || w[i].lower == "vous") && !subjectBefore) continue;
      // A run of object pronouns ("me le", "le lui") before the modal.
      std::size_t modal = i + 1;
      while (modal < w.size() && OneOf(w[modal].lower, kObjectPronouns) &&
             Adjacent(text, w[modal - 1], w[modal]))
        ++modal;
      if (modal >= w.size() || !IsModal(w[modal].lower) || !Adjacent(text, w[modal - 1], w[modal]))
        continue;
      std::size_t next = modal + 1;
      if (next < w.size() && IsNegationWord(w[next].lower)) ++next;
      std::size_t dropped = w.size();  // "à" after "aller"
      if (next < w.size() && w[next].lower == "\xE0" && IsAllerForm(w[modal].lower)) {
        dropped = next;
        ++next;
      }
      if (next >= w.size() || !Adjacent(text, w[next - 1], w[next])) continue;
      const Text infinitive = text.substr(w[next].start, w[next].end - w[next].start);
      if (!LooksInfinitive(infinitive, w[next].lower)) continue;
      const Text pronouns = text.substr(w[i].start, w[modal].start - w[i].start);
      Text between = text.substr(w[modal].start, w[next].start - w[modal].start);
      if (dropped < w.size()) {
        const std::size_t at = w[dropped].start - w[modal].start;
        between.erase(at, w[dropped].end - w[dropped].start + 1);
      }
      text = text.substr(0, w[i].start) + between + pronouns + text.substr(w[next].start);
      moved = true;
    }
  }
  return text;
}

}  // namespace vokabino

namespace vokabino {
namespace {

enum class Number { Singular, Plural };
struct DeterminerFacts {
  FrenchGender gender = FrenchGender::Unknown;
  Number number = Number::Singular;
};

// What a determiner tells of its noun; nullopt when the word is none.
std::optional<DeterminerFacts> DeterminerOf(const Text& lower) {
  static constexpr std::array<std::string_view, 8> kMasculine = {"le", "mon", "ton", "son",
                                                                 "un", "ce",  "cet", "du"};
  static constexpr std::array<std::string_view, 6> kFeminine = {"la", "ma",  "ta",
                                                                "sa", "une", "cette"};
  static constexpr std::array<std::string_view, 9> kPlural = {"les", "mes", "tes", "ses", "des",
                                                              "ces", "nos", "vos", "leurs"};
  static constexpr std::array<std::string_view, 3> kEither = {"votre", "notre", "leur"};
  if (OneOf(lower, kMasculine)) return DeterminerFacts{FrenchGender::Masculine, Number::Singular};
  if (OneOf(lower, kFeminine)) return DeterminerFacts{FrenchGender::Feminine, Number::Singular};
  if (OneOf(lower, kPlural)) return DeterminerFacts{FrenchGender::Unknown, Number::Plural};
  if (OneOf(lower, kEither) || lower.starts_with("l'"))
    return DeterminerFacts{FrenchGender::Unknown, Number::Singular};
  return std::nullopt;
}

// The noun after the determiner at word d ("l'adresse" holds its own).
Text NounAfter(const std::vector<Token>& w, std::size_t d) {
  if (w[d].lower.starts_with("l'")) return w[d].lower.substr(2);
  return d + 1 < w.size() ? w[d + 1].lower : Text();
}

// "What is X?", but not "What is X about?", which asks of something else.
bool AsksWhatIs(const std::vector<Token>& e) {
  if (e.empty()) return false;
  static constexpr std::array<std::string_view, 10> kStranded = {
      "about", "for", "from", "with", "to", "of", "in", "on", "at", "like"};
  if (OneOf(e.back().lower, kStranded)) return false;
  if (e[0].lower == "what's") return true;
  return e.size() > 1 && e[0].lower == "what" &&
         (e[1].lower == "is" || e[1].lower == "are" || e[1].lower == "was" || e[1].lower == "were");
}

}  // namespace

Text RepairWhatIsQuestions(const Text& english, const Text& french, const FrenchJudge& judge) {
  const Text trimmed = TrimSpaces(french);
  if (trimmed.empty() || trimmed.back() != '?') return french;
  const std::vector<Token> w = Tokens(french);
  if (w.size() < 3) return french;
  auto replaceWords = [&](std::size_t first, std::size_t last, const Text& with) {
    return french.substr(0, w[first].start) + with + french.substr(w[last].end);
  };

  // "Où il est mon argent ?", "Quand c'est la fête ?", "Où est mes clés ?"
  if (w[0].lower == "o\xF9" || w[0].lower == "quand" || w[0].lower == "comment") {
    std::size_t verbEnd = 0;  // the last word of the verb group
    const bool past = w[verbEnd + 1].lower == "\xE9tait" ||
                      (w.size() > 3 && w[2].lower == "\xE9tait") || w[1].lower == "c'\xE9tait";
    if ((w[1].lower == "il" || w[1].lower == "elle") && w.size() > 3 &&
        (w[2].lower == "est" || w[2].lower == "\xE9tait"))
      verbEnd = 2;
    else if (w[1].lower == "c'est" || w[1].lower == "est" || w[1].lower == "c'\xE9tait" ||
             w[1].lower == "\xE9tait")
      verbEnd = 1;
    if (verbEnd > 0 && verbEnd + 1 < w.size()) {
      if (const auto facts = DeterminerOf(w[verbEnd + 1].lower)) {
        const bool plural = facts->number == Number::Plural;
        const Text verb = past ? (plural ? "\xE9taient" : "\xE9tait") : (plural ? "sont" : "est");
        return replaceWords(1, verbEnd, verb);
      }
    }
    return french;
  }

  // "Qui est-ce qui est votre père ?"
  if (w.size() > 4 && w[0].lower == "qui" && w[1].lower == "est-ce" && w[2].lower == "qui" &&
      w[3].lower == "est")
    return replaceWords(0, 3, french.substr(w[0].start, w[0].end - w[0].start) + " est");

  // "Ce qui est votre problème ?", "Qu'est-ce qui était son nom ?"
  if (!AsksWhatIs(Tokens(english))) return french;
  std::size_t verb = 0;
  Text be;  // the verb's form, without an elided "qu'"
  if ((w[0].lower == "ce" || w[0].lower == "qu'est-ce") && w[1].lower == "qui") {
    verb = 2;
    be = w[2].lower;
  } else if (w[0].lower == "qu'est-ce" && w[1].lower.starts_with("qu'")) {
    verb = 1;  // "Qu'est-ce qu'est votre problème ?"
    be = w[1].lower.substr(3);
  }
  if (verb == 0 || verb + 1 >= w.size()) return french;
  if (be != "est" && be != "sont" && be != "\xE9tait") return french;
  const auto facts = DeterminerOf(w[verb + 1].lower);
  if (!facts) return french;
  FrenchGender gender = facts->gender;
  const Text noun = NounAfter(w, verb + 1);
  // "mon", "ton" and "son" also stand before a feminine noun that opens with a
  // vowel ("son adresse").
  const bool vowelNoun = !noun.empty() && Text("aeiouh\xE2\xE0\xE9\xE8\xEA\xEE\xF4\xFB").find(noun[0]) != Text::npos;
  const Text& determiner = w[verb + 1].lower;
  if (vowelNoun && (determiner == "mon" || determiner == "ton" || determiner == "son"))
    gender = FrenchGender::Unknown;
  if (gender == FrenchGender::Unknown && judge.genderOf && !noun.empty()) {
    const FrenchGender judged = judge.genderOf(noun);
    if (judged != FrenchGender::Unknown) gender = judged;
  }
  const bool plural = facts->number == Number::Plural;
  Text quel = gender == FrenchGender::Feminine ? "quelle" : "quel";
  if (plural) quel += "s";
  Text tense = be == "\xE9tait" ? (plural ? "\xE9taient" : "\xE9tait") : (plural ? "sont" : "est");
  if (IsUpperLetter(french[w[0].start])) quel[0] = UpperLetter(quel[0]);
  return replaceWords(0, verb, quel + " " + tense);
}

Text CeQueInStatements(const Text& french) {
  Text out = french;
  for (std::size_t at = out.find("qu'est-ce qu"); at != Text::npos;
       at = out.find("qu'est-ce qu", at + 1)) {
    // The sentence it stands in ends with "?": a question keeps it.
    const std::size_t end = out.find_first_of(".!?", at);
    if (end != Text::npos && out[end] == '?') continue;
    // Opening a sentence (or the line) it asks; after a word it says "what".
    const std::size_t before = at == 0 ? Text::npos : out.find_last_not_of(' ', at - 1);
    if (before == Text::npos || !IsLetter(out[before]) || before + 1 == at) continue;
    out.replace(at, 12, "ce qu");
  }
  return out;
}

}  // namespace vokabino
