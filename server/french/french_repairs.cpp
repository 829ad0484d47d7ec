#include "server/french/french_repairs.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "server/french/french_words.h"
#include "server/french/repair_words.h"

namespace vokabino {
namespace {

// An English "I" inside the line that the French lost: "je" goes before a verb
// form only the first person has ("ce qu'ai senti" -> "ce que je ai senti",
// elision follows), ahead of its object pronouns ("heureux l'ai fait" ->
// "heureux je l'ai fait").
Text RestoreInnerFirstPerson(const Text& english, Text french) {
  const std::vector<Text> englishPieces = [&] {
    std::vector<Text> all;
    for (const Piece& p : PiecesWithPlaces(english)) all.push_back(p.lower);
    return all;
  }();
  auto frenchFirstPersons = [&] {
    std::ptrdiff_t n = 0;
    for (const Piece& p : PiecesWithPlaces(french)) n += (p.lower == "je" || p.lower == "j") ? 1 : 0;
    return n;
  };
  std::ptrdiff_t missing = std::count(englishPieces.begin(), englishPieces.end(), "i") - frenchFirstPersons();
  static constexpr std::array<std::string_view, 7> kFirstPersonOnly = {
      "ai", "suis", "vais", "peux", "veux", "sais", "dois"};
  static constexpr std::array<std::string_view, 16> kClitics = {
      "me", "m", "te", "t", "se", "s", "le", "la", "les", "l", "lui", "leur", "y", "en", "ne", "n"};
  static constexpr std::array<std::string_view, 14> kSubjects = {
      "je", "j", "tu", "il", "elle", "on", "nous", "vous", "ils", "elles", "ce", "c", "qui", "ça"};
  auto in = [](const auto& list, const Text& word) {
    return std::find(list.begin(), list.end(), word) != list.end();
  };
  while (missing > 0) {
    const std::vector<Piece> pieces = PiecesWithPlaces(french);
    bool inserted = false;
    for (std::size_t i = 0; i < pieces.size() && !inserted; ++i) {
      if (!in(kFirstPersonOnly, pieces[i].lower)) continue;
      std::size_t group = i;
      while (group > 0 && in(kClitics, pieces[group - 1].lower)) --group;
      if (group > 0 && in(kSubjects, pieces[group - 1].lower)) continue;
      if (group == 0) continue;  // the opening is RestoreSubject's
      const Piece& head = pieces[group];
      const Piece& before = pieces[group - 1];
      if (before.lower == "i" && french[before.start] == 'I') {
        // The English pronoun left in ("qu'I veux"): "que je veux".
        const bool elided = !before.wordStart && group >= 2 && pieces[group - 2].lower == "qu";
        if (elided) {
          french.replace(pieces[group - 2].start, head.start - pieces[group - 2].start,
                         french.substr(pieces[group - 2].start, 2) + "e je ");
        } else {
          french.replace(before.start, 1, "je");
        }
      } else if (head.wordStart) {
        french.insert(head.start, "je ");
      } else if (pieces[group - 1].lower == "qu") {
        // "qu'ai" -> "que je ai": the elision is redone afterwards.
        french.replace(pieces[group - 1].start, head.start - pieces[group - 1].start,
                       french.substr(pieces[group - 1].start, 2) + "e je ");
      } else {
        continue;
      }
      inserted = true;
    }
    if (!inserted) break;
    --missing;
  }
  return french;
}


// A question word in front of the subject ("Where she goes?" / "Où va ?") is
// set aside on both sides, and the subject after it restored as at a line's
// start ("Où elle va ?", "Pourquoi il pleure ?" -> "Pourquoi elle pleure ?").
Text RestoreAskedOrOpeningSubject(const Text& english, const Text& french) {
  const std::vector<WordSpan> e = FindWords(english);
  const std::vector<WordSpan> f = FindWords(french);
  struct Asking {
    std::string_view english;
    std::string_view french;
  };
  static constexpr Asking kAsking[] = {
      {"where", "o\xF9"}, {"why", "pourquoi"}, {"when", "quand"}, {"how", "comment"}};
  if (e.size() >= 3 && f.size() >= 2) {
    const Text asked = LowerText(english.substr(e[0].start, e[0].length));
    const Text subject = LowerText(english.substr(e[1].start, e[1].length));
    const Text frenchAsked = LowerText(french.substr(f[0].start, f[0].length));
    for (const Asking& a : kAsking) {
      if (asked != a.english || frenchAsked != a.french) continue;
      if (!IsEnglishSubjectPronoun(subject)) break;
      return french.substr(0, f[1].start) +
             RestoreOpeningSubject(english.substr(e[1].start), french.substr(f[1].start));
    }
  }
  // A word or two and a comma before the subject or command ("Listen, I ...",
  // "Okay, we ...", "Tom, open it"): the remainders are mended after the French
  // comma, when one comes as early.
  const std::size_t englishComma = english.find(',');
  const std::size_t frenchComma = french.find(',');
  if (englishComma != Text::npos && frenchComma != Text::npos) {
    auto after = [](const std::vector<WordSpan>& words, std::size_t at) {
      std::size_t i = 0;
      while (i < words.size() && words[i].start < at) ++i;
      return i;
    };
    const std::size_t e1 = after(e, englishComma);
    const std::size_t f1 = after(f, frenchComma);
    const bool subjectOrCommand =
        e1 < e.size() &&
        (IsEnglishSubjectPronoun(LowerText(english.substr(e[e1].start, e[e1].length))) ||
         OpensWithImperative(english.substr(e[e1].start)));
    if (e1 >= 1 && e1 <= 2 && f1 >= 1 && f1 <= 3 && f1 < f.size() && subjectOrCommand)
      return french.substr(0, f[f1].start) +
             RestoreOpeningSubject(english.substr(e[e1].start), french.substr(f[f1].start));
  }
  return RestoreOpeningSubject(english, french);
}

// "te" before "ne" is a subject the pivot took for an object: French puts the
// object pronoun after "ne" ("ne te"), so "te ne" is always "tu ne"; and
// "t'est" is "tu es" unless a subject follows its hyphen ("T'est-il arrivé");
// "t'a" after an opening question word is "tu as".
Text SubjectForTeBeforeNe(const Text& french) {
  Text out = french;
  for (std::size_t at = out.find("te n"); at != Text::npos; at = out.find("te n", at + 2)) {
    const bool wordStart = at == 0 || out[at - 1] == ' ';
    const bool ne = out.compare(at + 3, 3, "ne ") == 0 || out.compare(at + 3, 2, "n'") == 0 ||
                    out.compare(at + 3, 2, "n\x92") == 0;
    if (wordStart && ne) out[at + 1] = 'u';
  }
  // After a question word opening the line, "t'a" + participle ("Pourquoi t'a
  // fait cela ?") is the subject "tu" and its auxiliary: "tu as". Elsewhere
  // "t'a" is an object ("il t'a vu") and stays.
  {
    const std::vector<Token> t = Tokens(out);
    static constexpr std::array<std::string_view, 4> kAsking = {"pourquoi", "comment", "o\xF9", "quand"};
    if (t.size() > 2 && OneOf(t[0].lower, kAsking) && t[1].lower == "t'a" &&
        out.compare(t[1].start, 3, "t'a") == 0)
      out.replace(t[1].start, 3, "tu as");
  }
  // "t'est" ("Pourquoi t'est ici ?") is "te" elided before "est", which no
  // object pronoun can be: the subject "tu" and its own "es".
  for (std::size_t at = out.find("t'est"); at != Text::npos; at = out.find("t'est", at + 1)) {
    const bool wordStart = at == 0 || !IsLetter(out[at - 1]);
    // "T'est-il arrivé ...?" is right: the pronoun after the hyphen is the subject.
    const bool wordEnd = at + 5 == out.size() || (!IsLetter(out[at + 5]) && out[at + 5] != '-');
    if (wordStart && wordEnd) out.replace(at, 5, IsUpperLetter(out[at]) ? "Tu es" : "tu es");
  }
  return out;
}

}  // namespace

Text RestoreSubject(const Text& english, const Text& french) {
  return RestoreInnerFirstPerson(english,
                                 RestoreAskedOrOpeningSubject(english, SubjectForTeBeforeNe(french)));
}

namespace {

// The verb after an opening subject pronoun that the pivot gave the third
// person singular's ending in the imperfect or conditional takes the pronoun's
// ending ("je voudrait" -> "je voudrais", "tu te plairait" -> "tu te plairais",
// "nous voudrait" -> "nous voudrions"), past its object pronouns.
Text ImperfectEndingFor(std::string_view pronoun, Text french) {
  const std::string_view ending = pronoun == "je" || pronoun == "tu" ? "ais"
                                  : pronoun == "nous"                 ? "ions"
                                  : pronoun == "vous"                 ? "iez"
                                  : pronoun == "ils"                  ? "aient"
                                                                      : "ait";
  static constexpr std::array<std::string_view, 13> kClitics = {
      "me", "m", "te", "t", "le", "la", "les", "l", "lui", "leur", "y", "en", "ne"};
  const std::vector<Piece> pieces = PiecesWithPlaces(french);
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    const Text& word = pieces[i].lower;
    if (word.size() > 4 && word.ends_with("ait")) {
      french.replace(pieces[i].start + word.size() - 3, 3, ending);
      break;
    }
    if (std::find(kClitics.begin(), kClitics.end(), word) == kClitics.end() && word != "n") break;
  }
  return french;
}

}  // namespace

