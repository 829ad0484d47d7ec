/*
 * Repairs the finished French sentence as text, one pattern per function, each returning a new
 * string. Most take the English line as well and act only when it shows the construction. Each
 * function splits its input with WordsOf into lower-cased words with byte offsets. It then copies
 * the text between matches unchanged and puts new words in place of the matched span. The
 * functions share only the fixed word tables (object pronouns, modal forms, negations, forms of
 * "aller"). Offsets are read again after each change, or the output is built alongside the input.
 */
#include "server/french_word_order.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "server/french_words.h"
#include "server/repair_words.h"

namespace vokabino {
namespace {

// A word's byte offset and length in the text it came from, with a lower-cased copy; the offsets
// no longer hold once that text is edited.
struct Word {
  std::size_t start = 0, length = 0;
  Text lower;
};

std::vector<Word> WordsOf(const Text& text) {
  std::vector<Word> words;
  for (const WordSpan& span : FindWords(text))
    words.push_back({span.start, span.length, LowerText(text.substr(span.start, span.length))});
  return words;
}

template <std::size_t N>
bool OneOf(const Text& word, const std::array<std::string_view, N>& list) {
  return std::find(list.begin(), list.end(), word) != list.end();
}

// Only blanks between two words: no comma or other mark cuts the group.
bool Adjacent(const Text& text, const Word& a, const Word& b) {
  for (std::size_t i = a.start + a.length; i < b.start; ++i)
    if (text[i] != ' ') return false;
  return true;
}

// "ne" counts here too, so in "ne nous voit", "nous" is taken as an object pronoun.
constexpr std::array<std::string_view, 12> kSubjectPronouns = {
    "je", "tu", "il", "elle", "on", "nous", "vous", "ils", "elles", "ne", "j", "c"};
constexpr std::array<std::string_view, 12> kObjectPronouns = {
    "me", "te", "se", "le", "la", "les", "lui", "nous", "vous", "leur", "y", "en"};
// The present and imperfect forms of "aller", which can carry "à" before the infinitive in the
// pivots' output.
constexpr std::array<std::string_view, 11> kAller = {
    "vais", "vas", "va", "allons", "allez", "vont", "allais", "allait", "allions", "alliez", "allaient"};
constexpr std::array<std::string_view, 67> kOtherModals = {
    "peux", "peut", "pouvons", "pouvez", "peuvent", "pouvais", "pouvait", "pouvions", "pouviez",
    "pouvaient", "pourrai", "pourras", "pourra", "pourrons", "pourrez", "pourront", "pourrais",
    "pourrait", "pourrions", "pourriez", "pourraient", "veux", "veut", "voulons", "voulez",
    "veulent", "voulais", "voulait", "voulions", "vouliez", "voulaient", "voudrai", "voudras",
    "voudra", "voudrons", "voudrez", "voudront", "voudrais", "voudrait", "voudrions", "voudriez",
    "voudraient", "dois", "doit", "devons", "devez", "doivent", "devais", "devait", "devions",
    "deviez", "devaient", "devrai", "devras", "devra", "devrons", "devrez", "devront", "devrais",
    "devrait", "devrions", "devriez", "devraient", "sais", "sait", "savons", "savez"};
// Only one of these words may stand between a modal and its infinitive.
constexpr std::array<std::string_view, 4> kNegations = {"pas", "plus", "jamais", "point"};

// Forms are matched whole and in lower case; the infinitives "pouvoir" and "devoir" are not
// listed, so they pass as infinitives.
bool IsModal(const Text& word) { return OneOf(word, kAller) || OneOf(word, kOtherModals); }

// An infinitive by its ending, a modal's own form aside ("devoir" is one, "doit"
// is not). Capitalised words are names ("Alger").
bool LooksInfinitive(const Text& original, const Text& lower) {
  // Words shorter than three letters, capitalised words and modal forms are never infinitives.
  if (original.empty() || IsUpperLetter(original[0]) || lower.size() < 3 || IsModal(lower))
    return false;
  return lower.ends_with("er") || lower.ends_with("ir") || lower.ends_with("re") ||
         lower.ends_with("oir");
}

}  // namespace

// Moves object pronouns from before a modal to before its infinitive. For "je le veux manger", the
// pronouns are "le " and the text between is "veux ". The result is "je " + "veux " + "le " +
// "manger", so "je veux le manger".
Text PronounsBeforeTheInfinitive(const Text& french) {
  Text text = french;
  // Each move changes positions; the words are read again after it.
  for (bool moved = true; moved;) {
    moved = false;
    const std::vector<Word> w = WordsOf(text);
    for (std::size_t i = 0; i < w.size() && !moved; ++i) {
      if (!OneOf(w[i].lower, kObjectPronouns)) continue;
      // The pronoun must follow the word before it with nothing but spaces between.
      if (i > 0 && !Adjacent(text, w[i - 1], w[i])) continue;
      const bool subjectBefore = i > 0 && OneOf(w[i - 1].lower, kSubjectPronouns);
      // "nous" and "vous" are taken as objects only right after a subject pronoun; otherwise, as
      // in "nous voulons partir", they are the subject.
      if ((w[i].lower == "nous" || w[i].lower == "vous") && !subjectBefore) continue;
      // A run of object pronouns ("me le", "le lui") before the modal.
      std::size_t modal = i + 1;
      while (modal < w.size() && OneOf(w[modal].lower, kObjectPronouns) &&
             Adjacent(text, w[modal - 1], w[modal]))
        ++modal;
      // The modal must follow the pronoun run directly.
      if (modal >= w.size() || !IsModal(w[modal].lower) || !Adjacent(text, w[modal - 1], w[modal]))
        continue;
      std::size_t next = modal + 1;
      if (next < w.size() && OneOf(w[next].lower, kNegations)) ++next;
      std::size_t dropped = w.size();  // "à" after "aller"
      // For "je le vais à faire", "à" is noted so it can be dropped, and the infinitive is looked
      // for after it.
      if (next < w.size() && w[next].lower == "\xE0" && OneOf(w[modal].lower, kAller)) {
        dropped = next;
        ++next;
      }
      // The infinitive must follow the word before it, with only spaces between.
      if (next >= w.size() || !Adjacent(text, w[next - 1], w[next])) continue;
      const Text infinitive = text.substr(w[next].start, w[next].length);
      if (!LooksInfinitive(infinitive, w[next].lower)) continue;
      const Text pronouns = text.substr(w[i].start, w[modal].start - w[i].start);
      Text between = text.substr(w[modal].start, w[next].start - w[modal].start);
      if (dropped < w.size()) {
        const std::size_t at = w[dropped].start - w[modal].start;
        // Removes "à" and the one character after it from the text between, so "vais à " becomes
        // "vais ".
        between.erase(at, w[dropped].length + 1);
      }
      text = text.substr(0, w[i].start) + between + pronouns + text.substr(w[next].start);
      moved = true;
    }
  }
  return text;
}

// Adds "ne" after a French negative subject when the English opens with "nobody", "nothing",
// "none" or "no one". "Personne sait" becomes "Personne ne sait"; the French must open with
// "personne", "rien", "aucun" or "aucune".
Text NeAfterNegativeSubject(const Text& english, const Text& french) {
  const std::vector<Word> e = WordsOf(english);
  if (e.empty()) return french;
  const bool negativeSubject = e[0].lower == "nobody" || e[0].lower == "nothing" ||
                               e[0].lower == "none" ||
                               (e[0].lower == "no" && e.size() > 1 && e[1].lower == "one");
  if (!negativeSubject) return french;
  const std::vector<Word> f = WordsOf(french);
  if (f.size() < 2) return french;
  static constexpr std::array<std::string_view, 4> kNegativeSubjects = {"personne", "rien",
                                                                        "aucun", "aucune"};
  if (!OneOf(f[0].lower, kNegativeSubjects) || !Adjacent(french, f[0], f[1])) return french;
  const Text& next = f[1].lower;
  // A following "ne" or "n'" already makes the negation, and "de" or "d'" begins a complement
  // ("rien de nouveau"); both are left alone.
  if (next == "ne" || next.starts_with("n'") || next == "de" || next == "d'" ||
      next.starts_with("d'") || next == "d")
    return french;
  return french.substr(0, f[1].start) + "ne " + french.substr(f[1].start);
}

namespace {

// Verbs whose object French says without "à": their stems, the endings of the
// first group's forms, and the few other forms spelled out (Windows-1252).
constexpr std::array<std::string_view, 42> kDirectStemsFirstGroup = {
    "tu",       "aim",         "aid",           "trouv",          "appel",    "appell",
    "cherch",   "regard",      "\xE9" "cout",  "d\xE9" "test",  "\xE9" "pous", "embrass",
    "arr\xEAt", "sauv",       "prot\xE9g",    "prot\xE8g",     "frapp",    "bless",
    "oubli",    "rencontr",    "invit",         "emmen",          "emm\xE8n", "ramen",
    "ram\xE8n", "amen",       "am\xE8n",      "gard",           "quitt",    "laiss",
    "attrap",   "accompagn",   "ador",          "r\xE9veill",    "touch",    "arrang",
    "envoy",    "engag",       "vir",           "accus",          "soign",    "consol"};
// What must remain after a first-group stem for the form to count: "aim" + "ons", "tu" + "erai".
constexpr std::array<std::string_view, 27> kFirstGroupEndings = {
    "e",     "es",    "ent",   "ons",    "ez",    "er",     "\xE9", "\xE9" "e", "\xE9" "s",
    "\xE9" "es", "ais", "ait", "aient", "ions", "iez", "erai", "eras", "era",
    "erons", "erez",  "eront", "erais",  "erait", "erions", "eriez", "eraient", "a"};
constexpr std::array<std::string_view, 5> kDirectStemsRe = {"attend", "entend", "perd",
                                                           "d\xE9" "fend", "mord"};
// The empty ending lets the bare stem count as a form, so "attend" is accepted.
constexpr std::array<std::string_view, 12> kReEndings = {
    "s", "", "ons", "ez", "ent", "re", "rai", "ras", "ra", "u", "ais", "ait"};
// Forms that no stem-and-ending pair covers, listed whole.
constexpr std::array<std::string_view, 36> kDirectOtherForms = {
    "vu", "connu", "pris", "battu",
    "vois",      "voit",       "voyons",      "voyez",       "voient",        "voir",
    "verrai",    "verras",     "verra",       "verrons",     "verrez",        "verront",
    "voyais",    "voyait",     "connais",     "conna\xEEt", "connait",       "connaissons",
    "connaissez", "connaissent", "conna\xEEtre", "prends",    "prend",         "prenons",
    "prenez",    "prennent",   "prendre",     "prendrai",    "prendra",       "battre",
    "bats",      "bat"};

// A verb form whose stem and ending both match, e.g. "tuerai" = "tu" + "erai".
template <std::size_t S, std::size_t E>
bool FormOf(const Text& form, const std::array<std::string_view, S>& stems,
            const std::array<std::string_view, E>& endings) {
  // Every stem is tried, and the form counts when any stem matches the front and the rest is a
  // listed ending.
  for (std::string_view stem : stems) {
    if (form.size() >= stem.size() && form.starts_with(stem) &&
        OneOf(form.substr(stem.size()), endings))
      return true;
  }
  return false;
}

bool TakesDirectObject(const Text& form) {
  return OneOf(form, kDirectOtherForms) || FormOf(form, kDirectStemsFirstGroup, kFirstGroupEndings) ||
         FormOf(form, kDirectStemsRe, kReEndings);
}

}  // namespace

// The English decides the gender: "him" with no object "her" gives "le", and an object "her" with
// no "him" gives "la". When both or neither appear, the French is returned unchanged. In the
// French, "lui" becomes that pronoun when a verb that takes a direct object follows it, or when a
// form of "avoir" and such a participle follow it.
Text DirectObjectPronouns(const Text& english, const Text& french) {
  bool him = false, her = false;
  const std::vector<Word> e = WordsOf(english);
  for (std::size_t i = 0; i < e.size(); ++i) {
    if (e[i].lower == "him") him = true;
    // "her" before a noun owns it ("her car"); as an object it ends the clause or
    // comes before a word that cannot follow a possessive.
    if (e[i].lower == "her") {
      static constexpr std::array<std::string_view, 14> kAfterObject = {
          "to",   "for",  "and",  "again", "now",  "so",  "too",
          "here", "there", "back", "away", "out",  "up",  "down"};
      // "her" is last when it ends the line, or when a punctuation mark lies between it and the
      // next word.
      const bool last = i + 1 == e.size() || english.find_first_of(",.!?;", e[i].start) <
                                                 e[i + 1].start;
      if (last || OneOf(e[i + 1].lower, kAfterObject)) her = true;
    }
  }
  if (him == her) return french;
  const Text pronoun = him ? "le" : "la";
  // After these words "lui" is a stressed pronoun ("avec lui") and is kept.
  static constexpr std::array<std::string_view, 12> kPrepositions = {
      "\xE0", "avec", "chez", "contre", "entre", "sur", "sous", "vers", "et", "ou", "que", "sans"};
  const std::vector<Word> f = WordsOf(french);
  Text out;
  std::size_t copied = 0;
  for (std::size_t i = 0; i < f.size(); ++i) {
    // A command: "Tue-lui" (the hyphen keeps it one word).
    if (f[i].lower.size() > 4 && f[i].lower.ends_with("-lui") &&
        TakesDirectObject(f[i].lower.substr(0, f[i].lower.size() - 4))) {
      const std::size_t at = f[i].start + f[i].length - 3;
      out += french.substr(copied, at - copied) + pronoun;
      copied = at + 3;
      continue;
    }
    // A "lui" in last place has no verb after it, so the scan ends there.
    if (i + 1 >= f.size()) break;
    if (f[i].lower != "lui" || !Adjacent(french, f[i], f[i + 1])) continue;
    if (i > 0 && OneOf(f[i - 1].lower, kPrepositions)) continue;
    // "Je lui tuerai", or in a compound tense "Je lui ai vu".
    static constexpr std::array<std::string_view, 9> kAvoir = {
        "ai", "as", "a", "avons", "avez", "ont", "avais", "avait", "aurai"};
    const bool compound = OneOf(f[i + 1].lower, kAvoir) && i + 2 < f.size() &&
                          Adjacent(french, f[i + 1], f[i + 2]) && TakesDirectObject(f[i + 2].lower);
    if (!compound && !TakesDirectObject(f[i + 1].lower)) continue;
    out += french.substr(copied, f[i].start - copied);
    // A capital on "Lui" is kept on the new pronoun.
    out += IsUpperLetter(french[f[i].start]) ? Text(1, UpperLetter(pronoun[0])) + pronoun.substr(1)
                                             : pronoun;
    copied = f[i].start + f[i].length;
  }
  return out + french.substr(copied);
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
Text NounAfter(const std::vector<Word>& w, std::size_t d) {
  // An elided article holds its noun, so "l'adresse" gives "adresse"; a determiner in last place
  // gives "".
  if (w[d].lower.starts_with("l'")) return w[d].lower.substr(2);
  return d + 1 < w.size() ? w[d + 1].lower : Text();
}

// "What is X?", but not "What is X about?", which asks of something else.
bool AsksWhatIs(const std::vector<Word>& e) {
  if (e.empty()) return false;
  static constexpr std::array<std::string_view, 10> kStranded = {
      "about", "for", "from", "with", "to", "of", "in", "on", "at", "like"};
  // A line ending in a preposition such as "about" asks something other than "what is".
  if (OneOf(e.back().lower, kStranded)) return false;
  if (e[0].lower == "what's") return true;
  return e.size() > 1 && e[0].lower == "what" &&
         (e[1].lower == "is" || e[1].lower == "are" || e[1].lower == "was" || e[1].lower == "were");
}

}  // namespace

// Only lines ending in "?" with at least three words are touched. There are three shapes: a
// question word with a misplaced or misagreeing "est", "Qui est-ce qui est", and "Ce qui
// est"/"Qu'est-ce qui" where English asked "What is X?".
Text RepairWhatIsQuestions(const Text& english, const Text& french, const FrenchJudge& judge) {
  const Text trimmed = TrimSpaces(french);
  if (trimmed.empty() || trimmed.back() != '?') return french;
  const std::vector<Word> w = WordsOf(french);
  if (w.size() < 3) return french;
  // Replaces everything from the start of word first to the end of word last, keeping the text on
  // both sides.
  auto replaceWords = [&](std::size_t first, std::size_t last, const Text& with) {
    return french.substr(0, w[first].start) + with + french.substr(w[last].start + w[last].length);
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
    // With no determiner after the verb group, the line is left as it is.
    if (verbEnd > 0 && verbEnd + 1 < w.size()) {
      if (const auto facts = DeterminerOf(w[verbEnd + 1].lower)) {
        const bool plural = facts->number == Number::Plural;
        const Text verb = past ? (plural ? "\xE9taient" : "\xE9tait") : (plural ? "sont" : "est");
        return replaceWords(1, verbEnd, verb);
      }
    }
    // Lines opening with these words never reach the other patterns.
    return french;
  }

  // "Qui est-ce qui est votre père ?"
  if (w.size() > 4 && w[0].lower == "qui" && w[1].lower == "est-ce" && w[2].lower == "qui" &&
      w[3].lower == "est")
    return replaceWords(0, 3, french.substr(w[0].start, w[0].length) + " est");

  // "Ce qui est votre problème ?", "Qu'est-ce qui était son nom ?"
  if (!AsksWhatIs(WordsOf(english))) return french;
  std::size_t verb = 0;
  Text be;  // the verb's form, without an elided "qu'"
  // "Ce qui est" and "Qu'est-ce qui est" put the verb at word 2.
  if ((w[0].lower == "ce" || w[0].lower == "qu'est-ce") && w[1].lower == "qui") {
    verb = 2;
    be = w[2].lower;
  } else if (w[0].lower == "qu'est-ce" && w[1].lower.starts_with("qu'")) {
    verb = 1;  // "Qu'est-ce qu'est votre problème ?"
    be = w[1].lower.substr(3);
  }
  if (verb == 0 || verb + 1 >= w.size()) return french;
  // Only these three forms of "être" are rewritten.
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
  // The judge is optional; with no judge, or an unknown answer, the gender stays unknown and
  // "quel" is used.
  if (gender == FrenchGender::Unknown && judge.genderOf && !noun.empty()) {
    const FrenchGender judged = judge.genderOf(noun);
    if (judged != FrenchGender::Unknown) gender = judged;
  }
  const bool plural = facts->number == Number::Plural;
  // "Ce qui est votre problème ?" with a masculine answer gives "Quel est votre problème ?";
  // "Qu'est-ce qui était son adresse ?" with a feminine answer gives "Quelle était son adresse ?".
  Text quel = gender == FrenchGender::Feminine ? "quelle" : "quel";
  if (plural) quel += "s";
  // Number comes from the determiner, not from the pivot's verb, and the imperfect stays
  // imperfect.
  Text tense = be == "\xE9tait" ? (plural ? "\xE9taient" : "\xE9tait") : (plural ? "sont" : "est");
  if (IsUpperLetter(french[w[0].start])) quel[0] = UpperLetter(quel[0]);
  return replaceWords(0, verb, quel + " " + tense);
}

// Drops the pivots' "pour" between a question word and its infinitive. "ce que pour faire" becomes
// "quoi faire", and "où pour aller" becomes "où aller". The words from the question word through
// the infinitive must be separated by spaces only.
Text QuestionWordBeforeInfinitive(const Text& french) {
  const std::vector<Word> w = WordsOf(french);
  Text out;
  std::size_t copied = 0;
  for (std::size_t i = 0; i + 1 < w.size(); ++i) {
    std::size_t asked = i;  // the question word's first word
    Text question;
    if (w[i].lower == "ce" && i + 2 < w.size() && w[i + 1].lower == "que" &&
        w[i + 2].lower == "pour") {
      question = "quoi";
      // i now points at "pour"; a failed check below leaves i there, so the scan goes on after it.
      i += 2;
    } else if ((w[i].lower == "o\xF9" || w[i].lower == "comment" || w[i].lower == "quand") &&
               w[i + 1].lower == "pour") {
      // "où", "comment" and "quand" keep their spelling and case as written.
      question = french.substr(w[i].start, w[i].length);
      i += 1;
    } else {
      continue;
    }
    // i is now "pour"; the infinitive follows it.
    if (i + 1 >= w.size() ||
        !LooksInfinitive(french.substr(w[i + 1].start, w[i + 1].length), w[i + 1].lower))
      continue;
    bool together = true;
    for (std::size_t k = asked; k <= i; ++k) together = together && Adjacent(french, w[k], w[k + 1]);
    if (!together) continue;
    // Matters for "quoi", which takes the capital of the "Ce" it replaces.
    if (IsUpperLetter(french[w[asked].start])) question[0] = UpperLetter(question[0]);
    out += french.substr(copied, w[asked].start - copied) + question + " ";
    copied = w[i + 1].start;
  }
  return out + french.substr(copied);
}

// Acts only when English opens with a "don't" or "do not" command. Lines ending in "?" and "do
// not" followed by a subject pronoun ask something rather than command, and are left alone. In the
// French, a leading "vous" or "tu" before "ne" is dropped. A verb form ending in "iez" is then put
// in the imperative: "Ne parliez pas" becomes "Ne parlez pas". The new form is used only if
// judge.knowsWord accepts it.
Text RepairNegativeCommand(const Text& english, const Text& french, const FrenchJudge& judge) {
  const std::vector<Word> e = WordsOf(english);
  const bool command = !e.empty() && (e[0].lower == "don't" || e[0].lower == "don\x92t" ||
                                      (e.size() > 1 && e[0].lower == "do" && e[1].lower == "not"));
  // "Don't you know?" asks; it commands nothing.
  const std::size_t after = e.size() > 1 && e[0].lower == "do" ? 2 : 1;
  static constexpr std::array<std::string_view, 6> kSubjects = {"i", "you", "he", "she", "we", "they"};
  if (!command || TrimSpaces(english).ends_with('?') ||
      (after < e.size() && OneOf(e[after].lower, kSubjects)))
    return french;
  std::vector<Word> f = WordsOf(french);
  if (f.empty()) return french;
  Text out = french;
  // "Vous ne ...", "Tu n'oublies pas ...": the subject goes, the case stays.
  if (f.size() > 1 && (f[0].lower == "vous" || f[0].lower == "tu") &&
      (f[1].lower == "ne" || f[1].lower.starts_with("n'"))) {
    const bool capital = IsUpperLetter(out[f[0].start]);
    // Everything from the subject up to "ne" goes, and the first remaining letter takes the
    // subject's capital.
    out = out.substr(0, f[0].start) + out.substr(f[1].start);
    if (capital) out[f[0].start] = UpperLetter(out[f[0].start]);
    f = WordsOf(out);
  }
  if (f.empty() || !(f[0].lower == "ne" || f[0].lower.starts_with("n'"))) return out;
  // The verb: the first word after "ne" and its object pronouns ("n'oubliez" is
  // one word with its "n'").
  std::size_t v = f[0].lower == "ne" ? 1 : 0;
  while (v < f.size() && OneOf(f[v].lower, kObjectPronouns)) ++v;
  if (v >= f.size()) return out;
  Text verb = f[v].lower;
  const std::size_t apostrophe = verb.rfind('\'');
  // The form is read after the last apostrophe, so "n'" and an elided pronoun are kept in front of
  // it.
  const std::size_t stemAt = apostrophe == Text::npos ? 0 : apostrophe + 1;
  const Text form = verb.substr(stemAt);
  // Only forms of at least five letters ending in "iez" are rewritten; "parliez" loses "iez" and
  // takes "ez", giving "parlez".
  if (form.size() < 5 || !form.ends_with("iez")) return out;
  Text present;
  if (form == "disiez") present = "dites";
  else if (form == "faisiez") present = "faites";
  else if (form == "\xE9tiez") present = "soyez";
  else if (form == "aviez") present = "ayez";
  else present = form.substr(0, form.size() - 3) + "ez";
  if (!judge.knowsWord || !judge.knowsWord(present)) return out;
  const std::size_t at = f[v].start + stemAt;
  return out.substr(0, at) + present + out.substr(at + form.size());
}

namespace {

// One state said with "be" in English and "avoir" in French.
struct State {
  std::string_view english;  // "hungry"
  std::string_view noun;     // "faim"
  // Empty strings pad the array; they never match, because an empty word is rejected where the
  // list is searched.
  std::array<std::string_view, 6> adjectives;  // the pivots' French for it
  // When true, the state may be followed by "of" and still count as ending its clause.
  bool takesOf;              // "afraid of him" goes on with "of"
};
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

// Turns "être" + adjective into "avoir" + noun where English said a state with "be". "Tu es
// affamé." becomes "Tu as faim.", and "Il n'est pas effrayé" becomes "Il n'a pas peur". In
// English, a subject pronoun, a form of "be" (optionally "not", or "will be") and a state word
// from kStates must end a clause. Only the first French form that is followed by one of that
// state's adjectives is rewritten.
Text AvoirForStatesOfBeing(const Text& english, const Text& french) {
  const std::vector<Word> e = WordsOf(english);
  static constexpr std::array<std::string_view, 6> kPersons = {"i", "you", "he", "she", "we", "they"};
  static constexpr std::array<std::string_view, 6> kBe = {"am", "are", "is", "was", "were", "be"};
  const State* said = nullptr;
  int states = 0;
  // Starts at 2 so there is room for the subject and the verb before the state word.
  for (std::size_t i = 2; i < e.size(); ++i) {
    const State* state = nullptr;
    for (const State& candidate : kStates)
      if (e[i].lower == candidate.english) state = &candidate;
    if (!state) continue;
    std::size_t be = i - 1;
    // "not" is stepped over only when a subject can still stand before the verb.
    if (e[be].lower == "not" && be > 1) --be;
    if (!OneOf(e[be].lower, kBe)) continue;
    std::size_t subject = be - 1;
    if (e[be].lower == "be" && subject > 0 && e[subject].lower == "will") --subject;
    if (!OneOf(e[subject].lower, kPersons)) continue;
    // The clause ends there: "You were right about her" keeps its "about".
    const std::size_t after = e[i].start + e[i].length;
    const std::size_t next = english.find_first_not_of(' ', after);
    // The state ends its clause at the end of the line, before a punctuation mark, before "again",
    // or before "of" for states that take it.
    const bool ends = next == Text::npos || Text(".,!?;").find(english[next]) != Text::npos ||
                      (i + 1 < e.size() && (e[i + 1].lower == "again" ||
                                            (state->takesOf && e[i + 1].lower == "of")));
    if (!ends) continue;
    // Counts changes from one state to another, so the same state said twice counts once, while
    // two different states leave the French unchanged.
    if (said != state) ++states;
    said = state;
  }
  if (states != 1) return french;
  struct Form {
    std::string_view etre, avoir;
  };
  // Each form of "être" (or "faire") paired with "avoir" in the same tense and person.
  static constexpr Form kForms[] = {
      {"suis", "ai"},         {"es", "as"},           {"est", "a"},           {"sommes", "avons"},
      {"\xEAtes", "avez"},    {"sont", "ont"},        {"\xE9tais", "avais"},  {"\xE9tait", "avait"},
      {"\xE9tions", "avions"}, {"\xE9tiez", "aviez"}, {"\xE9taient", "avaient"}, {"serai", "aurai"},
      {"seras", "auras"},     {"sera", "aura"},       {"serons", "aurons"},   {"serez", "aurez"},
      {"seront", "auront"},   {"serais", "aurais"},   {"serait", "aurait"},
      // "I'm afraid" also comes out as "je fais peur".
      {"fais", "ai"},         {"fait", "a"},          {"faisons", "avons"},   {"faites", "avez"},
      {"font", "ont"},        {"faisais", "avais"},   {"faisait", "avait"}};
  const std::vector<Word> f = WordsOf(french);
  for (std::size_t i = 0; i + 1 < f.size(); ++i) {
    const Form* form = nullptr;
    for (const Form& candidate : kForms)
      if (f[i].lower == candidate.etre) form = &candidate;
    // "n'es" holds its "ne".
    std::size_t verbAt = f[i].start;
    if (!form && f[i].lower.starts_with("n'")) {
      for (const Form& candidate : kForms)
        if (f[i].lower.substr(2) == candidate.etre) form = &candidate;
      // The form is looked up after "n'", and the replacement starts two bytes later, so "n'"
      // stays.
      verbAt += 2;
    }
    if (!form) continue;
    // "J'ai fait peur": "fait" is the participle of a compound tense, "eu".
    static constexpr std::array<std::string_view, 9> kAvoir = {
        "ai", "j'ai", "as", "a", "avons", "avez", "ont", "avait", "avais"};
    // After a form of "avoir", "fait" is a participle and becomes "eu", so "J'ai fait peur" gives
    // "J'ai eu peur".
    const bool participle = f[i].lower == "fait" && i > 0 && OneOf(f[i - 1].lower, kAvoir);
    std::size_t adjective = i + 1;
    // One negation word may stand before the adjective, but only when another word follows it.
    if (OneOf(f[adjective].lower, kNegations) && adjective + 1 < f.size()) ++adjective;
    const auto& words = said->adjectives;
    if (f[adjective].lower.empty() ||
        std::find(words.begin(), words.end(), f[adjective].lower) == words.end())
      continue;
    // The verb's bytes and the adjective are replaced; the text between them, such as " pas ", is
    // kept.
    Text out = french.substr(0, verbAt) + (participle ? Text("eu") : Text(form->avoir));
    out += french.substr(verbAt + form->etre.size(), f[adjective].start - verbAt - form->etre.size());
    out += Text(said->noun);
    out += french.substr(f[adjective].start + f[adjective].length);
    return out;
  }
  return french;
}

namespace {

bool IsDefiniteOrPossessive(const Text& lower) {
  static constexpr std::array<std::string_view, 20> kDeterminers = {
      "le",  "la",  "les", "mon", "ton",   "son",   "ma",  "ta",  "sa",  "mes",
      "tes", "ses", "notre", "votre", "leur", "nos", "vos", "leurs", "ce", "cette"};
  return OneOf(lower, kDeterminers) || lower.starts_with("l'");
}

// The French vowels (and "h") before which "de la" becomes "de l'".
bool StartsWithVowel(const Text& lower) {
  return !lower.empty() && Text("aeiouhy\xE0\xE2\xE9\xE8\xEA\xEE\xF4\xFB").find(lower[0]) != Text::npos;
}

}  // namespace

// Turns the pivots' "environ" before a definite or possessive determiner into "à propos de".
// "environ le film" gives "à propos du film", and "environ les enfants" gives "à propos des
// enfants". "environ mon travail" gives "à propos de mon travail", and "le", "la" or "les" closing
// a clause give "à propos de ça".
Text AboutBeforeANoun(const Text& french) {
  const std::vector<Word> w = WordsOf(french);
  Text out;
  std::size_t copied = 0;
  for (std::size_t i = 0; i + 1 < w.size(); ++i) {
    if (w[i].lower != "environ" || !Adjacent(french, w[i], w[i + 1])) continue;
    const Text& next = w[i + 1].lower;
    if (!IsDefiniteOrPossessive(next)) continue;
    const std::size_t nextEnd = w[i + 1].start + w[i + 1].length;
    // The determiner closes the clause when it ends the text or is followed, after any spaces, by
    // a punctuation mark.
    const bool closes = nextEnd == french.size() || Text(".,!?;").find(french[nextEnd]) != Text::npos ||
                        french.find_first_not_of(' ', nextEnd) == Text::npos ||
                        Text(".,!?;").find(french[french.find_first_not_of(' ', nextEnd)]) != Text::npos;
    const Text about = IsUpperLetter(french[w[i].start]) ? "\xC0 propos" : "\xE0 propos";
    Text with;
    std::size_t end = nextEnd;
    if ((next == "le" || next == "la" || next == "les") && closes) {
      with = about + " de \xE7" "a";  // "about it"
    } else if (next == "le") {
      with = about + " du";
    } else if (next == "les") {
      with = about + " des";
    } else if (next == "ce" || next == "cette" || next == "la" || next.starts_with("l'")) {
      with = about + " de " + french.substr(w[i + 1].start, w[i + 1].length);
    } else {
      with = about + " de " + french.substr(w[i + 1].start, w[i + 1].length);
    }
    // The span from "environ" through the determiner is replaced, and ++i skips the determiner.
    out += french.substr(copied, w[i].start - copied) + with;
    copied = end;
    ++i;
  }
  return out + french.substr(copied);
}

// Four repairs on pairs of adjacent words. "besoin" before a determiner or pronoun gets "de":
// "besoin mon aide" becomes "besoin de mon aide" and "besoin le livre" becomes "besoin du livre".
// "quelque" after "de" is dropped. "quelque" with a singular noun becomes a partitive. A form of
// "aller" before "maison" gets "à la".
Text RepairNeedsAndSome(const Text& french, const FrenchJudge& judge) {
  const std::vector<Word> w = WordsOf(french);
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
    if (w[i].lower == "besoin" && (OneOf(next, kNeeded) || next == "le" || next == "les")) {
      // "de le" and "de les" contract.
      const bool contracts = next == "le" || next == "les";
      out += french.substr(copied, w[i + 1].start - copied) +
             (contracts ? (next == "le" ? "du" : "des") : "de ");
      // With "le" or "les", the article itself is replaced by the contracted form; otherwise "de "
      // goes in before the next word.
      copied = contracts ? w[i + 1].start + w[i + 1].length : w[i + 1].start;
    } else if (w[i].lower == "quelque" && next != "chose" && next != "part" && next != "temps" &&
               next != "peu" && !next.ends_with("s") && i > 0 && w[i - 1].lower == "de" &&
               Adjacent(french, w[i - 1], w[i])) {
      // "besoin de quelque argent": after "de" the partitive is "de" alone.
      out += french.substr(copied, w[i].start - copied);
      // Removes "quelque" and the blank after it, and copying resumes at the noun.
      copied = w[i + 1].start;
    } else if (w[i].lower == "quelque" && next != "chose" && next != "part" && next != "temps" &&
               next != "peu" && !next.ends_with("s") && judge.genderOf &&
               !(i > 0 && OneOf(w[i - 1].lower, kPrepositions))) {
      const FrenchGender gender = judge.genderOf(next);
      // A noun of unknown gender is left as it was.
      if (gender == FrenchGender::Unknown) continue;
      // "de l'" has no trailing space, so it joins the noun: "quelque eau" gives "de l'eau".
      Text partitive = StartsWithVowel(next) ? "de l'"
                       : gender == FrenchGender::Feminine ? "de la "
                                                          : "du ";
      if (IsUpperLetter(french[w[i].start])) partitive[0] = UpperLetter(partitive[0]);
      out += french.substr(copied, w[i].start - copied) + partitive;
      copied = w[i + 1].start;
    } else if (next == "maison" && OneOf(w[i].lower, kAller) && w[i + 1].start + 6 <= french.size()) {
      out += french.substr(copied, w[i + 1].start - copied) + "\xE0 la ";
      copied = w[i + 1].start;
    }
  }
  return out + french.substr(copied);
}

// Joins a stressed pronoun after "à" onto the command: "Donne-le à moi" becomes "Donne-le-moi",
// and "-les à eux" becomes "-les-leur". The search restarts one byte past each match in the
// rewritten string.
Text JoinedPronounsAfterCommand(const Text& french) {
  Text out = french;
  static constexpr std::string_view kObjects[] = {"-le \xE0 ", "-la \xE0 ", "-les \xE0 "};
  struct Person {
    std::string_view stressed, joined;
  };
  static constexpr Person kPersons[] = {{"moi", "moi"}, {"lui", "lui"}, {"nous", "nous"}, {"eux", "leur"}};
  for (std::string_view object : kObjects) {
    for (std::size_t at = out.find(object); at != Text::npos; at = out.find(object, at + 1)) {
      const std::size_t personAt = at + object.size();
      for (const Person& person : kPersons) {
        const std::size_t end = personAt + person.stressed.size();
        if (out.compare(personAt, person.stressed.size(), person.stressed) != 0) continue;
        // The stressed pronoun must not run on into more letters, so "moins" is not taken for
        // "moi".
        if (end < out.size() && IsLetter(out[end])) continue;
        // " à " is three bytes in this single-byte text, so objectEnd falls right after "-le".
        const std::size_t objectEnd = at + object.size() - 3;  // before " à "
        out = out.substr(0, objectEnd) + "-" + Text(person.joined) + out.substr(end);
        break;
      }
    }
  }
  return out;
}

// Acts when the English opens with an imperative and does not end with "?". The pivot's
// third-person singular verb becomes the second person: "Prend le livre" gives "Prends le livre",
// "Ne le prend pas" gives "Ne le prends pas", and "Prend-le" gives "Prends-le".
Text SecondPersonCommand(const Text& english, const Text& french) {
  // "Does that make sense?" asks; a command does not end with "?".
  if (!OpensWithImperative(english) || TrimSpaces(english).ends_with('?')) return french;
  struct Command {
    std::string_view third, second;
  };
  static constexpr Command kCommands[] = {
      {"prend", "prends"},     {"comprend", "comprends"}, {"apprend", "apprends"},
      {"attend", "attends"},   {"entend", "entends"},     {"rend", "rends"},
      {"r\xE9pond", "r\xE9ponds"}, {"descend", "descends"}, {"perd", "perds"},
      {"vend", "vends"},       {"d\xE9" "fend", "d\xE9" "fends"}, {"met", "mets"},
      {"permet", "permets"},   {"promet", "promets"},     {"remet", "remets"},
      {"bat", "bats"},         {"sort", "sors"},          {"part", "pars"},
      {"dort", "dors"},        {"sert", "sers"},          {"sent", "sens"},
      {"vient", "viens"},      {"revient", "reviens"},    {"tient", "tiens"},
      {"retient", "retiens"},  {"dit", "dis"},            {"lit", "lis"},
      {"\xE9" "crit", "\xE9" "cris"}, {"fait", "fais"},   {"boit", "bois"},
      {"court", "cours"},      {"conduit", "conduis"},    {"assied", "assieds"},
      {"croit", "crois"},      {"voit", "vois"},          {"re\xE7oit", "re\xE7ois"}};
  const std::vector<Word> f = WordsOf(french);
  if (f.empty()) return french;
  // The verb opens the line, or follows "ne" and object pronouns ("Ne le prend pas").
  std::size_t v = 0;
  if (f[0].lower == "ne") {
    v = 1;
    while (v < f.size() && OneOf(f[v].lower, kObjectPronouns)) ++v;
  }
  if (v >= f.size()) return french;
  // "Prend-le": the verb before its hyphen; "n'attend": after the elided "ne".
  Text verb = f[v].lower;
  std::size_t from = 0;
  if (verb.starts_with("n'")) from = 2;
  const std::size_t hyphen = verb.find('-', from);
  // The verb without an elided "n'" before it or a hyphenated pronoun after it, so "n'attend"
  // gives "attend".
  const Text bare = verb.substr(from, hyphen == Text::npos ? Text::npos : hyphen - from);
  for (const Command& command : kCommands) {
    if (bare != command.third) continue;
    const std::size_t at = f[v].start + from;
    Text second(command.second);
    if (IsUpperLetter(french[at])) second[0] = UpperLetter(second[0]);
    // Only the bare verb's bytes are replaced; "n'" and the hyphenated part stay around it.
    return french.substr(0, at) + second + french.substr(at + bare.size());
  }
  return french;
}

}  // namespace vokabino
