/*
 * English word helpers for the rewrites. They spot determiners and feeling verbs, guess the base
 * verb behind an "-ing" word, and build the third-person singular and simple past from a base
 * form. All matching is exact against small fixed tables, so callers pass lower-case words. Only
 * BaseOfIngForm consults the English–French dictionary, to prefer a candidate base that it knows.
 */
#include "server/english/english_words.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "server/lexicon/french_words.h"

namespace vokabino {
namespace {

// An irregular verb by its base form, and its simple past.
struct VerbForm {
  std::string_view base;
  std::string_view past;
};

// Lowers first, so capitals count too. 'y' counts as a consonant, and a non-letter gives false.
bool IsConsonant(char c) {
  c = LowerLetter(c);
  return c >= 'a' && c <= 'z' && c != 'a' && c != 'e' && c != 'i' && c != 'o' && c != 'u';
}

// Lower case only, and 'y' is not a vowel, so "play" keeps its 'y' in ThirdPersonSingular.
bool IsVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

// Nouns and pronouns that end in "-ing" and may follow "is".
bool IsIngNoun(const Text& lower) {
  static constexpr std::array<std::string_view, 9> kNouns = {
      "morning", "evening", "ceiling", "building", "wedding", "meeting", "feeling", "during", "ending"};
  // Every word ending in "thing" matches: "something", "nothing" and "thing" itself.
  return lower.ends_with("thing") ||
         std::find(kNouns.begin(), kNouns.end(), lower) != kNouns.end();
}

}  // namespace

bool IsEnglishDeterminer(const Text& lower) {
  static constexpr std::array<std::string_view, 13> kDeterminers = {
      "the", "a", "an", "my", "your", "his", "her", "its", "our", "their", "this", "that", "some"};
  return std::find(kDeterminers.begin(), kDeterminers.end(), lower) != kDeterminers.end();
}

Text BaseOfIngForm(const Text& lower, const EnglishFrenchDictionary& dictionary) {
  // Words shorter than five characters ("sing", "king"), words not ending in "ing" and the listed
  // nouns give the empty Text, which means no verb.
  if (lower.size() < 5 || !lower.ends_with("ing") || IsIngNoun(lower)) return {};
  const Text stem = lower.substr(0, lower.size() - 3);
  if (!std::all_of(stem.begin(), stem.end(), [](char c) { return c >= 'a' && c <= 'z'; })) return {};
  // A two-letter stem ending in 'y' comes from "-ie": "lying" -> "lie", "tying" -> "tie".
  if (stem.size() == 2 && stem.back() == 'y') return stem.substr(0, 1) + "ie";
  // A doubled final consonant is undone without asking the dictionary: "running" -> "runn" ->
  // "run". Stems ending "ll" and "ss" are left for the steps below: "calling" keeps "call".
  const bool doubled = stem.size() >= 3 && stem[stem.size() - 1] == stem[stem.size() - 2] &&
                       IsConsonant(stem.back()) && stem.back() != 'l' && stem.back() != 's';
  if (doubled) return stem.substr(0, stem.size() - 1);
  // A known word wins, with the "e" form tried first: "making" gives "make" when "make" has a
  // rendering, even though "mak" is not checked.
  for (const Text& base : {stem + "e", stem}) {
    if (dictionary.renderings.contains(base)) return base;
  }
  const std::size_t n = stem.size();
  // The fallback guesses a lost "e" after a short consonant-vowel-consonant stem. "hoping" ->
  // "hop" -> "hope". "opening" -> "open" is excluded by "en" and stays "open".
  const bool shortCvc = n >= 3 && n <= 4 && IsConsonant(stem[n - 1]) && IsVowel(stem[n - 2]) &&
                        !IsVowel(stem[n - 3]) && stem[n - 1] != 'w' && stem[n - 1] != 'x' &&
                        stem[n - 1] != 'y' && !stem.ends_with("en") && !stem.ends_with("er") &&
                        !stem.ends_with("on") && !stem.ends_with("el");
  // "-v", "-dg", "-rg", "-nc" stems always lost an "e" ("leaving", "judging").
  const bool lostE = stem.ends_with("v") || stem.ends_with("dg") || stem.ends_with("rg") ||
                     stem.ends_with("nc") || stem.ends_with("rs") || stem.ends_with("uc");
  // Otherwise the bare stem: "walking" -> "walk".
  return shortCvc || lostE ? stem + "e" : stem;
}

bool IsFeelingVerb(const Text& base) {
  static constexpr std::array<std::string_view, 36> kVerbs = {
      "bore", "interest", "excite", "amaze", "surprise", "annoy", "tire", "disappoint",
      "charm", "shock", "confuse", "frighten", "worry", "scare", "terrify", "embarrass",
      "amuse", "fascinate", "thrill", "depress", "satisfy", "convince", "relax", "exhaust",
      "overwhelm", "puzzle", "please", "disgust", "astonish", "insult", "threaten", "disturb",
      "entertain", "irritate", "frustrate", "challenge"};
  // Base forms only: "bored" and "boring" give false.
  return std::find(kVerbs.begin(), kVerbs.end(), base) != kVerbs.end();
}

Text ThirdPersonSingular(const Text& base) {
  if (base == "have") return "has";
  if (base == "be") return "is";
  // "go" -> "goes", "pass" -> "passes", "watch" -> "watches"; every base ending in 'o' takes "es".
  if (base.ends_with("s") || base.ends_with("sh") || base.ends_with("ch") || base.ends_with("x") ||
      base.ends_with("z") || base.ends_with("o"))
    return base + "es";
  // 'y' after a consonant becomes "ies" ("cry" -> "cries"); after a vowel it takes a plain "s"
  // ("play" -> "plays").
  if (base.size() > 1 && base.ends_with("y") && IsConsonant(base[base.size() - 2]))
    return base.substr(0, base.size() - 1) + "ies";
  return base + "s";
}

Text SimplePast(const Text& base) {
  static constexpr VerbForm kIrregular[] = {
      {"be", "was"}, {"have", "had"}, {"do", "did"}, {"say", "said"}, {"go", "went"},
      {"get", "got"}, {"make", "made"}, {"know", "knew"}, {"think", "thought"}, {"take", "took"},
      {"see", "saw"}, {"come", "came"}, {"give", "gave"}, {"find", "found"}, {"tell", "told"},
      {"become", "became"}, {"leave", "left"}, {"feel", "felt"}, {"bring", "brought"},
      {"begin", "began"}, {"keep", "kept"}, {"hold", "held"}, {"write", "wrote"}, {"stand", "stood"},
      {"hear", "heard"}, {"let", "let"}, {"mean", "meant"}, {"set", "set"}, {"meet", "met"},
      {"run", "ran"}, {"pay", "paid"}, {"sit", "sat"}, {"speak", "spoke"}, {"lie", "lay"},
      {"lead", "led"}, {"read", "read"}, {"grow", "grew"}, {"lose", "lost"}, {"fall", "fell"},
      {"send", "sent"}, {"build", "built"}, {"understand", "understood"}, {"draw", "drew"},
      {"break", "broke"}, {"spend", "spent"}, {"cut", "cut"}, {"rise", "rose"}, {"drive", "drove"},
      {"buy", "bought"}, {"wear", "wore"}, {"choose", "chose"}, {"eat", "ate"}, {"drink", "drank"},
      {"forget", "forgot"}, {"sleep", "slept"}, {"sell", "sold"}, {"teach", "taught"},
      {"catch", "caught"}, {"fight", "fought"}, {"throw", "threw"}, {"win", "won"}, {"sing", "sang"},
      {"swim", "swam"}, {"fly", "flew"}, {"hide", "hid"}, {"steal", "stole"}, {"put", "put"},
      {"hurt", "hurt"}, {"shut", "shut"}, {"quit", "quit"}, {"foresee", "foresaw"},
      {"forgive", "forgave"}, {"ride", "rode"}, {"wake", "woke"}, {"shake", "shook"},
      {"bite", "bit"}, {"blow", "blew"}, {"feed", "fed"}, {"hang", "hung"}, {"light", "lit"},
      {"ring", "rang"}, {"seek", "sought"}, {"shoot", "shot"}, {"spin", "spun"}, {"lend", "lent"}};
  // The irregular table is searched first, by exact base form; a base that is not listed falls to
  // the spelling rules.
  for (const VerbForm& s : kIrregular) {
    if (base == s.base) return Text(s.past);
  }
  // "love" -> "loved", "carry" -> "carried", "walk" -> "walked".
  if (base.ends_with("e")) return base + "d";
  if (base.size() > 1 && base.ends_with("y") && IsConsonant(base[base.size() - 2]))
    return base.substr(0, base.size() - 1) + "ied";
  return base + "ed";
}

}  // namespace vokabino