Text RestoreOpeningSubject(const Text& english, const Text& french) {
  const std::vector<WordSpan> englishWords = FindWords(english);
  const std::vector<WordSpan> frenchWords = FindWords(french);
  if (englishWords.empty() || frenchWords.empty()) return french;
  const std::vector<Text> opening =
      WordPieces(english.substr(englishWords.front().start, englishWords.front().length));
  std::vector<Text> pieces;
  bool politeVerb = false;
  for (const WordSpan& span : frenchWords) {
    for (Text& piece : WordPieces(french.substr(span.start, span.length))) {
      politeVerb = politeVerb || (piece.size() > 3 && piece.ends_with("ez"));
      pieces.push_back(std::move(piece));
    }
  }
  auto holds = [&](std::string_view p) { return std::find(pieces.begin(), pieces.end(), p) != pieces.end(); };
  struct Person {
    std::string_view english;
    std::string_view french;
    std::array<std::string_view, 3> counterparts;
  };
  const Person persons[] = {
      {"i", "je", {"je", "j", ""}},
      {"he", "il", {"il", "", ""}},
      {"she", "elle", {"elle", "", ""}},
      {"we", "nous", {"nous", "on", ""}},
      {"they", "ils", {"ils", "elles", "on"}},
      {"you", politeVerb ? "vous" : "tu", {"tu", "vous", "t"}},
  };
  if (OpensWithImperative(english)) {
    // A pro-drop pivot reads a command as a third person ("Premsa ..." -> "Il
    // presse ..."); a command has no subject.
    const WordSpan& first = frenchWords.front();
    if (frenchWords.size() > 1 && LowerText(french.substr(first.start, first.length)) == "il")
      return french.substr(0, first.start) + french.substr(frenchWords[1].start);
    return french;
  }
  for (const Person& person : persons) {
    if (opening.front() != person.english) continue;
    const WordSpan& first = frenchWords.front();
    const Text firstLower = LowerText(french.substr(first.start, first.length));
    if (std::any_of(person.counterparts.begin(), person.counterparts.end(),
                    [&](std::string_view c) { return !c.empty() && holds(c); })) {
      // "je" and "tu" never take the third person's "-ait" ("Je te voudrait voir").
      const bool singular = firstLower == "je" || firstLower == "tu";
      return singular && firstLower == person.french ? ImperfectEndingFor(person.french, french) : french;
    }
    if (firstLower == "je" && (person.english == "he" || person.english == "she")) {
      // A pivot that made up "je" for a third person ("Je ne m'ai jamais dit"
      // for "He never told me") gave its auxiliary the first person too.
      Text mended = french.substr(0, first.start) + Text(person.french) + french.substr(first.start + first.length);
      const std::ptrdiff_t shift = static_cast<std::ptrdiff_t>(person.french.size()) -
                                   static_cast<std::ptrdiff_t>(first.length);
      for (const Piece& piece : PiecesWithPlaces(french)) {
        if (piece.start <= first.start) continue;
        const std::size_t at = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(piece.start) + shift);
        if (piece.lower == "ai") {
          mended.replace(at, 2, "a");
          break;
        }
        if (piece.lower == "suis") {
          mended.replace(at, 4, "est");
          break;
        }
      }
      return mended;
    }
    if (firstLower == "il") {
      if (person.english == "he") return french;
      Text mended = french.substr(0, first.start) + Text(person.french) + french.substr(first.start + first.length);
      mended = ImperfectEndingFor(person.french, mended);
      return mended;
    }
    return ImperfectEndingFor(person.french,
                              french.substr(0, first.start) + Text(person.french) + " " + french.substr(first.start));
  }
  return french;
}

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

