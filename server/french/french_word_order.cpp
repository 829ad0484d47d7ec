/*
 * Repairs French output text after generation, one free function per kind of mistake, each taking
 * the line and returning a changed copy. Every function works on the tokens that Tokens yields,
 * using each token's lowercase form and its start and end offsets in the line, and checks with
 * Adjacent that words touch before joining them. Several functions first look at the English
 * source and leave the French alone unless it shows the case, and two take a FrenchJudge whose
 * optional genderOf and knowsWord are tested before being called. Edits are spliced in at token
 * offsets: by working backwards, by copying through a buffer with a cursor, or by re-reading the
 * tokens after each change.
 */
#include "server/french/french_word_order.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "server/french/french_words.h"
#include "server/french/repair_words.h"

namespace vokabino {
namespace {

// Words that, placed directly before "nous" or "vous", mark that word as an object rather than the
// subject; "ne", "j" and "c" count here too.
constexpr std::array<std::string_view, 12> kSubjectPronouns = {
    "je", "tu", "il", "elle", "on", "nous", "vous", "ils", "elles", "ne", "j", "c"};
// The pronouns that move as one run; "nous" and "vous" count only after a subject word.
constexpr std::array<std::string_view, 12> kObjectPronouns = {
    "me", "te", "se", "le", "la", "les", "lui", "nous", "vous", "leur", "y", "en"};
// The listed forms of pouvoir, vouloir, devoir and savoir that, with aller's forms, make up
// IsModal; a form missing from this list leaves its pronouns where they are.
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
  // The original spelling decides the capital test and the lowercase copy decides the endings;
  // words under three letters are refused, so "voir" passes on "ir" while "Alger" fails on its
  // capital.
  if (original.empty() || IsUpperLetter(original[0]) || lower.size() < 3 || IsModal(lower))
    return false;
  return lower.ends_with("er") || lower.ends_with("ir") || lower.ends_with("re") ||
         lower.ends_with("oir");
}

}  // namespace

// Moves a run of object pronouns from before a modal to before the infinitive it governs; for "je
// le peux voir", the run "le " and the modal "peux " swap places, giving "je peux le voir". A
// negation word between the modal and the infinitive moves along with the modal, and after an
// aller form one word is removed.
Text PronounsBeforeTheInfinitive(const Text& french) {
  Text text = french;
  // Each move changes positions; the words are read again after it.
  for (bool moved = true; moved;) {
    moved = false;
    // Tokens are rebuilt from the current text on each pass, and the inner loop stops at the first
    // move, so no offset is used after the text has changed.
    const std::vector<Token> w = Tokens(text);
    for (std::size_t i = 0; i < w.size() && !moved; ++i) {
      if (!OneOf(w[i].lower, kObjectPronouns)) continue;
      if (i > 0 && !Adjacent(text, w[i - 1], w[i])) continue;
      const bool subjectBefore = i > 0 && OneOf(w[i - 1].lower, kSubjectPronouns);
      // Without a subject word right before it, "nous" or "vous" is taken as the subject itself
      // ("nous pouvons partir"), so nothing moves.
      if ((w[i].lower == "nous" || w[i].lower == "vous") && !subjectBefore) continue;
      // A run of object pronouns ("me le", "le lui") before the modal.
      std::size_t modal = i + 1;
      while (modal < w.size() && OneOf(w[modal].lower, kObjectPronouns) &&
             Adjacent(text, w[modal - 1], w[modal]))
        ++modal;
      // The run must end on a modal that touches it; otherwise the pronouns belong to another verb
      // and this starting point is skipped.
      if (modal >= w.size() || !IsModal(w[modal].lower) || !Adjacent(text, w[modal - 1], w[modal]))
        continue;
      std::size_t next = modal + 1;
      if (next < w.size() && IsNegationWord(w[next].lower)) ++next;
      std::size_t dropped = w.size();  // "à" after "aller"
      // The index of the dropped word is set only after an aller form; otherwise it stays at
      // w.size(), which later means there is nothing to erase.
      if (next < w.size() && w[next].lower == "\xE0" && IsAllerForm(w[modal].lower)) {
        dropped = next;
        ++next;
      }
      // Each link from the modal to the infinitive must satisfy Adjacent, so words on either side
      // of punctuation are never brought together.
      if (next >= w.size() || !Adjacent(text, w[next - 1], w[next])) continue;
      const Text infinitive = text.substr(w[next].start, w[next].end - w[next].start);
      if (!LooksInfinitive(infinitive, w[next].lower)) continue;
      // pronouns runs up to the modal's start and between runs up to the infinitive's start, so
      // each keeps its trailing blank and the swap keeps the spacing: "le peux " becomes "peux le
      // ".
      const Text pronouns = text.substr(w[i].start, w[modal].start - w[i].start);
      Text between = text.substr(w[modal].start, w[next].start - w[modal].start);
      if (dropped < w.size()) {
        // at is the dropped word's offset inside between; erasing its length plus one also removes
        // the blank after it.
        const std::size_t at = w[dropped].start - w[modal].start;
        between.erase(at, w[dropped].end - w[dropped].start + 1);
      }
      text = text.substr(0, w[i].start) + between + pronouns + text.substr(w[next].start);
      moved = true;
    }
  }
  return text;
}

