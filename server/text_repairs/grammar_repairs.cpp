#include "server/text_repairs/grammar_repairs.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "server/typography/case_splice.h"
#include "server/lexicon/french_words.h"
#include "server/lexicon/repair_words.h"
#include "server/text_repairs/word_choice_repairs.h"

namespace vokabino {
namespace {

bool IsDeterminer(const Text& lower) {
  static constexpr std::array<std::string_view, 20> kDeterminers = {
      "un", "une", "des", "le", "la", "les", "l", "mon", "ma", "mes",
      "ton", "ta", "tes", "son", "sa", "ses", "notre", "votre", "leur", "nos"};
  return std::find(kDeterminers.begin(), kDeterminers.end(), lower) != kDeterminers.end();
}

bool TellsTime(const Text& englishLower) {
  static constexpr std::array<std::string_view, 10> kTimeWords = {
      "o'clock", "past", "quarter", "half", "noon", "midnight", "am", "pm", "time", "late"};
  for (const Token& t : Tokens(englishLower)) {
    if (std::find(kTimeWords.begin(), kTimeWords.end(), t.lower) != kTimeWords.end()) return true;
    if (!t.lower.empty() && t.lower.front() >= '0' && t.lower.front() <= '9') return true;
  }
  return false;
}

}  // namespace

Text RepairCEst(const Text& english, Text french) {
  const Text englishLower = LowerText(TrimSpaces(english));
  // "Il est" tells the time ("il est neuf heures"): such lines keep it.
  if (TellsTime(englishLower)) return french;
  const bool itIs = englishLower.starts_with("it's ") || englishLower.starts_with("it is ") ||
                    englishLower.starts_with("that's ") || englishLower.starts_with("that is ");
  for (bool changed = true; changed;) {
    changed = false;
    const std::vector<Token> t = Tokens(french);
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
      const bool adjacent = t[i + 1].start == t[i].end + 1 && french[t[i].end] == ' ';
      if (!adjacent) continue;
      const bool nextIsDeterminer = i + 2 < t.size() && IsDeterminer(WordPieces(t[i + 2].lower).front());
      const Text& a = t[i].lower;
      const Text& b = t[i + 1].lower;
      if (b == "est" && (a == "cela" || a == "ceci" || ((a == "il" || a == "elle") && nextIsDeterminer) ||
                         (a == "il" && i == 0 && itIs))) {
        french = Splice(french, t[i].start, t[i + 1].end, "c'est");
        changed = true;
        break;
      }
      if (b == "sont" && (a == "ils" || a == "elles") && nextIsDeterminer) {
        french = Splice(french, t[i].start, t[i].end, "ce");
        changed = true;
        break;
      }
      // The same in the negative: "il n'est pas un" -> "ce n'est pas un".
      const bool negatedDeterminer = i + 3 < t.size() && t[i + 2].lower == "pas" &&
                                     IsDeterminer(WordPieces(t[i + 3].lower).front());
      if (b == "n'est" && (a == "cela" || a == "ceci" || ((a == "il" || a == "elle") && negatedDeterminer) ||
                           (a == "il" && i == 0 && itIs))) {
        french = Splice(french, t[i].start, t[i + 1].end, "ce n'est");
        changed = true;
        break;
      }
    }
  }
  return french;
}

Text RepairAnyWords(const Text& english, Text french) {
  const std::vector<Token> englishTokens = Tokens(english);
  auto englishHas = [&](std::string_view w) {
    return std::any_of(englishTokens.begin(), englishTokens.end(), [&](const Token& t) { return t.lower == w; });
  };
  const bool question = TrimSpaces(english).ends_with("?");
  for (bool changed = true; changed;) {
    changed = false;
    const std::vector<Token> t = Tokens(french);
    // Where a negation ("ne ... pas") and a "si" stand.
    std::ptrdiff_t pas = -1;
    bool ne = false;
    bool si = false;
    for (std::size_t i = 0; i < t.size(); ++i) {
      const Text first = WordPieces(t[i].lower).front();
      ne = ne || first == "ne" || first == "n";
      si = si || first == "si" || first == "s";
      if (t[i].lower == "pas" && ne && pas < 0) pas = static_cast<std::ptrdiff_t>(i);
      const bool anyWord = t[i].lower == "n'importe" && i + 1 < t.size();
      const bool quelconque = t[i].lower == "quelconque" && pas >= 0 &&
                              static_cast<std::size_t>(pas) + 2 >= i;
      if (!anyWord && !quelconque) continue;
      const Text what = anyWord ? t[i + 1].lower : "";
      const std::size_t end = anyWord ? t[i + 1].end : t[i].end;
      Text replacement;
      if (pas >= 0) {
        if (what == "qui" || (quelconque && (englishHas("anyone") || englishHas("anybody")))) replacement = "personne";
        else if (what == "quoi" || (quelconque && englishHas("anything"))) replacement = "rien";
        else if (what == "quel" || what == "quels") replacement = "aucun";
        else if (what == "quelle" || what == "quelles") replacement = "aucune";
        if (replacement.empty()) continue;
        // "pas" goes: "ne ... personne" holds the negation alone. "Rien" takes
        // the place of "pas" ("je ne peux rien expliquer"); "personne" and
        // "aucun" stay where the object stood ("je n'ai vu personne").
        const std::size_t pasStart = t[pas].start;
        std::size_t pasEnd = t[pas].end;
        if (pasEnd < french.size() && french[pasEnd] == ' ') ++pasEnd;
        if (replacement == "rien") {
          std::size_t from = t[i].start;
          if (from > 0 && french[from - 1] == ' ') --from;
          french.erase(from, end - from);
          french = Splice(french, pasStart, t[pas].end, "rien");
        } else {
          french = Splice(french, t[i].start, end, replacement);
          french.erase(pasStart, pasEnd - pasStart);
        }
      } else if (anyWord && (question || si)) {
        if (what == "qui") replacement = "quelqu'un";
        else if (what == "quoi") replacement = "quelque chose";
        else if (what == "quel") replacement = "un";
        else if (what == "quelle") replacement = "une";
        else if (what == "quels" || what == "quelles") replacement = "des";
        if (replacement.empty()) continue;
        french = Splice(french, t[i].start, end, replacement);
      } else {
        continue;
      }
      changed = true;
      break;
    }
  }
  return french;
}


