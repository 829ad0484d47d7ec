#include "server/text_repairs/subject_repairs.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "server/lexicon/french_words.h"
#include "server/lexicon/repair_words.h"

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

}  // namespace vokabino
