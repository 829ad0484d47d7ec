/*
 * Rewrites the verb after French prepositions and "avant que"/"après que" in the French units, in
 * four passes run in a fixed order. Each pass scans the whole line, and one pass's output feeds
 * the next. The gerund pass leaves infinitives for the "avant que" pass. That pass turns "après
 * que" into the preposition "après", which the last pass then gives the past infinitive. Units are
 * dropped or inserted with their blanks, so that units and blanks stay aligned.
 */
#include "server/french/verb_after_preposition.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "server/french/french_unit_words.h"

namespace vokabino {
namespace {

// True for a preposition reading whose lowercased lemma equals lemma.
bool IsPrepositionNamed(std::string_view r, std::string_view lemma) {
  return StartsWithTags(r, {"pr"}) && LowerLemma(r) == lemma;
}

bool IsConjunctionNamed(std::string_view r, std::string_view lemma) {
  return (StartsWithTags(r, {"cnjadv"}) || StartsWithTags(r, {"cnjsub"})) && LowerLemma(r) == lemma;
}

bool IsFrenchGerund(std::string_view r) { return IsVerbReading(r) && HasTag(r, "ger"); }

bool IsInfinitiveReading(std::string_view r) { return IsVerbReading(r) && HasTag(r, "inf"); }

// A noun group's first word: "avant" says "before" to it with no "de".
bool OpensNounGroup(std::string_view r) {
  // num covers numbers, so "avant de 3 heures" also loses its "de".
  return IsDeterminerReading(r) || IsNounTagged(r) || IsName(r) || StartsWithTags(r, {"num"});
}

// reading (a verb's) with its tense, person and number tags put as given.
std::string VerbAs(std::string_view reading, std::string_view tags) {
  const std::string_view lemma = LemmaOf(reading);
  // The first '>' after the lemma closes the category tag: for "manger<vblex><ger>", the result
  // keeps "manger<vblex>", adds tags such as "<inf>", then keeps whatever follows the first word.
  const std::size_t category = reading.find('>', lemma.size());
  return std::string(reading.substr(0, category + 1)) + std::string(tags) +
         std::string(reading.substr(FirstWordOf(reading).size()));
}

// The first unit at or after `from` that is not an object pronoun before a verb.
std::size_t PastObjectPronouns(const LexicalStream& french, std::size_t from) {
  while (from < french.units.size() && IsObjectPronounReading(FirstReadingOf(french.units[from]))) ++from;
  return from;
}

void DropUnitAndBlankAfter(LexicalStream& french, std::size_t at) {
  // Removes unit at together with the blank at index at+1, so the blank before the dropped unit
  // now stands before the next one.
  french.units.erase(french.units.begin() + static_cast<std::ptrdiff_t>(at));
  french.blanks.erase(french.blanks.begin() + static_cast<std::ptrdiff_t>(at + 1));
}

int InfinitiveForGerundAfterPreposition(LexicalStream& french) {
  int made = 0;
  for (std::size_t i = 0; i + 1 < french.units.size(); ++i) {
    const std::string& r = FirstReadingOf(french.units[i]);
    // "en" itself is excluded so that "en" + gerund after a non-preposition, as in "en mangeant",
    // stays as it is.
    const bool opens = (StartsWithTags(r, {"pr"}) && !IsPrepositionNamed(r, "en")) ||
                       IsConjunctionNamed(r, "avant que") || IsConjunctionNamed(r, "après que");
    if (!opens) continue;
    const bool en = IsPrepositionNamed(FirstReadingOf(french.units[i + 1]), "en");
    // The pivot's "en" is skipped first, then any object pronouns: "sans en le disant" reaches the
    // gerund at i+3.
    std::size_t verb = PastObjectPronouns(french, en ? i + 2 : i + 1);
    if (verb >= french.units.size() || !IsFrenchGerund(FirstReadingOf(french.units[verb]))) continue;
    if (en) {
      // Dropping the "en" shifts every later unit left by one, so the verb's index goes down with
      // it.
      DropUnitAndBlankAfter(french, i + 1);
      --verb;
    }
    const std::string v = FirstReadingOf(french.units[verb]);
    french.units[verb].readings = {VerbAs(v, "<inf>")};
    // The reading no longer matches the unit's surface, so hasSurface is cleared.
    french.units[verb].hasSurface = false;
    ++made;
  }
  return made;
}

int AvantDeBeforeInfinitive(LexicalStream& french) {
  int made = 0;
  for (std::size_t i = 0; i + 1 < french.units.size(); ++i) {
    const std::string r = FirstReadingOf(french.units[i]);
    const bool avant = IsConjunctionNamed(r, "avant que");
    const bool apres = IsConjunctionNamed(r, "après que");
    if (!avant && !apres) continue;
    const std::size_t verb = PastObjectPronouns(french, i + 1);
    if (verb >= french.units.size() || !IsInfinitiveReading(FirstReadingOf(french.units[verb]))) continue;
    const std::string lemma(LemmaOf(r));
    // "que" and its space go; a capital stays with the word.
    const std::string head = lemma.substr(0, lemma.size() - 4);
    if (avant) {
      french.units[i].readings = {head + "<adv>"};
      // "avant" becomes an adverb followed by a new "de", giving "avant de manger".
      InsertUnit(french, i + 1, "de<pr>");
    } else {
      // The preposition "après" is then picked up by the past-infinitive pass, which runs last.
      french.units[i].readings = {head + "<pr>"};
    }
    french.units[i].hasSurface = false;
    ++made;
  }
  return made;
}

int AvantWithoutDeBeforeNoun(LexicalStream& french) {
  int made = 0;
  // Needs three units: "avant", "de" and the noun group's first word.
  for (std::size_t i = 0; i + 2 < french.units.size(); ++i) {
    const std::string& r = FirstReadingOf(french.units[i]);
    // The lemma may be an adverb from the pass above or a preposition given by the pivot.
    if (!(StartsWithTags(r, {"adv"}) || StartsWithTags(r, {"pr"})) || LowerLemma(r) != "avant") continue;
    if (!IsPrepositionNamed(FirstReadingOf(french.units[i + 1]), "de")) continue;
    if (!OpensNounGroup(FirstReadingOf(french.units[i + 2]))) continue;
    DropUnitAndBlankAfter(french, i + 1);
    ++made;
  }
  return made;
}

int PastInfinitiveAfterApres(LexicalStream& french) {
  int made = 0;
  for (std::size_t i = 0; i + 1 < french.units.size(); ++i) {
    if (!IsPrepositionNamed(FirstReadingOf(french.units[i]), "après")) continue;
    bool reflexive = false;
    std::size_t verb = i + 1;
    // A "se" among the pronouns makes the verb reflexive, and a reflexive verb takes "être".
    for (; verb < french.units.size() && IsObjectPronounReading(FirstReadingOf(french.units[verb])); ++verb)
      reflexive = reflexive || LowerLemma(FirstReadingOf(french.units[verb])) == "se";
    if (verb >= french.units.size()) continue;
    const std::string v = FirstReadingOf(french.units[verb]);
    if (!IsInfinitiveReading(v)) continue;
    // "après avoir mangé" already: the pivot made the past infinitive itself.
    if (verb + 1 < french.units.size() && HasTag(FirstReadingOf(french.units[verb + 1]), "pp")) continue;
    const std::string_view lemma = LemmaOf(v);
    const bool etre = reflexive || TakesEtre(lemma);
    // The participle is always masculine singular here.
    french.units[verb].readings = {VerbAs(v, "<pp><m><sg>")};
    french.units[verb].hasSurface = false;
    // Inserting at the verb's index puts the auxiliary after the pronouns and before the
    // participle: "après se lever" becomes "après s'être levé".
    InsertUnit(french, verb, etre ? "être<vbser><inf>" : "avoir<vbhaver><inf>");
    ++made;
  }
  return made;
}

}  // namespace

int VerbFormsAfterPrepositions(LexicalStream& french) {
  // The order matters: the gerund becomes an infinitive before "avant que"/"après que" are looked
  // at, and "après" exists as a preposition before the last pass.
  int made = InfinitiveForGerundAfterPreposition(french);
  made += AvantDeBeforeInfinitive(french);
  made += AvantWithoutDeBeforeNoun(french);
  made += PastInfinitiveAfterApres(french);
  return made;
}

}  // namespace vokabino