namespace {

// Word i opens a clause: the line's start, or only blanks back to a clause mark.
bool OpensClause(const Text& line, const std::vector<Token>& words, std::size_t i) {
  // Searching back from the character before the word skips blanks; a word at offset 0, or with
  // only blanks before it, opens a clause.
  const std::size_t before = words[i].start == 0 ? Text::npos : line.find_last_not_of(' ', words[i].start - 1);
  return before == Text::npos || Text(",.!?;:").find(line[before]) != Text::npos;
}

}  // namespace

// Inserts "ne " after a French negative subject (personne, rien, aucun, aucune) that opens a
// clause, but only when an English clause opens with nobody, nothing, none or "no one"; "Personne
// vient." becomes "Personne ne vient.".
Text NeAfterNegativeSubject(const Text& english, const Text& french) {
  const std::vector<Token> e = Tokens(english);
  bool negativeSubject = false;
  for (std::size_t i = 0; i < e.size() && !negativeSubject; ++i) {
    if (!OpensClause(english, e, i)) continue;
    negativeSubject = e[i].lower == "nobody" || e[i].lower == "nothing" || e[i].lower == "none" ||
                      (e[i].lower == "no" && i + 1 < e.size() && e[i + 1].lower == "one");
  }
  if (!negativeSubject) return french;
  static constexpr std::array<std::string_view, 4> kNegativeSubjects = {"personne", "rien",
                                                                        "aucun", "aucune"};
  const std::vector<Token> f = Tokens(french);
  Text out = french;
  // Backwards, so that earlier places stay valid as "ne " goes in.
  for (std::size_t i = f.size() < 2 ? 0 : f.size() - 1; i-- > 0;) {
    // The loop starts at the second-to-last token, so f[i + 1] always exists; with fewer than two
    // tokens it never runs.
    if (!OneOf(f[i].lower, kNegativeSubjects) || !OpensClause(french, f, i) ||
        !Adjacent(french, f[i], f[i + 1]))
      continue;
    const Text& next = f[i + 1].lower;
    // A following "ne" or "n'" means the negation is already present; "de", "d'" or "d" begins a
    // complement ("rien de nouveau") rather than the verb.
    if (next == "ne" || next.starts_with("n'") || next == "de" || next.starts_with("d'") ||
        next == "d")
      continue;
    out.insert(f[i + 1].start, "ne ");
  }
  return out;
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
constexpr std::array<std::string_view, 27> kFirstGroupEndings = {
    "e",     "es",    "ent",   "ons",    "ez",    "er",     "\xE9", "\xE9" "e", "\xE9" "s",
    "\xE9" "es", "ais", "ait", "aient", "ions", "iez", "erai", "eras", "era",
    "erons", "erez",  "eront", "erais",  "erait", "erions", "eriez", "eraient", "a"};
constexpr std::array<std::string_view, 5> kDirectStemsRe = {"attend", "entend", "perd",
                                                           "d\xE9" "fend", "mord"};
constexpr std::array<std::string_view, 12> kReEndings = {
    "s", "", "ons", "ez", "ent", "re", "rai", "ras", "ra", "u", "ais", "ait"};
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
  // Each stem is tried in turn, and the rest of the form must be exactly one of the listed
  // endings: "perdu" matches "perd" + "u", and "attend" matches "attend" with the empty ending.
  for (std::string_view stem : stems) {
    if (form.size() >= stem.size() && form.starts_with(stem) &&
        OneOf(form.substr(stem.size()), endings))
      return true;
  }
  return false;
}

