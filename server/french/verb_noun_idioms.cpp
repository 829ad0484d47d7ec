/*
 * Finds verb-noun idioms in the English line and then swaps the French verb the pivots gave for
 * the idiom's own. ReadVerbNounIdioms must run on the English stream first. It narrows the
 * readings of each pair it finds and returns the pair's positions in kIdioms. FrenchVerbNounIdioms
 * reads those positions back from the same table. For each one, it finds the idiom's French noun
 * and the verb before it, replaces that verb's lemma, and adds the idiom's article as blank text
 * where the noun has no determiner.
 */
#include "server/french/verb_noun_idioms.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "server/french/french_unit_words.h"

namespace vokabino {
namespace {

// One row of the table. Only a French verb whose lemma is among pivotVerbs is replaced by
// frenchVerb, so a verb the pivots did not give for this idiom is left as it is.
struct VerbNounIdiom {
  std::string_view verb;     // English verb
  std::string_view noun;     // English noun
  std::initializer_list<std::string_view> pivotVerbs;  // French verbs the pivots give
  std::string_view frenchVerb;
  std::string_view frenchNoun;  // as the pivots give it
  std::string_view article;     // put before a noun with no determiner, or ""
};

const VerbNounIdiom kIdioms[] = {
    {"make", "sense", {"faire", "rendre"}, "avoir", "sens", "du"},
    {"take", "place", {"prendre", "avoir"}, "avoir", "lieu", ""},
    {"pay", "attention", {"payer", "prêter"}, "faire", "attention", ""},
};

// Readings tagged "vbdo" count as verbs here, as well as those IsVerbReading accepts.
bool IsEnglishVerb(std::string_view r) { return IsVerbReading(r) || StartsWithTags(r, {"vbdo"}); }

// Lemmas are compared in lower case, so a reading of "Makes" matches "make"; only readings that
// pass the test are looked at.
bool HasLemma(const LexicalUnit& unit, bool (*test)(std::string_view), std::string_view lemma) {
  for (const std::string& r : unit.readings)
    if (test(r) && LowerWord(LemmaOf(r)) == lemma) return true;
  return false;
}

// When no reading passes the test, the unit keeps all its readings rather than being left with
// none.
void KeepOnly(LexicalUnit& unit, bool (*test)(std::string_view)) {
  std::vector<std::string> kept;
  for (const std::string& r : unit.readings)
    if (test(r)) kept.push_back(r);
  if (!kept.empty()) unit.readings = std::move(kept);
}

}  // namespace

std::vector<int> ReadVerbNounIdioms(LexicalStream& english) {
  std::vector<int> found;
  auto& units = english.units;
  // The verb needs at least one unit after it to hold the noun.
  for (std::size_t i = 0; i + 1 < units.size(); ++i) {
    for (std::size_t k = 0; k < std::size(kIdioms); ++k) {
      const VerbNounIdiom& idiom = kIdioms[k];
      if (!HasLemma(units[i], IsEnglishVerb, idiom.verb)) continue;
      // The noun, right after or after "no" ("makes no sense").
      std::size_t noun = i + 1;
      // "no" is skipped only when a unit follows it, so noun stays in range; for "makes no sense",
      // noun moves from i+1 to i+2.
      if (noun + 1 < units.size() && units[noun].hasSurface && LowerWord(units[noun].surface) == "no") ++noun;
      if (!HasLemma(units[noun], IsEnglishNoun, idiom.noun)) continue;
      KeepOnly(units[i], IsEnglishVerb);
      KeepOnly(units[noun], IsEnglishNoun);
      // The same index is pushed once for each place the idiom occurs, and each one acts once in
      // FrenchVerbNounIdioms.
      found.push_back(static_cast<int>(k));
    }
  }
  return found;
}

int FrenchVerbNounIdioms(LexicalStream& french, const std::vector<int>& idioms) {
  int changed = 0;
  auto& units = french.units;
  for (int index : idioms) {
    const VerbNounIdiom& idiom = kIdioms[index];
    for (std::size_t n = 1; n < units.size(); ++n) {
      const std::string& noun = FirstReadingOf(units[n]);
      if (!IsNounTagged(noun) || LowerWord(LemmaOf(noun)) != idiom.frenchNoun) continue;
      // Its verb: the verb before it, past "pas" and a determiner.
      std::size_t verb = n;
      // Steps back past adverbs and determiners and stops on a verb or on any other word; if it
      // runs past unit 0, the unsigned index wraps and the check below rejects it.
      while (verb-- > 0) {
        const std::string& r = FirstReadingOf(units[verb]);
        if (IsVerbReading(r) || !(IsAdverbReading(r) || IsDeterminerReading(r))) break;
      }
      if (verb >= units.size() || !IsVerbReading(FirstReadingOf(units[verb]))) continue;
      std::string& reading = units[verb].readings.front();
      if (!IsOneOf(idiom.pivotVerbs, LowerWord(LemmaOf(reading)))) continue;
      // WithLemma keeps the reading's tags, so the new verb keeps the tense and person the pivots
      // gave.
      reading = WithLemma(reading, idiom.frenchVerb);
      // Only the unit right before the noun is checked: in "fait pas sens" the noun is bare and
      // gets "du ", giving "avoir pas du sens" in the verb's tense.
      const bool bare = !IsDeterminerReading(FirstReadingOf(units[n - 1]));
      if (bare && !idiom.article.empty()) {
        // As text before the noun: the generators copy blanks as they are.
        std::string article(idiom.article);
        article += ' ';
        // blanks[n] is the text before unit n, so the article comes after any space already there
        // and right before the noun.
        french.blanks[n] += article;
      }
      ++changed;
      // Each idiom index changes at most one noun, the first one whose verb qualifies.
      break;
    }
  }
  return changed;
}

}  // namespace vokabino