// Replaces [start, end) of text, keeping a capital the replaced text began with.
Text Splice(const Text& text, std::size_t start, std::size_t end, const Text& with) {
  return text.substr(0, start) + WithCaseOf(text.substr(start, end - start), with) + text.substr(end);
}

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
Text RepairNegatedArticle(Text french) {
  static constexpr std::array<std::string_view, 12> kEtre = {
      "est", "suis", "es", "sommes", "\xEAtes", "sont", "\xE9tait", "\xE9tais", "\xE9taient",
      "\xEAtre", "sera", "c'est"};
  for (bool changed = true; changed;) {
    changed = false;
    const std::vector<Token> t = Tokens(french);
    bool ne = false;
    for (std::size_t i = 0; i + 2 < t.size(); ++i) {
      const Text first = WordPieces(t[i].lower).front();
      ne = ne || first == "ne" || first == "n";
      if (!ne || t[i].lower != "pas") continue;
      const Text& article = t[i + 1].lower;
      if (article != "un" && article != "une" && article != "des") continue;
      if (t[i + 1].start != t[i].end + 1 || t[i + 2].start != t[i + 1].end + 1) continue;
      bool afterEtre = false;
      for (std::size_t k = 0; k < i; ++k) {
        for (const Text& piece : WordPieces(t[k].lower))
          afterEtre = afterEtre || std::find(kEtre.begin(), kEtre.end(), piece) != kEtre.end();
        afterEtre = afterEtre || t[k].lower == "c'est" || t[k].lower == "n'est";
      }
      if (afterEtre) continue;
      const bool vowel = IsVowelStart(french[t[i + 2].start]);
      french = Splice(french, t[i + 1].start, t[i + 2].start, vowel ? "d'" : "de ");
      changed = true;
      break;
    }
  }
  return french;
}