// True for a form of a verb that takes its object without a preposition, whether found in the
// spelled-out list or by stem and ending.
bool TakesDirectObject(const Text& form) {
  return OneOf(form, kDirectOtherForms) || FormOf(form, kDirectStemsFirstGroup, kFirstGroupEndings) ||
         FormOf(form, kDirectStemsRe, kReEndings);
}

}  // namespace

// Where the English uses exactly one of "him" or "her" as an object, turns French "lui" into "le"
// or "la" when it is the object of a verb that takes a direct object. The new text is built in
// out, and copied marks how much of the French has already been copied into it.
Text DirectObjectPronouns(const Text& english, const Text& french) {
  bool him = false, her = false;
  const std::vector<Token> e = Tokens(english);
  for (std::size_t i = 0; i < e.size(); ++i) {
    if (e[i].lower == "him") him = true;
    // "her" before a noun owns it ("her car"); as an object it ends the clause or
    // comes before a word that cannot follow a possessive.
    if (e[i].lower == "her") {
      static constexpr std::array<std::string_view, 14> kAfterObject = {
          "to",   "for",  "and",  "again", "now",  "so",  "too",
          "here", "there", "back", "away", "out",  "up",  "down"};
      // The search for punctuation starts at "her" itself, so a mark found before the next word's
      // start means "her" ends its clause; when there is no next word, the check stops before e[i
      // + 1] is read.
      const bool last = i + 1 == e.size() || english.find_first_of(",.!?;", e[i].start) <
                                                 e[i + 1].start;
      if (last || OneOf(e[i + 1].lower, kAfterObject)) her = true;
    }
  }
  // If both or neither occur, there is no single gender to choose, so the French is returned
  // unchanged.
  if (him == her) return french;
  const Text pronoun = him ? "le" : "la";
  static constexpr std::array<std::string_view, 12> kPrepositions = {
      "\xE0", "avec", "chez", "contre", "entre", "sur", "sous", "vers", "et", "ou", "que", "sans"};
  const std::vector<Token> f = Tokens(french);
  Text out;
  std::size_t copied = 0;
  for (std::size_t i = 0; i < f.size(); ++i) {
    // A command: "Tue-lui" (the hyphen keeps it one word).
    if (f[i].lower.size() > 4 && f[i].lower.ends_with("-lui") &&
        TakesDirectObject(f[i].lower.substr(0, f[i].lower.size() - 4))) {
      // at is where "lui" starts inside the hyphenated word; only those three letters are
      // replaced, so "Tue-lui" becomes "Tue-le".
      const std::size_t at = f[i].end - 3;
      out += french.substr(copied, at - copied) + pronoun;
      copied = at + 3;
      continue;
    }
    // The last word is checked only in its hyphenated form above, because a plain "lui" needs a
    // verb after it.
    if (i + 1 >= f.size()) break;
    if (f[i].lower != "lui" || !Adjacent(french, f[i], f[i + 1])) continue;
    // A "lui" after a preposition or conjunction ("avec lui") is a stressed pronoun and stays as
    // it is.
    if (i > 0 && OneOf(f[i - 1].lower, kPrepositions)) continue;
    // "Je lui tuerai", or in a compound tense "Je lui ai vu".
    static constexpr std::array<std::string_view, 9> kAvoir = {
        "ai", "as", "a", "avons", "avez", "ont", "avais", "avait", "aurai"};
    // The compound case is "lui", then a listed avoir form, then a participle that
    // TakesDirectObject knows, all touching; otherwise the next word itself must take a direct
    // object.
    const bool compound = OneOf(f[i + 1].lower, kAvoir) && i + 2 < f.size() &&
                          Adjacent(french, f[i + 1], f[i + 2]) && TakesDirectObject(f[i + 2].lower);
    if (!compound && !TakesDirectObject(f[i + 1].lower)) continue;
    out += french.substr(copied, f[i].start - copied);
    // A capital on "lui" carries over to the new pronoun.
    out += IsUpperLetter(french[f[i].start]) ? Text(1, UpperLetter(pronoun[0])) + pronoun.substr(1)
                                             : pronoun;
    copied = f[i].end;
  }
  return out + french.substr(copied);
}

}  // namespace vokabino

