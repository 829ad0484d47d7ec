#include "server/text_repairs/leftover_words.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "server/lexicon/english_french_dictionary.h"
#include "server/lexicon/french_words.h"
#include "server/text_repairs/leftover_forms.h"
#include "server/lexicon/repair_words.h"

namespace vokabino {
namespace {

// The French line as words and what lies between them; a word emptied by a
// rule is left out with the blank before it.
struct FrenchWords {
  std::vector<Text> words;
  std::vector<Text> between;  // between[i] comes before words[i]; one more at the end
};

FrenchWords SplitFrench(const Text& french) {
  FrenchWords split;
  std::size_t copied = 0;
  for (const WordSpan& span : FindWords(french)) {
    split.between.push_back(french.substr(copied, span.start - copied));
    split.words.push_back(french.substr(span.start, span.length));
    copied = span.start + span.length;
  }
  split.between.push_back(french.substr(copied));
  return split;
}

Text JoinFrench(const FrenchWords& split) {
  Text joined;
  for (std::size_t i = 0; i < split.words.size(); ++i) {
    if (split.words[i].empty()) continue;
    joined += split.between[i];
    joined += split.words[i];
  }
  return joined + split.between.back();
}

// The word before words[i] in the same clause (only blanks between), lower case.
Text WordBefore(const FrenchWords& split, std::size_t i) {
  if (i == 0 || split.between[i].find_first_not_of(' ') != Text::npos) return {};
  return LowerText(split.words[i - 1]);
}

// A determiner in its masculine, feminine and plural forms. Forms with "de" or
// "à" ("du", "de la") are handled by the caller.
struct Determiner {
  std::string_view masculine, feminine, plural;
};
constexpr std::array<Determiner, 8> kDeterminers = {{{"le", "la", "les"},
                                                     {"un", "une", "des"},
                                                     {"ce", "cette", "ces"},
                                                     {"cet", "cette", "ces"},
                                                     {"mon", "ma", "mes"},
                                                     {"ton", "ta", "tes"},
                                                     {"son", "sa", "ses"},
                                                     {"du", "de la", "des"}}};

// The determiner before words[i] given the noun's gender ('m', 'f', 0 when not
// known) and number, "au"/"du" and "à la"/"de la" included.
void AgreeDeterminer(FrenchWords& split, std::size_t i, char gender, bool plural,
                     bool vowelStart) {
  const Text before = WordBefore(split, i);
  if (before.empty() || (!plural && gender == 0)) return;
  Text& det = split.words[i - 1];
  if (before == "au" || before == "aux") {
    det = WithCaseOf(det, plural ? "aux" : gender == 'f' ? "\xE0 la" : "au");
    return;
  }
  if (before == "la" && i >= 2) {
    const Text prep = WordBefore(split, i - 1);
    if ((prep == "de" || prep == "\xE0") && (plural || gender == 'm')) {
      split.words[i - 2] =
          WithCaseOf(split.words[i - 2], prep == "de" ? (plural ? "des" : "du") : (plural ? "aux" : "au"));
      det.clear();
      return;
    }
  }
  for (const Determiner& d : kDeterminers) {
    if (before != d.masculine && before != d.feminine && before != d.plural) continue;
    if (plural) {
      det = WithCaseOf(det, Text(d.plural));
    } else if (gender == 'f') {
      // "mon amie": the masculine possessive stands before a vowel.
      const bool possessive = d.masculine.size() == 3 && d.masculine.ends_with("on");
      det = WithCaseOf(det, Text(possessive && vowelStart ? d.masculine : d.feminine));
    } else {
      det = WithCaseOf(det, Text(d.masculine == "ce" && vowelStart ? "cet" : d.masculine));
    }
    return;
  }
}

struct EtreForm {
  std::string_view form;
  int person;
  bool plural;
  bool imperfect;
};
constexpr std::array<EtreForm, 11> kEtre = {{{"suis", 1, false, false},
                                             {"es", 2, false, false},
                                             {"est", 3, false, false},
                                             {"sommes", 1, true, false},
                                             {"\xEAtes", 2, true, false},
                                             {"sont", 3, true, false},
                                             {"\xE9tais", 1, false, true},
                                             {"\xE9tait", 3, false, true},
                                             {"\xE9tions", 1, true, true},
                                             {"\xE9tiez", 2, true, true},
                                             {"\xE9taient", 3, true, true}}};

const EtreForm* EtreFormOf(const Text& lower) {
  for (const EtreForm& e : kEtre) {
    if (lower == e.form) return &e;
  }
  return nullptr;
}

// The present of "avoir" after a French subject pronoun; empty for other words.
Text AvoirAfter(const Text& subject) {
  static constexpr std::array<std::array<std::string_view, 2>, 9> kAvoir = {{{"je", "ai"},
                                                                              {"tu", "as"},
                                                                              {"il", "a"},
                                                                              {"elle", "a"},
                                                                              {"on", "a"},
                                                                              {"nous", "avons"},
                                                                              {"vous", "avez"},
                                                                              {"ils", "ont"},
                                                                              {"elles", "ont"}}};
  for (const auto& pair : kAvoir) {
    if (subject == pair[0]) return Text(pair[1]);
  }
  return {};
}

bool IsEnglishThirdPersonSubject(const Text& lower) {
  return lower == "he" || lower == "she" || lower == "it" || lower == "who" || lower == "which";
}

// The rendering to use: for a verb form the first that reads as an infinitive,
// for the rest the first that does not; the first of all when none fits.
Text ChooseRendering(const std::vector<Text>& renderings, bool verbal, const FrenchJudge& judge) {
  for (const Text& rendering : renderings) {
    const Text word = FirstRenderingWord(rendering);
    if (!word.empty() && LooksLikeFrenchInfinitive(word, judge) == verbal) return word;
  }
  return FirstRenderingWord(renderings.front());
}

char GenderLetter(const Text& noun, const FrenchJudge& judge) {
  if (!judge.genderOf) return 0;
  const Text head = noun.substr(0, noun.find(' '));
  switch (judge.genderOf(head)) {
    case FrenchGender::Masculine: return 'm';
    case FrenchGender::Feminine: return 'f';
    default: return 0;
  }
}

// words[i], the English word lower (whose word before is englishBefore), put in
// French in the form its English ending asks for; the words before it may change
// with it (a determiner's gender and number, "être" joined into a present).
bool PutInFrench(FrenchWords& split, std::size_t i, const Text& lower, const Text& englishBefore,
                 const FrenchJudge& judge) {
  const EnglishHeadword found = EnglishHeadwordOf(lower, *judge.dictionary);
  if (found.renderings == nullptr) return false;
  const Text frenchBefore = WordBefore(split, i);
  const bool verbal = found.ending == EnglishEnding::Past || found.ending == EnglishEnding::Ing ||
                      (found.ending == EnglishEnding::S &&
                       (IsEnglishThirdPersonSubject(englishBefore) || frenchBefore == "il" ||
                        frenchBefore == "elle" || frenchBefore == "on" || frenchBefore == "qui"));
  // A word as written says nothing of its part of speech: the dictionary's
  // first rendering stands.
  const Text rendering = found.ending == EnglishEnding::None
                             ? FirstRenderingWord(found.renderings->front())
                             : ChooseRendering(*found.renderings, verbal, judge);
  if (rendering.empty()) return false;
  Text& word = split.words[i];
  const bool infinitive = LooksLikeFrenchInfinitive(rendering, judge);
  if (!verbal || !infinitive) {
    const bool plural = found.ending == EnglishEnding::S && !verbal;
    word = WithCaseOf(word, plural ? FrenchPluralOf(rendering, judge) : rendering);
    if (!verbal && !infinitive) AgreeDeterminer(split, i, GenderLetter(rendering, judge), plural, IsVowelStart(rendering.front()));
    return true;
  }
  if (found.ending == EnglishEnding::Ing) {
    // "est neiger" -> "neige"; a verb not regular enough to be spelt here is
    // "en train de" its infinitive, which every verb allows.
    if (const EtreForm* etre = EtreFormOf(frenchBefore)) {
      const Text form = FrenchErVerbForm(rendering, etre->person, etre->plural, etre->imperfect, judge);
      if (!form.empty()) {
        split.words[i - 1] = WithCaseOf(split.words[i - 1], form);
        word.clear();
        return true;
      }
      word = WithCaseOf(word, "en train de " + rendering);
      return true;
    }
    word = WithCaseOf(word, rendering);
    return true;
  }
  if (found.ending == EnglishEnding::S) {
    const bool plural = frenchBefore == "ils" || frenchBefore == "elles";
    const Text form = FrenchErVerbForm(rendering, 3, plural, false, judge);
    word = WithCaseOf(word, form.empty() ? rendering : form);
    return true;
  }
  // A past: the participle, after "avoir" put in when the subject stands alone
  // before it ("elle unbuttoned" -> "elle a déboutonné").
  const Text participle = FrenchParticipleOf(rendering, judge);
  if (participle.empty()) {
    word = WithCaseOf(word, rendering);
    return true;
  }
  const Text avoir = AvoirAfter(frenchBefore);
  word = WithCaseOf(word, avoir.empty() ? participle : avoir + " " + participle);
  return true;
}

}  // namespace

Text TranslateLeftoverWords(const Text& english, const RouteCandidate& chosen,
                            const FrenchJudge& judge) {
  if (judge.dictionary == nullptr) return chosen.french;
  const std::vector<WordSpan> englishWords = FindWords(english);
  // English words that may be translated: any but capitalised ones past the first,
  // each with the word before it.
  std::vector<Text> translatable;
  std::vector<Text> before;
  Text previous;
  for (std::size_t i = 0; i < englishWords.size(); ++i) {
    const Text word = english.substr(englishWords[i].start, englishWords[i].length);
    const Text lower = LowerText(word);
    if (i == 0 || !IsUpperLetter(word.front())) {
      translatable.push_back(lower);
      before.push_back(previous);
    }
    previous = lower;
  }
  FrenchWords split = SplitFrench(chosen.french);
  for (std::size_t i = 0; i < split.words.size(); ++i) {
    const Text word = split.words[i];
    const Text lower = LowerText(word);
    const auto at = std::find(translatable.begin(), translatable.end(), lower);
    if (at == translatable.end()) continue;
    const bool marked = std::find(chosen.unknown.begin(), chosen.unknown.end(), word) !=
                        chosen.unknown.end();
    if (!marked && judge.knowsWord(word)) continue;
    if (PutInFrench(split, i, lower, before[at - translatable.begin()], judge)) continue;
    // Beyond the spelling rules above: the dictionary's own guesses at a base form.
    const std::vector<Text>* renderings = LookUpEnglishWord(*judge.dictionary, lower);
    if (renderings == nullptr || renderings->empty()) continue;
    const Text rendering = FirstRenderingWord(renderings->front());
    if (!rendering.empty()) split.words[i] = WithCaseOf(word, rendering);
  }
  return JoinFrench(split);
}

}  // namespace vokabino