// The few French adjectives that stand before the noun ("bon", "petit",
// "meilleur", "vieux", "nouveau", "beau", "jeune", "joli", "long", "gros",
// "mauvais", "autre") in all their forms; "grand", "dernier" and "vrai" change
// meaning with their place and are left.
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

}  // namespace

Text AimerForLove(const Text& english, const Text& french) {
  bool love = false;
  for (const Token& t : Tokens(english)) {
    if (t.lower == "want" || t.lower == "wants" || t.lower == "wanted" || t.lower == "would" ||
        t.lower == "wish")
      return french;  // "vouloir" may be meant
    love = love || t.lower == "love" || t.lower == "loves" || t.lower == "loved";
  }
  if (!love) return french;
  // "vouloir" in each form the pivots give, and "aimer" in the same person and tense.
  static constexpr std::pair<std::string_view, std::string_view> kForms[] = {
      {"veut", "aime"},         {"voulons", "aimons"},     {"voulez", "aimez"},
      {"veulent", "aiment"},    {"voulais", "aimais"},     {"voulait", "aimait"},
      {"voulions", "aimions"},  {"vouliez", "aimiez"},     {"voulaient", "aimaient"},
      {"voulu", "aim\xE9"},     {"vouloir", "aimer"},      {"voudrais", "aimerais"},
      {"voudrait", "aimerait"}, {"voudrai", "aimerai"},    {"voudra", "aimera"}};
  Text out = french;
  const std::vector<Token> t = Tokens(french);
  for (std::size_t i = t.size(); i-- > 0;) {
    Text form;
    if (t[i].lower == "veux") {
      // "je veux" or "tu veux", object pronouns between ("tu me veux").
      static constexpr std::array<std::string_view, 9> kClitics = {"me", "te", "le", "la", "les",
                                                                   "lui", "nous", "vous", "ne"};
      std::size_t subject = i;
      while (subject > 0 &&
             std::find(kClitics.begin(), kClitics.end(), t[subject - 1].lower) != kClitics.end())
        --subject;
      form = subject > 0 && t[subject - 1].lower == "tu" ? "aimes" : "aime";
    } else {
      for (const auto& [vouloir, aimer] : kForms)
        if (t[i].lower == vouloir) form = Text(aimer);
    }
    if (form.empty()) continue;
    std::size_t start = t[i].start;
    form = WithCaseOf(out.substr(start, 1), form);
    out.replace(start, t[i].end - start, form);
    // Loving takes a direct object: "lui veux" -> "l'aime", "lui ai voulu" ->
    // "l'ai aimé".
    std::size_t object = i;
    static constexpr std::array<std::string_view, 6> kHaving = {"ai", "as", "a", "avons", "avez", "ont"};
    if (object > 0 && std::find(kHaving.begin(), kHaving.end(), t[object - 1].lower) != kHaving.end())
      --object;
    if (object > 0 && t[object - 1].lower == "lui" && t[object - 1].end + 1 == t[object].start)
      out.replace(t[object - 1].start, 4, WithCaseOf(out.substr(t[object - 1].start, 1), "l'"));
  }
  return out;
}