namespace vokabino {
namespace {

enum class Number { Singular, Plural };
// What a determiner shows about its noun; gender stays Unknown for plurals, shared possessives and
// an elided "l'".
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
  // These give the number but no gender; the noun's gender is then left to the judge.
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
  // A stranded preposition at the end means the question asks about something else ("What is it
  // for?").
  if (OneOf(e.back().lower, kStranded)) return false;
  if (e[0].lower == "what's") return true;
  return e.size() > 1 && e[0].lower == "what" &&
         (e[1].lower == "is" || e[1].lower == "are" || e[1].lower == "was" || e[1].lower == "were");
}

}  // namespace

// Rewrites French "what is" questions that were carried over word for word, in three shapes: a
// question word followed by a badly built verb group, "Qui est-ce qui est", and "ce qui" or
// "qu'est-ce qui" before a form of être, which becomes quel or quelle with a verb that agrees with
// the determiner. Only lines that end in "?" and have at least three tokens are touched.
Text RepairWhatIsQuestions(const Text& english, const Text& french, const FrenchJudge& judge) {
  const Text trimmed = TrimSpaces(french);
  if (trimmed.empty() || trimmed.back() != '?') return french;
  const std::vector<Token> w = Tokens(french);
  if (w.size() < 3) return french;
  // Replaces everything from the start of word first to the end of word last, and keeps the rest
  // of the line, including blanks and the "?".
  auto replaceWords = [&](std::size_t first, std::size_t last, const Text& with) {
    return french.substr(0, w[first].start) + with + french.substr(w[last].end);
  };

  // "Où il est mon argent ?", "Quand c'est la fête ?", "Où est mes clés ?"
  if (w[0].lower == "o\xF9" || w[0].lower == "quand" || w[0].lower == "comment") {
    std::size_t verbEnd = 0;  // the last word of the verb group
    // past reads the second and third words before verbEnd is chosen; the line has at least three
    // tokens here, so both exist.
    const bool past = w[verbEnd + 1].lower == "\xE9tait" ||
                      (w.size() > 3 && w[2].lower == "\xE9tait") || w[1].lower == "c'\xE9tait";
    // When a subject pronoun stands before the verb, it goes as well: in "Où il est mon argent ?",
    // words one and two become "est".
    if ((w[1].lower == "il" || w[1].lower == "elle") && w.size() > 3 &&
        (w[2].lower == "est" || w[2].lower == "\xE9tait"))
      verbEnd = 2;
    else if (w[1].lower == "c'est" || w[1].lower == "est" || w[1].lower == "c'\xE9tait" ||
             w[1].lower == "\xE9tait")
      verbEnd = 1;
    // The verb is rebuilt only when a determiner follows it, and the determiner's number picks the
    // form, so "Où est mes clés ?" gets "sont" from "mes".
    if (verbEnd > 0 && verbEnd + 1 < w.size()) {
      if (const auto facts = DeterminerOf(w[verbEnd + 1].lower)) {
        const bool plural = facts->number == Number::Plural;
        const Text verb = past ? (plural ? "\xE9taient" : "\xE9tait") : (plural ? "sont" : "est");
        return replaceWords(1, verbEnd, verb);
      }
    }
    // This branch always returns, so a question of this shape never reaches the rules below.
    return french;
  }

  // "Qui est-ce qui est votre père ?"
  if (w.size() > 4 && w[0].lower == "qui" && w[1].lower == "est-ce" && w[2].lower == "qui" &&
      w[3].lower == "est")
    return replaceWords(0, 3, french.substr(w[0].start, w[0].end - w[0].start) + " est");

  // "Ce qui est votre problème ?", "Qu'est-ce qui était son nom ?"
  if (!AsksWhatIs(Tokens(english))) return french;
  // verb is the index of the form of être; 0 means that neither shape matched.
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
  // Only these three forms are handled; with any other verb the line is left alone.
  if (be != "est" && be != "sont" && be != "\xE9tait") return french;
  const auto facts = DeterminerOf(w[verb + 1].lower);
  if (!facts) return french;
  FrenchGender gender = facts->gender;
  const Text noun = NounAfter(w, verb + 1);
  // "mon", "ton" and "son" also stand before a feminine noun that opens with a
  // vowel ("son adresse").
  const bool vowelNoun = !noun.empty() && Text("aeiouh\xE2\xE0\xE9\xE8\xEA\xEE\xF4\xFB").find(noun[0]) != Text::npos;
  const Text& determiner = w[verb + 1].lower;
  // Before a noun starting with a vowel, a masculine-looking possessive says nothing about gender,
  // so the judge decides instead.
  if (vowelNoun && (determiner == "mon" || determiner == "ton" || determiner == "son"))
    gender = FrenchGender::Unknown;
  // genderOf is optional and is called only when it is set and there is a noun; an Unknown answer
  // keeps the earlier value, which then gives "quel".
  if (gender == FrenchGender::Unknown && judge.genderOf && !noun.empty()) {
    const FrenchGender judged = judge.genderOf(noun);
    if (judged != FrenchGender::Unknown) gender = judged;
  }
  const bool plural = facts->number == Number::Plural;
  Text quel = gender == FrenchGender::Feminine ? "quelle" : "quel";
  if (plural) quel += "s";
  // "était" keeps the past tense, while est and sont follow the determiner's number, so "sont"
  // before a singular determiner becomes "est"; "Ce qui est votre problème ?", with problème
  // judged masculine, gives "Quel est votre problème ?".
  Text tense = be == "\xE9tait" ? (plural ? "\xE9taient" : "\xE9tait") : (plural ? "sont" : "est");
  // The capital of the line's first word passes to quel.
  if (IsUpperLetter(french[w[0].start])) quel[0] = UpperLetter(quel[0]);
  return replaceWords(0, verb, quel + " " + tense);
}

