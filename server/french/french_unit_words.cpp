/*
 * Small tests and edits over lexical units, whose readings are strings of a lemma followed by
 * tags, judged through StartsWithTags, HasTag and LemmaOf. Lemmas are compared only after
 * LowerWord, so "Ne" or "Aller" match their small forms. The edits build reading strings
 * (WithLemma, Reflexive) or splice a one-reading unit and its blank into a stream (InsertUnit). No
 * function keeps state between calls.
 */
#include "server/french/french_unit_words.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <utility>

namespace vokabino {

const std::string* FirstReading(const LexicalUnit& unit) {
  return unit.readings.empty() ? nullptr : &unit.readings.front();
}

bool AnyReading(const LexicalUnit& unit, bool (*test)(std::string_view)) {
  return std::any_of(unit.readings.begin(), unit.readings.end(),
                     [test](const std::string& r) { return test(r); });
}

// The empty check stops a unit with no readings from passing, as std::all_of alone returns true on
// an empty range.
bool AllReadings(const LexicalUnit& unit, bool (*test)(std::string_view)) {
  return !unit.readings.empty() && std::all_of(unit.readings.begin(), unit.readings.end(),
                                               [test](const std::string& r) { return test(r); });
}

bool IsName(std::string_view reading) { return StartsWithTags(reading, {"np"}); }

std::string LowerWord(std::string_view word) {
  std::string lower(word);
  for (std::size_t i = 0; i < lower.size(); ++i) {
    const auto c = static_cast<unsigned char>(lower[i]);
    if (c < 0x80) {
      lower[i] = static_cast<char>(std::tolower(c));
      continue;
    }
    // UTF-8's capitals from "À" to "Þ" (C3 80..C3 9E, the sign "×" aside) lie
    // 0x20 below their small letters: a line's first word "À" or "État".
    // Other bytes of a sequence are never C3, so they pass untouched.
    if (c != 0xC3 || i + 1 == lower.size()) continue;
    const auto next = static_cast<unsigned char>(lower[i + 1]);
    // Example: "É" is C3 89, and 0x89 + 0x20 = 0xA9, giving C3 A9, "é".
    if (next >= 0x80 && next <= 0x9E && next != 0x97) lower[i + 1] = static_cast<char>(next + 0x20);
  }
  return lower;
}

std::string LowerLemma(std::string_view reading) { return LowerWord(LemmaOf(reading)); }

bool StartsWithVowelSound(std::string_view word) {
  if (word.empty()) return false;
  // A first byte in this set decides at once, and "h" and "y" count as vowels here.
  if (std::string_view("aeiouhyAEIOUHY").find(word[0]) != std::string_view::npos) return true;
  // The accented vowels and the ligature, as UTF-8 ("ç" and "Ç", C3 A7 and
  // C3 87, are consonants).
  for (std::string_view vowel : {"à", "â", "é", "è", "ê", "ë", "î", "ï", "ô", "ö", "û", "ù", "ü", "À", "Â", "É",
                                 "È", "Ê", "Î", "Ô", "Û", "œ", "Œ", "æ"}) {
    if (word.starts_with(vowel)) return true;
  }
  return false;
}

bool StartsWithCapital(std::string_view word) {
  return !word.empty() && std::isupper(static_cast<unsigned char>(word[0]));
}

std::string WithCapital(std::string_view word, bool capital) {
  std::string out(word);
  // Only an ASCII first byte is raised, so a word opening with "é" comes back unchanged even when
  // capital is true.
  if (capital && !out.empty() && static_cast<unsigned char>(out[0]) < 0x80)
    out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
  return out;
}

std::string WithLemma(std::string_view reading, std::string_view lemma) {
  const std::string_view old = LemmaOf(reading);
  // The old lemma's length marks where the tags begin: reading "ami<n>" with lemma "copain" gives
  // "copain<n>", and "Ami<n>" gives "Copain<n>".
  return WithCapital(lemma, StartsWithCapital(old)) + std::string(reading.substr(old.size()));
}

bool IsPreposition(std::string_view reading, std::string_view word) {
  return StartsWithTags(reading, {"pr"}) && LowerWord(LemmaOf(reading)) == word;
}

bool IsNe(std::string_view reading) {
  return LowerWord(LemmaOf(reading)) == "ne" && StartsWithTags(reading, {"adv"});
}

bool PersonOf(std::string_view reading, Person& out) {
  // Tags are tried in the order p1, p2, p3 and the first found wins; any number but "pl" is
  // recorded as "sg".
  for (const char* p : {"p1", "p2", "p3"}) {
    if (!HasTag(reading, p)) continue;
    out.person = p;
    out.number = HasTag(reading, "pl") ? "pl" : "sg";
    return true;
  }
  return false;
}

void InsertUnit(LexicalStream& stream, std::size_t at, std::string reading) {
  LexicalUnit unit;
  unit.readings.push_back(std::move(reading));
  stream.units.insert(stream.units.begin() + static_cast<std::ptrdiff_t>(at), std::move(unit));
  // With units [A, B] and blanks [b0, b1, b2], inserting X at 1 gives units [A, X, B] and blanks
  // [b0, b1, " ", b2]: X takes b1, and B is now preceded by the new space.
  stream.blanks.insert(stream.blanks.begin() + static_cast<std::ptrdiff_t>(at + 1), " ");
}

bool TakesEtre(std::string_view frenchLemma) {
  static constexpr std::string_view kEtreVerbs[] = {
      "aller",   "venir",   "arriver",  "partir",   "entrer",    "sortir",    "rester",
      "tomber",  "naître",  "mourir",   "monter",   "descendre", "retourner", "revenir",
      "devenir", "rentrer", "parvenir", "repartir", "ressortir", "redescendre"};
  // The lemma is lowered first; a prefixed verb counts only when listed, such as "revenir" or
  // "redescendre".
  return IsOneOf(kEtreVerbs, LowerWord(frenchLemma));
}

std::string Reflexive(const Person& p, bool joined) {
  const std::string kind = joined ? "<prn><enc>" : "<prn><pro>";
  // Example: second person plural, joined, gives "vous<prn><enc><p2><mf><pl>".
  if (p.person == "p1") return (p.number == "pl" ? "nous" : "me") + kind + "<p1><mf><" + p.number + ">";
  if (p.person == "p2") return (p.number == "pl" ? "vous" : "te") + kind + "<p2><mf><" + p.number + ">";
  // Any person other than p1 or p2 gets "se" with number "<sp>", whether joined or not.
  return "se<prn><pro><ref><p3><mf><sp>";
}

const std::string& FirstReadingOf(const LexicalUnit& unit) {
  // Being static, the empty string outlives the call, so the returned reference stays valid for a
  // unit with no readings.
  static const std::string none;
  return unit.readings.empty() ? none : unit.readings.front();
}

bool IsVerbReading(std::string_view r) {
  return StartsWithTags(r, {"vblex"}) || StartsWithTags(r, {"vbser"}) ||
         StartsWithTags(r, {"vbhaver"}) || StartsWithTags(r, {"vbmod"});
}

bool IsAdverbReading(std::string_view r) {
  return StartsWithTags(r, {"adv"}) || StartsWithTags(r, {"preadv"});
}

bool IsObjectPronounReading(std::string_view r) { return StartsWithTags(r, {"prn", "pro"}); }
bool IsNounTagged(std::string_view r) { return StartsWithTags(r, {"n"}); }
bool IsAdjectiveReading(std::string_view r) { return StartsWithTags(r, {"adj"}); }
bool IsDeterminerReading(std::string_view r) { return StartsWithTags(r, {"det"}); }
bool IsVerbInPerson(std::string_view r) {
  // A reading tagged "pp" is refused even when it carries a person tag.
  return IsVerbReading(r) && (HasTag(r, "p1") || HasTag(r, "p2") || HasTag(r, "p3")) && !HasTag(r, "pp");
}

bool IsVerbOrAuxiliary(std::string_view r) {
  for (std::string_view category : {"vblex", "vbser", "vbhaver", "vbmod", "vaux", "vbdo"})
    if (StartsWithTags(r, {category})) return true;
  return false;
}

bool IsEnglishSubjectPronoun(std::string_view r) { return StartsWithTags(r, {"prn", "subj"}); }
bool IsTo(std::string_view r) { return StartsWithTags(r, {"pr"}) && LowerWord(LemmaOf(r)) == "to"; }
bool IsBaseVerb(std::string_view r) {
  // "vbmod" is not in this list, so a modal never counts as a base form.
  return (StartsWithTags(r, {"vblex"}) || StartsWithTags(r, {"vbser"}) || StartsWithTags(r, {"vbhaver"})) &&
         HasTag(r, "inf");
}
bool IsLexicalVerb(std::string_view r) { return StartsWithTags(r, {"vblex"}); }

bool IsSubjectPronounReading(std::string_view r) { return StartsWithTags(r, {"prn", "tn"}); }
bool IsEnglishObjectPronoun(std::string_view r) { return StartsWithTags(r, {"prn", "obj"}); }

bool IsOneOf(std::initializer_list<std::string_view> list, std::string_view word) {
  for (std::string_view item : list)
    if (item == word) return true;
  return false;
}

bool IsEnglishNoun(std::string_view reading) { return StartsWithTags(reading, {"n"}); }

bool OnlyAdverbs(const LexicalUnit& unit) {
  if (unit.readings.empty()) return false;
  for (const std::string& r : unit.readings)
    if (!IsAdverbReading(r)) return false;
  return true;
}

}  // namespace vokabino