Text VoiciForHereIs(const Text& english, const Text& french) {
  const Text englishLower = LowerText(TrimSpaces(english));
  if (!(englishLower.starts_with("here is ") || englishLower.starts_with("here's ") ||
        englishLower.starts_with("here are ")))
    return french;
  const std::size_t start = french.find_first_not_of(' ');
  if (start == Text::npos) return french;
  const Text lower = LowerText(french.substr(start));
  for (std::string_view opening : {"ici c'est ", "ici ce sont ", "ici est ", "ici sont "}) {
    if (lower.starts_with(opening))
      return french.substr(0, start) + WithCaseOf(french.substr(start, 1), "voici ") +
             french.substr(start + opening.size());
  }
  return french;
}

Text StressedPronounsAtClauseEnd(const Text& french) {
  Text out = french;
  const std::vector<Token> t = Tokens(french);
  for (std::size_t i = t.size(); i-- > 0;) {
    if (t[i].lower != "me" && t[i].lower != "te") continue;
    const std::size_t next = french.find_first_not_of(' ', t[i].end);
    const bool clauseEnd = next == Text::npos || Text(".,!?;:").find(french[next]) != Text::npos;
    if (!clauseEnd) continue;
    out.replace(t[i].start, 2, WithCaseOf(french.substr(t[i].start, 1), t[i].lower == "me" ? "moi" : "toi"));
  }
  return out;
}

Text PrepositionsBeforePronouns(const Text& french) {
  static constexpr std::array<std::string_view, 10> kStressed = {
      "moi", "toi", "lui", "elle", "nous", "vous", "eux", "elles", "\xE7" "a", "cela"};
  Text out = french;
  const std::vector<Token> t = Tokens(french);
  for (std::size_t i = t.size(); i-- > 1;) {
    if (std::find(kStressed.begin(), kStressed.end(), t[i].lower) == kStressed.end()) continue;
    const Text& before = t[i - 1].lower;
    if (t[i - 1].end + 1 != t[i].start) continue;
    // English "for" read as the conjunction, "about" as "approximately".
    const Text with = before == "puisque" ? "pour" : before == "environ" ? "\xE0 propos de" : "";
    if (with.empty()) continue;
    out.replace(t[i - 1].start, t[i - 1].end - t[i - 1].start, WithCaseOf(french.substr(t[i - 1].start, 1), with));
  }
  return out;
}

