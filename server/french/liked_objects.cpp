#include "server/french/liked_objects.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/french/french_unit_words.h"

namespace vokabino {
namespace {

bool IsLikeDemonstrative(std::string_view r) {
  const std::string lemma = LowerLemma(r);
  return StartsWithTags(r, {"adv"}) && (lemma == "like this" || lemma == "like that");
}

bool IsNounOrAdjectiveWord(std::string_view r) { return StartsWithTags(r, {"n"}) || StartsWithTags(r, {"adj"}); }

// The readings that say a verb comes next: "to", "used to", a modal, "do",
// "will" and "would".
bool CallsForVerb(std::string_view r) {
  const std::string lower = LowerWord(r);
  return IsTo(r) || StartsWithTags(r, {"vbmod"}) || StartsWithTags(r, {"vbdo"}) || StartsWithTags(r, {"vaux"}) ||
         lower.starts_with("use<vblex><past># to") || lower.starts_with("use# to<vblex><past>");
}


// A subject pronoun at units[at] that opens its clause: "I", "we", "they"
// anywhere; "you" only at the line's start or after punctuation or a
// conjunction (elsewhere it can be an object: "I told you like that").
bool SubjectOpensClause(const std::vector<LexicalUnit>& units, std::size_t at) {
  if (!AnyReading(units[at], IsEnglishSubjectPronoun)) return false;
  if (!AnyReading(units[at], IsEnglishObjectPronoun)) return true;
  if (at == 0 || IsPunctuation(units[at - 1])) return true;
  return AnyReading(units[at - 1], [](std::string_view r) {
    return StartsWithTags(r, {"cnjsub"}) || StartsWithTags(r, {"cnjcoo"}) || StartsWithTags(r, {"cnjadv"});
  });
}

// The word at units[at] opens a question: it opens the line or a clause, or
// follows a question word ("Why do you like this?"); "He did it like this"
// is no question.
bool OpensQuestion(const std::vector<LexicalUnit>& units, std::size_t at) {
  if (at == 0 || IsPunctuation(units[at - 1])) return true;
  return AnyReading(units[at - 1], [](std::string_view r) { return HasTag(r, "itg"); });
}

// The surface's two words, or false when it is not two words.
bool SplitSurface(const std::string& surface, std::string& first, std::string& second) {
  const std::size_t space = surface.find(' ');
  if (space == std::string::npos || surface.find(' ', space + 1) != std::string::npos) return false;
  first = surface.substr(0, space);
  second = surface.substr(space + 1);
  return true;
}

bool IsDirectObjectPronoun(std::string_view r) {
  const std::string lemma = LowerLemma(r);
  return StartsWithTags(r, {"prn", "pro"}) && (lemma == "le" || lemma == "la" || lemma == "les");
}

bool IsPrepositionDe(std::string_view r) { return StartsWithTags(r, {"pr"}) && LowerLemma(r) == "de"; }

// The definite article in the gender and number of a noun's reading.
std::string ArticleFor(std::string_view noun) {
  const std::string gender = HasTag(noun, "f") ? "<f>" : "<m>";
  const std::string number = HasTag(noun, "pl") ? "<pl>" : "<sg>";
  return "le<det><def>" + gender + number;
}

bool IsPlaire(std::string_view r) { return IsVerbReading(r) && LowerLemma(r) == "plaire"; }

}  // namespace

int LikeBeforeDemonstrative(LexicalStream& english) {
  auto& units = english.units;
  int split = 0;
  for (std::size_t i = 1; i + 1 < units.size(); ++i) {
    if (!units[i].hasSurface || !AnyReading(units[i], IsLikeDemonstrative)) continue;
    // Before a noun the demonstrative is a determiner ("like this song"); at
    // the clause's end, a pronoun ("I like this.", "You like that?").
    const bool beforeNoun = AnyReading(units[i + 1], IsNounOrAdjectiveWord);
    if (!beforeNoun && !IsPunctuation(units[i + 1])) continue;
    const bool afterSubject = SubjectOpensClause(units, i - 1);
    // "Would you like this cake?", "Do you like this song?": the subject after
    // the auxiliary, and the base form after it.
    const bool askedSubject = i >= 2 && AnyReading(units[i - 1], IsEnglishSubjectPronoun) &&
                              AnyReading(units[i - 2], CallsForVerb) && OpensQuestion(units, i - 2);
    if (!afterSubject && !askedSubject && !AnyReading(units[i - 1], CallsForVerb)) continue;
    // Alone at the end, only right after its subject: "to do it like this."
    // stays an adverb.
    if (!beforeNoun && !afterSubject && !askedSubject) continue;
    std::string likeWord;
    std::string demonstrativeWord;
    if (!SplitSurface(units[i].surface, likeWord, demonstrativeWord)) continue;
    const std::string demonstrative = LowerWord(demonstrativeWord);
    LexicalUnit like;
    like.hasSurface = true;
    like.surface = likeWord;
    like.readings = {afterSubject && !askedSubject ? "like<vblex><pres>" : "like<vblex><inf>"};
    LexicalUnit determiner;
    determiner.hasSurface = true;
    determiner.surface = demonstrativeWord;
    determiner.readings = {demonstrative + (beforeNoun ? "<det><dem><sg>" : "<prn><dem><mf><sg>")};
    units[i] = std::move(like);
    units.insert(units.begin() + static_cast<std::ptrdiff_t>(i + 1), std::move(determiner));
    english.blanks.insert(english.blanks.begin() + static_cast<std::ptrdiff_t>(i + 1), " ");
    ++split;
  }
  return split;
}

int AimerForPlaireWithDirectObject(LexicalStream& french, bool englishLikes) {
  if (!englishLikes) return 0;
  auto& units = french.units;
  int made = 0;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const std::string r = FirstReadingOf(units[i]);
    if (!IsPlaire(r)) continue;
    const std::string before = i > 0 ? FirstReadingOf(units[i - 1]) : std::string();
    // "me plaît le film": the pivot's own turn, with the one who likes; another rule's.
    if (StartsWithTags(before, {"prn", "pro"}) && !IsDirectObjectPronoun(before)) continue;
    const bool pronounBefore = IsDirectObjectPronoun(before);
    const std::string after = i + 1 < units.size() ? FirstReadingOf(units[i + 1]) : std::string();
    // The partitive the pivot gave ("de" + "les") is the definite article
    // after "aimer", which speaks of things in general.
    const bool partitiveAfter = IsPrepositionDe(after) && i + 2 < units.size() &&
                                StartsWithTags(FirstReadingOf(units[i + 2]), {"det", "def"});
    const bool bareNounAfter = IsNounTagged(after);
    const bool groupAfter = IsDeterminerReading(after) || bareNounAfter || partitiveAfter;
    if (!pronounBefore && !groupAfter) continue;
    if (partitiveAfter) {
      units.erase(units.begin() + static_cast<std::ptrdiff_t>(i + 1));
      french.blanks.erase(french.blanks.begin() + static_cast<std::ptrdiff_t>(i + 2));
    } else if (bareNounAfter) {
      InsertUnit(french, i + 1, ArticleFor(after));
    }
    const std::string_view lemma = LemmaOf(r);
    const std::string aimer = StartsWithCapital(lemma) ? "Aimer" : "aimer";
    units[i].readings = {aimer + std::string(std::string_view(r).substr(lemma.size()))};
    units[i].hasSurface = false;
    ++made;
  }
  return made;
}

}  // namespace vokabino
