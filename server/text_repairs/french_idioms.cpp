/*
 * Three repairs that tokenise French with Tokens and rebuild it from substrings.
 * AvoirForStatesOfBeing first checks the English for exactly one state from kStates that closes a
 * clause after a subject pronoun and a form of "be". It then rewrites the first French verb form
 * and adjective it recognises into "avoir" and that state's noun. AboutBeforeANoun and
 * RepairNeedsAndSome walk adjacent word pairs. Each copies the text up to a match, appends a
 * replacement, moves a copied cursor past what it consumed, and appends the remaining tail at the
 * end.
 */
#include "server/text_repairs/french_idioms.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "server/lexicon/french_words.h"
#include "server/lexicon/repair_words.h"

namespace vokabino {

namespace {

// One state said with "be" in English and "avoir" in French.
struct State {
  std::string_view english;  // "hungry"
  std::string_view noun;     // "faim"
  // Unused slots are empty strings; the French check rejects an empty token before searching, so
  // an empty slot never matches.
  std::array<std::string_view, 6> adjectives;  // the pivots' French for it
  bool takesOf;              // "afraid of him" goes on with "of"
};
// "afraid" and "scared" share the noun "peur" but are separate entries, so a line with both counts
// two states and is left alone.
constexpr State kStates[] = {
    {"right", "raison", {"bien", "correct", "correcte", "juste", "droit", "droite"}, false},
    {"wrong", "tort", {"mauvais", "mauvaise", "faux", "fausse", "incorrect", "tort"}, false},
    {"hungry", "faim", {"affam\xE9", "affam\xE9" "e", "affam\xE9" "s", "faim", "", ""}, false},
    {"thirsty", "soif", {"assoiff\xE9", "assoiff\xE9" "e", "assoiff\xE9" "s", "soif", "", ""}, false},
    {"afraid", "peur", {"effray\xE9", "effray\xE9" "e", "effray\xE9" "s", "peur", "", ""}, true},
    {"scared", "peur", {"effray\xE9", "effray\xE9" "e", "effray\xE9" "s", "\xE9" "pouvant\xE9", "peur", ""}, true},
    {"sleepy", "sommeil", {"somnolent", "somnolente", "endormi", "endormie", "sommeil", ""}, false},
};

}  // namespace

Text AvoirForStatesOfBeing(const Text& english, const Text& french) {
  const std::vector<Token> e = Tokens(english);
  static constexpr std::array<std::string_view, 6> kBe = {"am", "are", "is", "was", "were", "be"};
  const State* said = nullptr;
  int states = 0;
  for (std::size_t i = 2; i < e.size(); ++i) {
    const State* state = nullptr;
    for (const State& candidate : kStates)
      if (e[i].lower == candidate.english) state = &candidate;
    if (!state) continue;
    std::size_t be = i - 1;
    if (e[be].lower == "not" && be > 1) --be;
    if (!OneOf(e[be].lower, kBe)) continue;
    std::size_t subject = be - 1;
    if (e[be].lower == "be" && subject > 0 && e[subject].lower == "will") --subject;
    if (!IsEnglishSubjectPronoun(e[subject].lower)) continue;
    // The clause ends there: "You were right about her" keeps its "about".
    const std::size_t after = e[i].end;
    const std::size_t next = english.find_first_not_of(' ', after);
    // The state closes the clause when only spaces follow, or spaces and one of . , ! ? ;, or when
    // the next word is "again", or "of" for a state that takes it.
    const bool ends = next == Text::npos || Text(".,!?;").find(english[next]) != Text::npos ||
                      (i + 1 < e.size() && (e[i + 1].lower == "again" ||
                                            (state->takesOf && e[i + 1].lower == "of")));
    if (!ends) continue;
    // Repeats of one state back to back count once; a line with no state, or with two different
    // ones, returns the French unchanged.
    if (said != state) ++states;
    said = state;
  }
  if (states != 1) return french;
  struct Form {
    std::string_view etre, avoir;
  };
  static constexpr Form kForms[] = {
      {"suis", "ai"},         {"es", "as"},           {"est", "a"},           {"sommes", "avons"},
      {"\xEAtes", "avez"},    {"sont", "ont"},        {"\xE9tais", "avais"},  {"\xE9tait", "avait"},
      {"\xE9tions", "avions"}, {"\xE9tiez", "aviez"}, {"\xE9taient", "avaient"}, {"serai", "aurai"},
      {"seras", "auras"},     {"sera", "aura"},       {"serons", "aurons"},   {"serez", "aurez"},
      {"seront", "auront"},   {"serais", "aurais"},   {"serait", "aurait"},
      // "I'm afraid" also comes out as "je fais peur".
      {"fais", "ai"},         {"fait", "a"},          {"faisons", "avons"},   {"faites", "avez"},
      {"font", "ont"},        {"faisais", "avais"},   {"faisait", "avait"}};
  const std::vector<Token> f = Tokens(french);
  // Stops one word short of the end because an adjective must follow; only the first match is
  // rewritten, since the loop returns there.
  for (std::size_t i = 0; i + 1 < f.size(); ++i) {
    const Form* form = nullptr;
    for (const Form& candidate : kForms)
      if (f[i].lower == candidate.etre) form = &candidate;
    // "n'es" holds its "ne".
    std::size_t verbAt = f[i].start;
    // An elided "n'" is matched on what follows it, and verbAt moves past its two characters so
    // the "n'" stays in the output.
    if (!form && f[i].lower.starts_with("n'")) {
      for (const Form& candidate : kForms)
        if (f[i].lower.substr(2) == candidate.etre) form = &candidate;
      verbAt += 2;
    }
    if (!form) continue;
    // "J'ai fait peur": "fait" is the participle of a compound tense, "eu".
    static constexpr std::array<std::string_view, 9> kAvoir = {
        "ai", "j'ai", "as", "a", "avons", "avez", "ont", "avait", "avais"};
    // In "J'ai fait peur", "fait" follows "ai" and becomes "eu", giving "J'ai eu peur".
    const bool participle = f[i].lower == "fait" && i > 0 && OneOf(f[i - 1].lower, kAvoir);
    std::size_t adjective = i + 1;
    // One negation word between verb and adjective is stepped over and kept in place.
    if (IsNegationWord(f[adjective].lower) && adjective + 1 < f.size()) ++adjective;
    const auto& words = said->adjectives;
    if (f[adjective].lower.empty() ||
        std::find(words.begin(), words.end(), f[adjective].lower) == words.end())
      continue;
    // Rebuilds the line as: text before the verb, the avoir form, the text between, the noun, and
    // the rest. "Tu étais bien." gives "Tu" + "avais" + " " + "raison" + ".".
    Text out = french.substr(0, verbAt) + (participle ? Text("eu") : Text(form->avoir));
    out += french.substr(verbAt + form->etre.size(), f[adjective].start - verbAt - form->etre.size());
    out += Text(said->noun);
    out += french.substr(f[adjective].end);
    return out;
  }
  return french;
}

namespace {

// Any word beginning "l'" also counts, so an elided article with its noun attached qualifies.
bool IsDefiniteOrPossessive(const Text& lower) {
  static constexpr std::array<std::string_view, 20> kDeterminers = {
      "le",  "la",  "les", "mon", "ton",   "son",   "ma",  "ta",  "sa",  "mes",
      "tes", "ses", "notre", "votre", "leur", "nos", "vos", "leurs", "ce", "cette"};
  return OneOf(lower, kDeterminers) || lower.starts_with("l'");
}

}  // namespace

Text AboutBeforeANoun(const Text& french) {
  const std::vector<Token> w = Tokens(french);
  Text out;
  std::size_t copied = 0;
  for (std::size_t i = 0; i + 1 < w.size(); ++i) {
    if (w[i].lower != "environ" || !Adjacent(french, w[i], w[i + 1])) continue;
    const Text& next = w[i + 1].lower;
    if (!IsDefiniteOrPossessive(next)) continue;
    const std::size_t nextEnd = w[i + 1].end;
    // "closes" holds when the determiner ends the text or is followed by punctuation, directly or
    // after spaces.
    const bool closes = nextEnd == french.size() || Text(".,!?;").find(french[nextEnd]) != Text::npos ||
                        french.find_first_not_of(' ', nextEnd) == Text::npos ||
                        Text(".,!?;").find(french[french.find_first_not_of(' ', nextEnd)]) != Text::npos;
    // The replacement keeps the capital of "Environ".
    const Text about = IsUpperLetter(french[w[i].start]) ? "\xC0 propos" : "\xE0 propos";
    Text with;
    std::size_t end = nextEnd;
    // A closing "le", "la" or "les" becomes "about it". Otherwise "le" and "les" contract with
    // "de", and every other determiner is kept after "de".
    if ((next == "le" || next == "la" || next == "les") && closes) {
      with = about + " de \xE7" "a";  // "about it"
    } else if (next == "le") {
      with = about + " du";
    } else if (next == "les") {
      with = about + " des";
    } else if (next == "ce" || next == "cette" || next == "la" || next.starts_with("l'")) {
      with = about + " de " + french.substr(w[i + 1].start, w[i + 1].end - w[i + 1].start);
    } else {
      with = about + " de " + french.substr(w[i + 1].start, w[i + 1].end - w[i + 1].start);
    }
    // Copies up to "environ", appends the replacement and resumes after the determiner. The extra
    // ++i stops the determiner being read as the start of the next pair; "environ le livre" gives
    // "à propos du" + " livre".
    out += french.substr(copied, w[i].start - copied) + with;
    copied = end;
    ++i;
  }
  return out + french.substr(copied);
}

Text RepairNeedsAndSome(const Text& french, const FrenchJudge& judge) {
  const std::vector<Token> w = Tokens(french);
  Text out;
  std::size_t copied = 0;
  for (std::size_t i = 0; i + 1 < w.size(); ++i) {
    const Text& next = w[i + 1].lower;
    if (!Adjacent(french, w[i], w[i + 1])) continue;
    static constexpr std::array<std::string_view, 27> kNeeded = {
        "quelque", "quelques", "un", "une", "la", "mon", "ton", "son", "ma", "ta",
        "sa", "mes", "tes", "ses", "notre", "votre", "nos", "vos", "leur", "leurs",
        "ce", "cette", "ces", "cela", "moi", "toi", "eux"};
    static constexpr std::array<std::string_view, 10> kPrepositions = {
        "\xE0", "de", "dans", "en", "pour", "sur", "avec", "par", "sans", "chez"};
    // "besoin" before a needed word gets "de " inserted; "le" and "les" are replaced by "du" and
    // "des" instead ("besoin le pain" -> "besoin du pain").
    if (w[i].lower == "besoin" && (OneOf(next, kNeeded) || next == "le" || next == "les")) {
      // "de le" and "de les" contract.
      const bool contracts = next == "le" || next == "les";
      out += french.substr(copied, w[i + 1].start - copied) +
             (contracts ? (next == "le" ? "du" : "des") : "de ");
      // After a contraction the copy resumes past "le" or "les"; otherwise it resumes at the
      // needed word, which is then copied unchanged.
      copied = contracts ? w[i + 1].end : w[i + 1].start;
    } else if (w[i].lower == "quelque" && next != "chose" && next != "part" && next != "temps" &&
               next != "peu" && !next.ends_with("s") && i > 0 && w[i - 1].lower == "de" &&
               Adjacent(french, w[i - 1], w[i])) {
      // "besoin de quelque argent": after "de" the partitive is "de" alone.
      out += french.substr(copied, w[i].start - copied);
      // Drops "quelque" after an adjacent "de": the copy resumes at the next word, leaving "de
      // argent" for the elision repairs that run later.
      copied = w[i + 1].start;
    } else if (w[i].lower == "quelque" && next != "chose" && next != "part" && next != "temps" &&
               next != "peu" && !next.ends_with("s") && judge.genderOf &&
               !(i > 0 && OneOf(w[i - 1].lower, kPrepositions))) {
      // An unknown gender skips the pair, so "quelque" stays and copied does not move.
      const FrenchGender gender = judge.genderOf(next);
      if (gender == FrenchGender::Unknown) continue;
      // A vowel sound takes "de l'" whatever the gender ("quelque eau" -> "de l'eau"); otherwise a
      // feminine noun takes "de la " and any other "du ".
      Text partitive = StartsWithVowelSoundText(next) ? "de l'"
                       : gender == FrenchGender::Feminine ? "de la "
                                                          : "du ";
      // A capitalised "Quelque" passes its capital to the partitive's first letter.
      if (IsUpperLetter(french[w[i].start])) partitive[0] = UpperLetter(partitive[0]);
      out += french.substr(copied, w[i].start - copied) + partitive;
      copied = w[i + 1].start;
    } else if (w[i].lower == "plus" && next == "soir") {
      out += french.substr(copied, w[i + 1].start - copied) + "tard";
      copied = w[i + 1].end;
    } else if (next == "maison" && (IsAllerForm(w[i].lower) || w[i].lower == "aller" ||
                                    w[i].lower == "rentrer" || w[i].lower == "rentre")) {
      // Inserts "à la " before "maison" and leaves "maison" itself to be copied with the tail.
      out += french.substr(copied, w[i + 1].start - copied) + "\xE0 la ";
      copied = w[i + 1].start;
    }
  }
  // With no match copied is still 0, so the whole input comes back unchanged.
  return out + french.substr(copied);
}

}  // namespace vokabino