Text IlYaForYa(const Text& french) {
  Text out = french;
  const std::vector<Token> t = Tokens(french);
  for (std::size_t i = t.size(); i-- > 0;) {
    if (t[i].lower != "y" || i + 1 >= t.size()) continue;
    const Text& verb = t[i + 1].lower;
    if (verb != "a" && verb != "avait" && verb != "aura" && verb != "aurait" && verb != "eu") continue;
    // At the line's start or a sentence's: "Y a un problème." -> "Il y a un problème."
    const std::size_t before = t[i].start == 0 ? Text::npos : french.find_last_not_of(' ', t[i].start - 1);
    if (before != Text::npos && Text(".!?-\"").find(french[before]) == Text::npos) continue;
    out.replace(t[i].start, 1, WithCaseOf(french.substr(t[i].start, 1), "il y"));
  }
  return out;
}

Text RepairGrammar(const Text& english, const Text& french) {
  const Text mended = RepairAdjectiveOrder(RepairNegatedArticle(RepairSoAsSoonAs(
      english, RepairAnyWords(english, RepairCEst(english, AimerForLove(english, french))))));
  return IlYaForYa(PrepositionsBeforePronouns(StressedPronounsAtClauseEnd(VoiciForHereIs(english, mended))));
}

Text RepairFormOfAddress(const Text& french, const FrenchJudge& judge) {
  const std::vector<Piece> pieces = PiecesWithPlaces(french);
  bool informal = false;
  for (const Piece& p : pieces) {
    if (p.lower == "vous") return french;
    informal = informal || p.lower == "tu" || p.lower == "te" || p.lower == "toi" ||
               (p.lower == "t" && !p.wordStart);
  }
  if (!informal || !judge.genderOf) return french;
  Text result = french;
  // Right to left, so earlier places stay valid.
  for (std::size_t i = pieces.size(); i-- > 0;) {
    const Piece& p = pieces[i];
    if (!p.wordStart || (p.lower != "votre" && p.lower != "vos")) continue;
    Text with;
    if (p.lower == "vos") {
      with = "tes";
    } else if (i + 1 < pieces.size()) {
      const Piece& noun = pieces[i + 1];
      const Text nounText = french.substr(noun.start, noun.lower.size());
      if (IsVowelStart(french[noun.start])) {
        with = "ton";
      } else if (const FrenchGender gender = judge.genderOf(nounText); gender != FrenchGender::Unknown) {
        with = gender == FrenchGender::Masculine ? "ton" : "ta";
      }
    }
    if (with.empty()) continue;
    result = Splice(result, p.start, p.start + p.lower.size(), with);
  }
  return result;
}

Text TranslateLeftoverWords(const Text& english, const RouteCandidate& chosen,
                            const FrenchJudge& judge) {
  if (judge.dictionary == nullptr) return chosen.french;
  const std::vector<WordSpan> englishWords = FindWords(english);
  // English words that may be translated: any but capitalised ones past the first.
  std::vector<Text> translatable;
  for (std::size_t i = 0; i < englishWords.size(); ++i) {
    const Text word = english.substr(englishWords[i].start, englishWords[i].length);
    if (i > 0 && IsUpperLetter(word.front())) continue;
    translatable.push_back(LowerText(word));
  }
  const Text& french = chosen.french;
  Text result;
  std::size_t copied = 0;
  for (const WordSpan& span : FindWords(french)) {
    const Text word = french.substr(span.start, span.length);
    const Text lower = LowerText(word);
    if (std::find(translatable.begin(), translatable.end(), lower) == translatable.end()) continue;
    const bool marked = std::find(chosen.unknown.begin(), chosen.unknown.end(), word) !=
                        chosen.unknown.end();
    if (!marked && judge.knowsWord(word)) continue;
    const std::vector<Text>* renderings = LookUpEnglishWord(*judge.dictionary, lower);
    if (renderings == nullptr || renderings->empty()) continue;
    const Text rendering = FirstRenderingWord(renderings->front());
    if (rendering.empty()) continue;
    result.append(french, copied, span.start - copied);
    result += WithCaseOf(word, rendering);
    copied = span.start + span.length;
  }
  result.append(french, copied, Text::npos);
  return result;
}

}  // namespace vokabino
