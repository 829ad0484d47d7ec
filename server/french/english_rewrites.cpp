#include "server/french/english_rewrites.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "server/french/french_words.h"
#include "server/french/repair_words.h"

namespace vokabino {
namespace {

struct Spelling {
  std::string_view spoken;
  std::string_view written;
};

// Whole words, lower case, apostrophes straight.
constexpr Spelling kInformal[] = {
    {"gonna", "going to"}, {"wanna", "want to"},   {"gotta", "got to"},   {"gimme", "give me"},
    {"lemme", "let me"},   {"dunno", "do not know"}, {"kinda", "kind of"}, {"sorta", "sort of"},
    {"outta", "out of"},   {"lotta", "lot of"},    {"y'all", "you all"},  {"c'mon", "come on"},
    {"cuz", "because"},    {"coz", "because"},     {"ya", "you"},         {"ain't", "is not"},
    {"whaddya", "what do you"}, {"gotcha", "got you"}, {"betcha", "bet you"}, {"tryna", "trying to"},
    {"ok", "okay"},        {"anymore", "any more"},
};

// Words that lost their front to an apostrophe ("'cause").
constexpr Spelling kClipped[] = {
    {"cause", "because"}, {"cos", "because"}, {"em", "them"}, {"til", "until"}, {"bout", "about"}};

constexpr Spelling kIrregularNegatives[] = {
    {"won't", "will not"}, {"can't", "cannot"}, {"shan't", "shall not"}};

// Past participles that make "'d" read "had".
bool LooksLikeParticiple(const Text& word) {
  static constexpr std::array<std::string_view, 14> kIrregular = {
      "been", "gone", "done", "seen", "known", "taken", "given", "made",
      "had",  "got",  "told", "left", "said",  "thought"};
  return word.ends_with("ed") ||
         std::find(kIrregular.begin(), kIrregular.end(), word) != kIrregular.end();
}

// The plain form of one contracted word, or the empty Text when it is none.
Text ExpandContraction(const Text& lower, const Text& nextLower) {
  for (const Spelling& s : kIrregularNegatives) {
    if (lower == s.spoken) return Text(s.written);
  }
  auto stem = [&](std::size_t suffix) { return lower.substr(0, lower.size() - suffix); };
  if (lower.size() > 3 && lower.ends_with("n't")) return stem(3) + " not";
  if (lower == "i'm") return "i am";
  // "'s" is "is" after the "-thing" pronouns, which own nothing ("Nothing's
  // wrong"); after other words it may be "has" or a possessive, left to the pivots.
  if (lower == "nothing's" || lower == "everything's" || lower == "something's" ||
      lower == "anything's")
    return stem(2) + " is";
  if (lower.size() > 3 && lower.ends_with("'re")) return stem(3) + " are";
  if (lower.size() > 3 && lower.ends_with("'ll")) return stem(3) + " will";
  if (lower.size() > 3 && lower.ends_with("'ve")) return stem(3) + " have";
  if (lower.size() > 2 && lower.ends_with("'d")) {
    const bool had = nextLower == "better" || LooksLikeParticiple(nextLower);
    return stem(2) + (had ? " had" : " would");
  }
  return {};
}

// Like WithCaseOf, but keeps "I" upper case wherever it lands ("I'm" -> "I am").
Text Restore(const Text& original, Text plain) {
  plain = WithCaseOf(original, std::move(plain));
  if (plain.starts_with("i ")) plain.front() = 'I';
  return plain;
}

}  // namespace

Text PlainEnglish(const Text& english, bool contractions) {
  // Typographic apostrophes and backquotes inside a word are the plain one.
  Text line = english;
  for (std::size_t i = 1; i + 1 < line.size(); ++i) {
    if (IsApostrophe(line[i]) && IsLetter(line[i - 1]) && IsLetter(line[i + 1])) line[i] = '\'';
  }
  const std::vector<WordSpan> words = FindWords(line);
  Text plain;
  std::size_t copied = 0;
  for (std::size_t w = 0; w < words.size(); ++w) {
    const WordSpan& span = words[w];
    const Text word = line.substr(span.start, span.length);
    const Text lower = LowerText(word);
    const Text nextLower =
        w + 1 < words.size() ? LowerText(line.substr(words[w + 1].start, words[w + 1].length)) : "";
    std::size_t start = span.start;
    std::size_t end = span.start + span.length;
    Text replacement;
    for (const Spelling& s : kInformal) {
      if (lower == s.spoken) replacement = Text(s.written);
    }
    const bool afterApostrophe =
        start > 0 && IsApostrophe(line[start - 1]) && (start == 1 || !IsLetter(line[start - 2]));
    if (afterApostrophe) {
      for (const Spelling& s : kClipped) {
        if (lower == s.spoken) {
          replacement = Text(s.written);
          --start;
        }
      }
    }
    // A dropped g: "nothin'", "goin'".
    if (replacement.empty() && lower.size() > 3 && lower.ends_with("in") && end < line.size() &&
        IsApostrophe(line[end]) && (end + 1 == line.size() || !IsLetter(line[end + 1]))) {
      replacement = lower + "g";
      ++end;
    }
    if (replacement.empty() && contractions) replacement = ExpandContraction(lower, nextLower);
    if (replacement.empty()) continue;
    plain.append(line, copied, start - copied);
    // "OK" inside a line is no name: a capital there would make it one.
    plain += lower == "ok" && w > 0 ? replacement : Restore(word, replacement);
    copied = end;
  }
  plain.append(line, copied, Text::npos);
  return plain;
}

Text SmallLetterForCommand(const Text& english) {
  if (!OpensWithImperative(english)) return english;
  Text out = english;
  const std::vector<WordSpan> words = FindWords(english);
  const std::size_t after = words.front().start + words.front().length;
  if (after < english.size() && english[after] == ',') return english;  // a vocative: "Tom, open it"
  out[words.front().start] = LowerLetter(out[words.front().start]);
  return out;
}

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

}  // namespace