// Replaces "ce que pour" with "quoi", and a question word plus "pour" with the question word
// alone, when an infinitive follows and all the words touch: "Je ne sais pas ce que pour faire"
// gives "Je ne sais pas quoi faire". out receives the text up to each match, then copied jumps to
// the infinitive.
Text QuestionWordBeforeInfinitive(const Text& french) {
  const std::vector<Token> w = Tokens(french);
  Text out;
  std::size_t copied = 0;
  for (std::size_t i = 0; i + 1 < w.size(); ++i) {
    std::size_t asked = i;  // the question word's first word
    Text question;
    if (w[i].lower == "ce" && i + 2 < w.size() && w[i + 1].lower == "que" &&
        w[i + 2].lower == "pour") {
      question = "quoi";
      // i moves past the matched words before the checks below, so when the checks fail, those
      // words are not tried again as a new start.
      i += 2;
    } else if ((w[i].lower == "o\xF9" || w[i].lower == "comment" || w[i].lower == "quand") &&
               w[i + 1].lower == "pour") {
      question = french.substr(w[i].start, w[i].end - w[i].start);
      i += 1;
    } else {
      continue;
    }
    // i is now "pour"; the infinitive follows it.
    if (i + 1 >= w.size() ||
        !LooksInfinitive(french.substr(w[i + 1].start, w[i + 1].end - w[i + 1].start), w[i + 1].lower))
      continue;
    bool together = true;
    // Adjacency is checked from the question's first word up to and including the pair of "pour"
    // and the infinitive.
    for (std::size_t k = asked; k <= i; ++k) together = together && Adjacent(french, w[k], w[k + 1]);
    if (!together) continue;
    // For "ce que", "quoi" takes the capital of "Ce"; the other question words are copied from the
    // line and already keep their own case.
    if (IsUpperLetter(french[w[asked].start])) question[0] = UpperLetter(question[0]);
    out += french.substr(copied, w[asked].start - copied) + question + " ";
    copied = w[i + 1].start;
  }
  return out + french.substr(copied);
}