// "So" read as the conjunction "as soon as": "si" before a word ("aussitôt que
// préoccupé" -> "si préoccupé"), "ainsi" at the end of a clause.
Text RepairSoAsSoonAs(const Text& english, Text french) {
  if (LowerText(english).find("as soon as") != Text::npos) return french;
  for (std::size_t at = LowerText(french).find("aussit\xF4t que"); at != Text::npos;
       at = LowerText(french).find("aussit\xF4t que", at + 1)) {
    std::size_t end = at + std::string_view("aussit\xF4t que").size();
    std::size_t next = end;
    while (next < french.size() && french[next] == ' ') ++next;
    const bool beforeWord = next < french.size() && IsLetter(french[next]);
    if (beforeWord) end = next;
    const Text with = beforeWord ? "si " : "ainsi";
    french = Splice(french, at, end, with);
  }
  return french;
}

// After a negation the indefinite article is "de": "je n'ai pas une famille" ->
// "je n'ai pas de famille" ("d'" before a vowel); not after "être", where it
// stays ("ce n'est pas un jeu").
// The few French adjectives that stand before the noun ("bon", "petit",
// "meilleur", "vieux", "nouveau", "beau", "jeune", "joli", "long", "gros",
// "mauvais", "autre") in all their forms; "grand", "dernier" and "vrai" change
// meaning with their place and are left.
namespace {

bool IsAdjectiveBeforeNoun(const Text& lower) {
  static constexpr std::array<std::string_view, 44> kForms = {
      "bon", "bonne", "bons", "bonnes", "petit", "petite", "petits", "petites",
      "meilleur", "meilleure", "meilleurs", "meilleures", "vieux", "vieille", "vieilles", "vieil",
      "nouveau", "nouvelle", "nouveaux", "nouvelles", "nouvel", "beau", "belle", "beaux",
      "belles", "bel", "jeune", "jeunes", "joli", "jolie", "jolis", "jolies",
      "long", "longue", "longs", "longues", "gros", "grosse", "grosses", "mauvais",
      "mauvaise", "mauvaises", "autre", "autres"};
  return std::find(kForms.begin(), kForms.end(), lower) != kForms.end();
}

// "mon ami meilleur" -> "mon meilleur ami": determiner, noun, one of those
// adjectives becomes determiner, adjective, noun ("vieux", "nouveau", "beau"
// take their "vieil", "nouvel", "bel" form before a vowel).
}  // namespace

Text RepairAdjectiveOrder(Text french) {
  static constexpr std::array<std::string_view, 22> kDeterminers = {
      "le", "la", "les", "un", "une", "des", "mon", "ma", "mes", "ton", "ta",
      "tes", "son", "sa", "ses", "notre", "votre", "nos", "vos", "leur", "leurs", "cette"};
  const std::vector<Token> t = Tokens(french);
  for (std::size_t i = t.size(); i-- > 2;) {
    const Token& adjective = t[i];
    const Token& noun = t[i - 1];
    const Token& determiner = t[i - 2];
    if (!IsAdjectiveBeforeNoun(adjective.lower)) continue;
    if (std::find(kDeterminers.begin(), kDeterminers.end(), determiner.lower) == kDeterminers.end())
      continue;
    if (IsAdjectiveBeforeNoun(noun.lower) || IsFrenchFunctionWord(noun.lower)) continue;
    // Plain "determiner noun adjective", one space between each.
    if (noun.start != determiner.end + 1 || adjective.start != noun.end + 1 ||
        french[determiner.end] != ' ' || french[noun.end] != ' ')
      continue;
    Text form = french.substr(adjective.start, adjective.end - adjective.start);
    if (IsVowelStart(french[noun.start])) {
      if (adjective.lower == "vieux") form = "vieil";
      if (adjective.lower == "nouveau") form = "nouvel";
      if (adjective.lower == "beau") form = "bel";
    } else {
      if (adjective.lower == "vieil") form = "vieux";
      if (adjective.lower == "nouvel") form = "nouveau";
      if (adjective.lower == "bel") form = "beau";
    }
    const Text nounText = french.substr(noun.start, noun.end - noun.start);
    french = french.substr(0, noun.start) + form + " " + nounText + french.substr(adjective.end);
  }
  return french;
}

}  // namespace vokabino