namespace {

bool IsEnglishDeterminer(const Text& lower) {
  static constexpr std::array<std::string_view, 13> kDeterminers = {
      "the", "a", "an", "my", "your", "his", "her", "its", "our", "their", "this", "that", "some"};
  return std::find(kDeterminers.begin(), kDeterminers.end(), lower) != kDeterminers.end();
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
    if ((w == "look" || w == "looks" || w == "looked") && i > 0 && i + 1 < words.size()) {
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
      const Text seem = w == "look" ? "seem" : w == "looks" ? "seems" : "seemed";
      out.replace(words[i].start, words[i].length, WithCaseOf(english.substr(words[i].start, 1), seem));
    }
  }
  return out;
}

namespace {

bool IsConsonant(char c) {
  c = LowerLetter(c);
  return c >= 'a' && c <= 'z' && c != 'a' && c != 'e' && c != 'i' && c != 'o' && c != 'u';
}

bool IsVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

// Nouns and pronouns that end in "-ing" and may follow "is".
bool IsIngNoun(const Text& lower) {
  static constexpr std::array<std::string_view, 9> kNouns = {
      "morning", "evening", "ceiling", "building", "wedding", "meeting", "feeling", "during", "ending"};
  return lower.ends_with("thing") ||
         std::find(kNouns.begin(), kNouns.end(), lower) != kNouns.end();
}

// The base form of an "-ing" word: "telling" -> "tell", "running" -> "run",
// "lying" -> "lie", and "making" -> "make" (a short stem of consonant, single
// vowel, consonant lost its silent "e"; "opening", "visiting" did not). The
// dictionary, where it knows a candidate, settles it.
Text BaseOfIngForm(const Text& lower, const EnglishFrenchDictionary& dictionary) {
  if (lower.size() < 5 || !lower.ends_with("ing") || IsIngNoun(lower)) return {};
  const Text stem = lower.substr(0, lower.size() - 3);
  if (!std::all_of(stem.begin(), stem.end(), [](char c) { return c >= 'a' && c <= 'z'; })) return {};
  if (stem.size() == 2 && stem.back() == 'y') return stem.substr(0, 1) + "ie";
  const bool doubled = stem.size() >= 3 && stem[stem.size() - 1] == stem[stem.size() - 2] &&
                       IsConsonant(stem.back()) && stem.back() != 'l' && stem.back() != 's';
  if (doubled) return stem.substr(0, stem.size() - 1);
  for (const Text& base : {stem + "e", stem}) {
    if (dictionary.renderings.contains(base)) return base;
  }
  const std::size_t n = stem.size();
  const bool shortCvc = n >= 3 && n <= 4 && IsConsonant(stem[n - 1]) && IsVowel(stem[n - 2]) &&
                        !IsVowel(stem[n - 3]) && stem[n - 1] != 'w' && stem[n - 1] != 'x' &&
                        stem[n - 1] != 'y' && !stem.ends_with("en") && !stem.ends_with("er") &&
                        !stem.ends_with("on") && !stem.ends_with("el");
  // "-v", "-dg", "-rg", "-nc" stems always lost an "e" ("leaving", "judging").
  const bool lostE = stem.ends_with("v") || stem.ends_with("dg") || stem.ends_with("rg") ||
                     stem.ends_with("nc") || stem.ends_with("rs") || stem.ends_with("uc");
  return shortCvc || lostE ? stem + "e" : stem;
}

// Verbs whose "-ing" form after "be" is an adjective ("it is boring").
bool IsFeelingVerb(const Text& base) {
  static constexpr std::array<std::string_view, 36> kVerbs = {
      "bore", "interest", "excite", "amaze", "surprise", "annoy", "tire", "disappoint",
      "charm", "shock", "confuse", "frighten", "worry", "scare", "terrify", "embarrass",
      "amuse", "fascinate", "thrill", "depress", "satisfy", "convince", "relax", "exhaust",
      "overwhelm", "puzzle", "please", "disgust", "astonish", "insult", "threaten", "disturb",
      "entertain", "irritate", "frustrate", "challenge"};
  return std::find(kVerbs.begin(), kVerbs.end(), base) != kVerbs.end();
}

Text ThirdPersonSingular(const Text& base) {
  if (base == "have") return "has";
  if (base == "be") return "is";
  if (base.ends_with("s") || base.ends_with("sh") || base.ends_with("ch") || base.ends_with("x") ||
      base.ends_with("z") || base.ends_with("o"))
    return base + "es";
  if (base.size() > 1 && base.ends_with("y") && IsConsonant(base[base.size() - 2]))
    return base.substr(0, base.size() - 1) + "ies";
  return base + "s";
}


// The simple past of the commonest irregular verbs; the rest take "-ed".
Text SimplePast(const Text& base) {
  static constexpr Spelling kIrregular[] = {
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
  for (const Spelling& s : kIrregular) {
    if (base == s.spoken) return Text(s.written);
  }
  if (base.ends_with("e")) return base + "d";
  if (base.size() > 1 && base.ends_with("y") && IsConsonant(base[base.size() - 2]))
    return base.substr(0, base.size() - 1) + "ied";
  return base + "ed";
}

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
  // A pronoun, "there" ("Is there ...?"), or a name (capitalised inside the line).
  if (!IsSubjectPronoun(t[subject].lower) && t[subject].lower != "there" &&
      !IsUpperLetter(subjectWord.front()))
    return english;
  std::size_t restFrom = t[subject].end;
  Text verbForm;
  if (doSupport) {
    const Text& verb = t[subject + 1].lower;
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
    restFrom = t[subject + 1].end;
  } else {
    verbForm = aux == "can" && negative ? Text("cannot") : aux + (negative ? " not" : "");
  }
  // The subject takes the place, and the capital, of the word it moves before.
  Text subjectText = subjectWord;
  const bool pronoun = IsSubjectPronoun(t[subject].lower) || t[subject].lower == "there";
  if (t[subject].lower == "i") {
    subjectText = "I";
  } else if (pronoun) {
    subjectText.front() = IsUpperLetter(english[t[q].start]) ? UpperLetter(subjectText.front())
                                                               : LowerLetter(subjectText.front());
  }
  return english.substr(0, t[q].start) + subjectText + " " + verbForm + english.substr(restFrom);
}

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