// For an English command beginning "Don't" or "Do not" that is not a question, turns the French
// second person plural imperfect after "ne" into the command form. A leading "vous" or "tu" is
// removed first, and the new form is used only when judge.knowsWord accepts it.
Text RepairNegativeCommand(const Text& english, const Text& french, const FrenchJudge& judge) {
  const std::vector<Token> e = Tokens(english);
  const bool command = !e.empty() && (e[0].lower == "don't" || e[0].lower == "don\x92t" ||
                                      (e.size() > 1 && e[0].lower == "do" && e[1].lower == "not"));
  // "Don't you know?" asks; it commands nothing.
  const std::size_t after = e.size() > 1 && e[0].lower == "do" ? 2 : 1;
  // after points to the word that follows the negation; a subject pronoun there ("Don't you know")
  // makes the sentence a question.
  if (!command || TrimSpaces(english).ends_with('?') ||
      (after < e.size() && IsEnglishSubjectPronoun(e[after].lower)))
    return french;
  std::vector<Token> f = Tokens(french);
  if (f.empty()) return french;
  Text out = french;
  // "Vous ne ...", "Tu n'oublies pas ...": the subject goes, the case stays.
  if (f.size() > 1 && (f[0].lower == "vous" || f[0].lower == "tu") &&
      (f[1].lower == "ne" || f[1].lower.starts_with("n'"))) {
    const bool capital = IsUpperLetter(out[f[0].start]);
    // The cut runs from the subject's start to the next word's start, taking the blank with it;
    // the letter now at that offset is the first one of "ne", raised to a capital if the subject
    // had one.
    out = out.substr(0, f[0].start) + out.substr(f[1].start);
    if (capital) out[f[0].start] = UpperLetter(out[f[0].start]);
    f = Tokens(out);
  }
  if (f.empty() || !(f[0].lower == "ne" || f[0].lower.starts_with("n'"))) return out;
  // The verb: the first word after "ne" and its object pronouns ("n'oubliez" is
  // one word with its "n'").
  std::size_t v = f[0].lower == "ne" ? 1 : 0;
  while (v < f.size() && OneOf(f[v].lower, kObjectPronouns)) ++v;
  if (v >= f.size()) return out;
  // When "n'" is joined to the verb, v is 0 and the verb is the first word, so the form is taken
  // after its last apostrophe.
  Text verb = f[v].lower;
  const std::size_t apostrophe = verb.rfind('\'');
  const std::size_t stemAt = apostrophe == Text::npos ? 0 : apostrophe + 1;
  const Text form = verb.substr(stemAt);
  // Forms under five letters, or not ending in "iez", are left as they are; a regular "mangiez"
  // becomes "mang" + "ez", giving "mangez", and four irregular verbs are spelled out in full.
  if (form.size() < 5 || !form.ends_with("iez")) return out;
  Text present;
  if (form == "disiez") present = "dites";
  else if (form == "faisiez") present = "faites";
  else if (form == "\xE9tiez") present = "soyez";
  else if (form == "aviez") present = "ayez";
  else present = form.substr(0, form.size() - 3) + "ez";
  // Without a knowsWord callback, or when it rejects the word, the imperfect form stays.
  if (!judge.knowsWord || !judge.knowsWord(present)) return out;
  // at points past any elision, so only the verb's own letters are replaced: "n'arriviez" becomes
  // "n'arrivez".
  const std::size_t at = f[v].start + stemAt;
  return out.substr(0, at) + present + out.substr(at + form.size());
}

// Joins a pronoun that was spelled out after the object of a command: "Donne-le à moi." gives
// "Donne-le-moi.", and "eux" takes its joined form "leur".
Text JoinedPronounsAfterCommand(const Text& french) {
  Text out = french;
  static constexpr std::string_view kObjects[] = {"-le \xE0 ", "-la \xE0 ", "-les \xE0 "};
  struct Person {
    std::string_view stressed, joined;
  };
  static constexpr Person kPersons[] = {{"moi", "moi"}, {"lui", "lui"}, {"nous", "nous"}, {"eux", "leur"}};
  for (std::string_view object : kObjects) {
    // After a rewrite, the search resumes one character past the match in the shorter line; the
    // first person that fits is used.
    for (std::size_t at = out.find(object); at != Text::npos; at = out.find(object, at + 1)) {
      const std::size_t personAt = at + object.size();
      for (const Person& person : kPersons) {
        const std::size_t end = personAt + person.stressed.size();
        if (out.compare(personAt, person.stressed.size(), person.stressed) != 0) continue;
        // A letter right after the person word means it is part of a longer word ("nouveau" after
        // "nous"), which is left alone.
        if (end < out.size() && IsLetter(out[end])) continue;
        const std::size_t objectEnd = at + object.size() - 3;  // before " à "
        // objectEnd falls right after "-le", "-la" or "-les", so the new hyphen and person join it
        // with no blank.
        out = out.substr(0, objectEnd) + "-" + Text(person.joined) + out.substr(end);
        break;
      }
    }
  }
  return out;
}

