#pragma once
// Small readings of French lexical units shared by the rules before generation
// (the French units rules of rule_table.h). Pure functions; nothing fails.
#include <initializer_list>
#include <string>
#include <string_view>

#include "server/apertium/lexical_units.h"

namespace vokabino {

// The unit's first reading, or null when it has none.
const std::string* FirstReading(const LexicalUnit& unit);

// True when some (Any) or every (All, and there is one) reading of unit passes test.
bool AnyReading(const LexicalUnit& unit, bool (*test)(std::string_view reading));
bool AllReadings(const LexicalUnit& unit, bool (*test)(std::string_view reading));

// A proper noun's reading ("<np>").
bool IsName(std::string_view reading);

// word (UTF-8) with its capitals made small, the accented ones of French
// ("À", "É") as well as the ASCII ones: lemmas compare this way.
std::string LowerWord(std::string_view word);

// The lemma of reading, its capitals made small (LowerWord).
std::string LowerLemma(std::string_view reading);

// True when a French word (UTF-8) begins with a vowel or an h, before which
// "beau" is "bel" and "ta" is "ton" (most French words in h are mute): a, e,
// i, o, u, y, h, an accented vowel ("é", "è", "ê", "î", "ô"...) or "œ"; not
// "ç".
bool StartsWithVowelSound(std::string_view word);

// True when word (or a reading) begins with an ASCII capital.
bool StartsWithCapital(std::string_view word);

// word with its first letter made a capital when capital (ASCII letters only).
std::string WithCapital(std::string_view word, bool capital);

// The reading with its lemma (first word) made lemma, capital kept.
std::string WithLemma(std::string_view reading, std::string_view lemma);

// True when reading is the preposition word ("<pr>", any case; word in small letters).
bool IsPreposition(std::string_view reading, std::string_view word);

// True for the "ne" of a negation ("ne<adv>", any case).
bool IsNe(std::string_view reading);

// A verb's person and number as its tags give them ("p1".."p3", "sg"/"pl").
struct Person {
  std::string person = "p3";
  std::string number = "sg";
};

// Reads the first of p1, p2, p3 in reading into out; false (out untouched) when
// it has none.
bool PersonOf(std::string_view reading, Person& out);

// The first reading of unit, or "" when it has none.
const std::string& FirstReadingOf(const LexicalUnit& unit);

// Readings by their first tags: a verb ("<vblex>", "<vbser>", "<vbhaver>",
// "<vbmod>"), an adverb ("<adv>", "<preadv>"), an object pronoun before a
// verb ("<prn><pro>"), a noun, an adjective, a determiner (a name: IsName).
bool IsVerbReading(std::string_view reading);
bool IsAdverbReading(std::string_view reading);
bool IsObjectPronounReading(std::string_view reading);
bool IsNounTagged(std::string_view reading);
bool IsAdjectiveReading(std::string_view reading);
bool IsDeterminerReading(std::string_view reading);

// A French verb with a person (a tense or the imperative), no participle.
bool IsVerbInPerson(std::string_view reading);

// Any verb or auxiliary of either side, English's "do" and modals included.
bool IsVerbOrAuxiliary(std::string_view reading);

// English readings: a subject pronoun ("<prn><subj>"), the "to" before an
// infinitive ("<pr>"), a verb's base form ("<inf>" of a lexical verb, "be" or
// "have").
bool IsEnglishSubjectPronoun(std::string_view reading);
bool IsTo(std::string_view reading);
bool IsBaseVerb(std::string_view reading);

// A lexical verb of either side ("<vblex>").
bool IsLexicalVerb(std::string_view reading);

// A French subject pronoun ("<prn><tn>"); an English object pronoun ("<prn><obj>").
bool IsSubjectPronounReading(std::string_view reading);
bool IsEnglishObjectPronoun(std::string_view reading);

// True when word is one of list.
template <std::size_t N>
bool IsOneOf(const std::string_view (&list)[N], std::string_view word) {
  for (std::string_view item : list)
    if (item == word) return true;
  return false;
}
// An English noun reading ("<n>"); a unit all of whose readings are adverbs
// (and that has some).
bool IsEnglishNoun(std::string_view reading);
bool OnlyAdverbs(const LexicalUnit& unit);

// The same for a list written in place.
bool IsOneOf(std::initializer_list<std::string_view> list, std::string_view word);

// Inserts a unit of one reading before units[at] (at == size: at the end): it
// takes the blank that stood before that unit, and a space follows it.
void InsertUnit(LexicalStream& stream, std::size_t at, std::string reading);

// True for the French verbs whose compound tenses take "être" (pronominal
// verbs aside): "aller", "venir", "partir"... Any case of the lemma.
bool TakesEtre(std::string_view frenchLemma);

// The reflexive pronoun of person as a reading: before the verb ("<prn><pro>"),
// or joined after an imperative ("<prn><enc>").
std::string Reflexive(const Person& person, bool joined);

}  // namespace vokabino