// When the English opens with an imperative and is not a question, changes a tabled third person
// singular verb to the second person singular: "Prend-le" becomes "Prends-le" and "Ne le prend
// pas" becomes "Ne le prends pas". Only the first word that can be the verb is looked at, and at
// most one change is made.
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
  const std::vector<Token> f = Tokens(french);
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
  // bare is the word without a leading "n'" and without its hyphenated tail; only bare is
  // replaced, so "n'" and "-le" stay in place.
  const Text bare = verb.substr(from, hyphen == Text::npos ? Text::npos : hyphen - from);
  for (const Command& command : kCommands) {
    if (bare != command.third) continue;
    const std::size_t at = f[v].start + from;
    Text second(command.second);
    // The verb's capital, if any, passes to the new form.
    if (IsUpperLetter(french[at])) second[0] = UpperLetter(second[0]);
    return french.substr(0, at) + second + french.substr(at + bare.size());
  }
  return french;
}

// Where "qu'est-ce qu" stands inside a statement after a word, turns it into "ce qu": "Je sais
// qu'est-ce qu'il veut." gives "Je sais ce qu'il veut.". The search is case-sensitive, so a
// capitalised "Qu'est-ce" is never matched.
Text CeQueInStatements(const Text& french) {
  Text out = french;
  for (std::size_t at = out.find("qu'est-ce qu"); at != Text::npos;
       at = out.find("qu'est-ce qu", at + 1)) {
    // The sentence it stands in ends with "?": a question keeps it.
    const std::size_t end = out.find_first_of(".!?", at);
    // Only the first of ".!?" after the match counts; if none follows, the line is treated as a
    // statement.
    if (end != Text::npos && out[end] == '?') continue;
    // Opening a sentence (or the line) it asks; after a word it says "what".
    const std::size_t before = at == 0 ? Text::npos : out.find_last_not_of(' ', at - 1);
    // Nothing before the phrase, or a non-letter before it, means it opens a sentence and asks a
    // question; before + 1 == at means a letter touches it with no blank.
    if (before == Text::npos || !IsLetter(out[before]) || before + 1 == at) continue;
    // 12 is the length of "qu'est-ce qu"; the letters after it stay, so "qu'il" keeps its "il".
    out.replace(at, 12, "ce qu");
  }
  return out;
}

// After "je" or "tu", skipping "ne" and the object clitics, changes a listed third person singular
// form into that person's form: "tu a" gives "tu as" and "je n'est" gives "je ne suis". "en" is
// not among the clitics, so a verb after it is not reached.
Text SubjectVerbAgreement(const Text& french) {
  struct Agreement {
    std::string_view third, je, tu;
  };
  static constexpr Agreement kForms[] = {
      {"a", "ai", "as"},       {"est", "suis", "es"},   {"va", "vais", "vas"},
      {"peut", "peux", "peux"}, {"veut", "veux", "veux"}, {"fait", "fais", "fais"},
      {"dit", "dis", "dis"},   {"sait", "sais", "sais"}, {"doit", "dois", "dois"}};
  static constexpr std::array<std::string_view, 11> kClitics = {
      "me", "te", "se", "le", "la", "les", "lui", "nous", "vous", "leur", "y"};
  Text out = french;
  const std::vector<Token> w = Tokens(french);
  // Backwards, so that earlier places stay valid as forms grow.
  for (std::size_t s = w.size(); s-- > 0;) {
    const bool je = w[s].lower == "je";
    if (!je && w[s].lower != "tu") continue;
    std::size_t v = s + 1;
    if (v < w.size() && w[v].lower == "ne") ++v;
    while (v < w.size() && OneOf(w[v].lower, kClitics)) ++v;
    if (v >= w.size()) continue;
    // "m'a", "n'est", "l'a": the form after the last apostrophe.
    const std::size_t apostrophe = w[v].lower.rfind('\'');
    const std::size_t from = apostrophe == Text::npos ? 0 : apostrophe + 1;
    const Text form = w[v].lower.substr(from);
    for (const Agreement& agreement : kForms) {
      if (form != agreement.third) continue;
      const Text agreed(je ? agreement.je : agreement.tu);
      // For "tu", "n'est" becomes "n'es", keeping the elision before the vowel; for "je", the
      // replacement starts at the apostrophe, so "n'est" becomes "ne suis".
      if (from > 0 && !IsVowelStart(agreed[0])) {
        // "n'est" for "je" is "ne suis": the elision goes with the vowel.
        out.replace(w[v].start + from - 1, form.size() + 1, "e " + agreed);
      } else {
        out.replace(w[v].start + from, form.size(), agreed);
      }
      break;
    }
  }
  return out;
}

}  // namespace vokabino
