#include "server/french/route_signs.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "server/french/french_unit_words.h"
#include "server/lexicon/french_words.h"
#include "text/codepage.h"

namespace vokabino {
namespace {

// The words a reading joins with "+" ("Prpers<prn><subj>+will<vaux><inf>"),
// escaped "+" left inside their word.
std::vector<std::string_view> JoinedParts(std::string_view reading) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i < reading.size(); ++i) {
    if (reading[i] == '\\') {
      ++i;
    } else if (reading[i] == '+') {
      parts.push_back(reading.substr(start, i - start));
      start = i + 1;
    }
  }
  parts.push_back(reading.substr(start));
  return parts;
}

bool HasAnyTag(std::string_view reading, std::initializer_list<std::string_view> tags) {
  return std::any_of(tags.begin(), tags.end(), [&](std::string_view t) { return HasTag(reading, t); });
}

// One English word in a tense: a modal or an auxiliary, which English has in no
// other form ("will", "can"), or a verb with a tense or the imperative. The two
// English analysers name the present "pres" or "pri".
bool EnglishFinitePart(std::string_view part) {
  if (StartsWithTags(part, {"vbmod"}) || StartsWithTags(part, {"vaux"})) return true;
  const bool verb = StartsWithTags(part, {"vblex"}) || StartsWithTags(part, {"vbser"}) ||
                    StartsWithTags(part, {"vbhaver"}) || StartsWithTags(part, {"vbdo"});
  return verb && HasAnyTag(part, {"pres", "pri", "past", "imp"});
}

bool EnglishFiniteReading(std::string_view reading) {
  const std::vector<std::string_view> parts = JoinedParts(reading);
  return std::any_of(parts.begin(), parts.end(), EnglishFinitePart);
}

bool EnglishSubjectPronoun(std::string_view reading) {
  return StartsWithTags(reading, {"prn", "subj"});
}

bool EnglishAdverb(std::string_view reading) { return StartsWithTags(reading, {"adv"}); }

bool EnglishDeterminer(std::string_view reading) { return StartsWithTags(reading, {"det"}); }

bool EnglishNounOrName(std::string_view reading) {
  return StartsWithTags(reading, {"n"}) || StartsWithTags(reading, {"np"});
}

// "leaks", "needs", "barked": a verb a noun before it can take as its subject.
bool EnglishThirdPersonFinite(std::string_view reading) {
  if (!StartsWithTags(reading, {"vblex"})) return false;
  return HasTag(reading, "past") || (HasAnyTag(reading, {"pres", "pri"}) && HasTag(reading, "p3") &&
                                     HasTag(reading, "sg"));
}

// "will", "are", "can": an auxiliary or a modal in a tense, which a question
// puts before its subject ("will you", "can I").
bool EnglishFiniteAuxiliary(std::string_view reading) {
  const bool auxiliary = StartsWithTags(reading, {"vbmod"}) || StartsWithTags(reading, {"vaux"}) ||
                         StartsWithTags(reading, {"vbser"}) || StartsWithTags(reading, {"vbhaver"}) ||
                         StartsWithTags(reading, {"vbdo"});
  return auxiliary && EnglishFinitePart(FirstWordOf(reading));
}

// A French verb in a tense; the generator's tense tags.
bool FrenchFinite(std::string_view reading) {
  const bool verb = StartsWithTags(reading, {"vblex"}) || StartsWithTags(reading, {"vbser"}) ||
                    StartsWithTags(reading, {"vbhaver"}) || StartsWithTags(reading, {"vbmod"}) ||
                    StartsWithTags(reading, {"vaux"});
  return verb && HasAnyTag(reading, {"pri", "pii", "ifi", "fti", "cni", "prs", "pis", "imp"});
}

bool FrenchInfinitive(std::string_view reading) {
  return (StartsWithTags(reading, {"vblex"}) || StartsWithTags(reading, {"vbser"}) ||
          StartsWithTags(reading, {"vbhaver"}) || StartsWithTags(reading, {"vbmod"})) &&
         HasTag(reading, "inf");
}

// "je", "il", "nous": a personal pronoun in the subject's place (the pivots
// tag subjects and pronouns after a preposition alike, so the caller looks at
// the word before).
bool FrenchPersonalPronoun(std::string_view reading) {
  return StartsWithTags(reading, {"prn", "tn"}) && HasAnyTag(reading, {"p1", "p2", "p3"});
}

// What may stand between a subject and its verb: "ne", object pronouns, and
// the adverbs the pivots leave there ("nous seulement devons").
bool BetweenSubjectAndVerb(std::string_view reading) {
  return StartsWithTags(reading, {"prn", "pro"}) || StartsWithTags(reading, {"adv"});
}

// "le", "son", "ce": determiners that always stand before their noun (the
// indefinite ones may stand alone: "un autre").
bool NeedsNoun(std::string_view reading) {
  return StartsWithTags(reading, {"det"}) && HasAnyTag(reading, {"def", "pos", "dem"});
}

// Personal subject pronouns (not after a preposition: "avec elle") whose next
// word, past what may stand between, passes verbTest.
int SubjectsBefore(const std::vector<LexicalUnit>& units, bool (*verbTest)(std::string_view)) {
  int count = 0;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const std::string* reading = FirstReading(units[i]);
    if (reading == nullptr || !FrenchPersonalPronoun(*reading)) continue;
    const std::string* before = i > 0 ? FirstReading(units[i - 1]) : nullptr;
    if (before != nullptr && StartsWithTags(*before, {"pr"})) continue;
    std::size_t next = i + 1;
    while (next < units.size() && FirstReading(units[next]) != nullptr &&
           BetweenSubjectAndVerb(*FirstReading(units[next])))
      ++next;
    if (next < units.size() && FirstReading(units[next]) != nullptr && verbTest(*FirstReading(units[next])))
      ++count;
  }
  return count;
}

int StrandedDeterminers(const std::vector<LexicalUnit>& units) {
  int count = 0;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const std::string* reading = FirstReading(units[i]);
    if (reading == nullptr || !NeedsNoun(*reading)) continue;
    if (i + 1 == units.size() || IsPunctuation(units[i + 1])) ++count;
  }
  return count;
}

// Verbs that make set phrases with a bare noun ("avoir faim", "faire attention",
// "prendre soin", "rendre visite", "donner raison", "parler anglais") and the
// copulas before a trade ("être médecin", "devenir avocat"). UTF-8 lemmas.
bool TakesBareNoun(std::string_view lemma) {
  static constexpr std::array<std::string_view, 8> kVerbs = {
      "avoir", "\xC3\xAAtre", "faire", "prendre", "rendre", "donner", "devenir", "parler"};
  const std::string lower = LowerWord(lemma);
  return std::find(kVerbs.begin(), kVerbs.end(), lower) != kVerbs.end();
}

// A lexical verb with a common noun right after it and no determiner between
// ("regarder télévision", "finir repas"): French nouns after a verb take one.
int BareNouns(const std::vector<LexicalUnit>& units) {
  int count = 0;
  for (std::size_t i = 0; i + 1 < units.size(); ++i) {
    const std::string* verb = FirstReading(units[i]);
    const std::string* noun = FirstReading(units[i + 1]);
    if (verb == nullptr || noun == nullptr) continue;
    if (!StartsWithTags(*verb, {"vblex"}) && !StartsWithTags(*verb, {"vbmod"})) continue;
    if (TakesBareNoun(LemmaOf(*verb))) continue;
    if (StartsWithTags(*noun, {"n"})) ++count;
  }
  return count;
}

std::vector<Text> LemmaWords(const std::vector<LexicalUnit>& units) {
  std::vector<Text> words;
  for (const LexicalUnit& unit : units) {
    const std::string* reading = FirstReading(unit);
    if (reading == nullptr || IsPunctuation(unit)) continue;
    const Text lemma = LowerText(Utf8ToCp1252(std::string(LemmaOf(*reading))));
    // Most lemmas are one word, split no further.
    if (!lemma.empty() && std::all_of(lemma.begin(), lemma.end(), [](char c) { return IsLetter(c); })) {
      words.push_back(lemma);
      continue;
    }
    for (const WordSpan& span : FindWords(lemma)) words.push_back(lemma.substr(span.start, span.length));
  }
  return words;
}

// "I", "you", "he", "she", "we", "they" as subjects; "it" is left out.
bool EnglishPersonalSubject(std::string_view reading) {
  return EnglishSubjectPronoun(reading) && !HasTag(reading, "nt");
}

bool JoinedSubjectAndVerb(std::string_view reading) {  // "He'll", "You've"
  const std::vector<std::string_view> parts = JoinedParts(reading);
  return parts.size() > 1 && EnglishPersonalSubject(parts[0]) && EnglishFinitePart(parts[1]);
}

int EnglishSubjects(const std::vector<LexicalUnit>& units) {
  int count = 0;
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (AnyReading(units[i], JoinedSubjectAndVerb)) {
      ++count;
      continue;
    }
    if (!AnyReading(units[i], EnglishPersonalSubject)) continue;
    std::size_t next = i + 1;
    while (next < units.size() && AnyReading(units[next], EnglishAdverb)) ++next;
    if (next < units.size() && AnyReading(units[next], EnglishFiniteReading)) ++count;
  }
  return count;
}

// A verb of meaning, in any form: not "be", "have" or "do", which are as often
// auxiliaries, nor a verb joined with "to" ("used to"), which the analyser
// reads, like "have to" and "want to", as a modal.
bool EnglishLexicalVerb(std::string_view reading) {
  if (!StartsWithTags(reading, {"vblex"}) || reading.find("# to") != std::string_view::npos) return false;
  const std::string lemma = LowerWord(LemmaOf(reading));
  return lemma != "be" && lemma != "have" && lemma != "do";
}

// The same in French, modals included ("vouloir" renders "want").
bool FrenchLexicalVerb(std::string_view reading) {
  if (StartsWithTags(reading, {"vbmod"})) return true;
  if (!StartsWithTags(reading, {"vblex"})) return false;
  const std::string lemma = LowerWord(LemmaOf(reading));
  return lemma != "avoir" && lemma != "\xC3\xAAtre";
}

// A line that addresses one person as "tu": some pronoun or verb of the
// second person singular, none of the plural.
bool SpeaksAsTu(const std::vector<LexicalUnit>& units) {
  bool singular = false;
  for (const LexicalUnit& unit : units) {
    const std::string& r = FirstReadingOf(unit);
    if (!StartsWithTags(r, {"prn"}) && !IsVerbReading(r)) continue;
    if (!HasTag(r, "p2")) continue;
    if (HasTag(r, "pl")) return false;
    singular = singular || HasTag(r, "sg");
  }
  return singular;
}

}  // namespace

bool EnglishHasFiniteVerb(const LexicalStream& english, const EnglishFacts& facts) {
  if (facts.command) return true;
  const std::vector<LexicalUnit>& units = english.units;
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (AllReadings(units[i], EnglishFiniteReading)) return true;
    if (i == 0) continue;
    std::size_t subject = i - 1;  // adverbs may stand between: "she never lies"
    while (subject > 0 && AnyReading(units[subject], EnglishAdverb)) --subject;
    if (AnyReading(units[subject], EnglishSubjectPronoun) && AnyReading(units[i], EnglishFiniteReading))
      return true;
    // After a determiner a word that can be a noun is one: "the train leaves".
    const bool noun = AllReadings(units[i - 1], EnglishNounOrName) ||
                      (i >= 2 && AnyReading(units[i - 1], EnglishNounOrName) &&
                       AllReadings(units[i - 2], EnglishDeterminer));
    if (noun && AnyReading(units[i], EnglishThirdPersonFinite)) return true;
    if (AnyReading(units[i - 1], EnglishFiniteAuxiliary) && AnyReading(units[i], EnglishSubjectPronoun))
      return true;
  }
  return false;
}

UnitSigns ReadUnitSigns(const LexicalStream& english, const EnglishFacts& facts,
                        const LexicalStream& french) {
  UnitSigns signs;
  signs.read = true;
  signs.englishFinite = EnglishHasFiniteVerb(english, facts);
  const auto englishNames = std::count_if(english.units.begin(), english.units.end(),
                                          [](const LexicalUnit& u) { return AnyReading(u, IsName); });
  long frenchNames = 0;
  for (const LexicalUnit& unit : french.units) {
    const std::string* reading = FirstReading(unit);
    if (reading == nullptr) continue;
    if (FrenchFinite(*reading)) ++signs.finiteVerbs;
    if (IsName(*reading)) ++frenchNames;
  }
  signs.inventedNames = static_cast<int>(std::max<long>(0, frenchNames - englishNames));
  signs.englishSubjects = EnglishSubjects(english.units);
  signs.frenchSubjects = SubjectsBefore(french.units, FrenchFinite);
  signs.infinitivesAfterSubject = SubjectsBefore(french.units, FrenchInfinitive);
  signs.strandedDeterminers = StrandedDeterminers(french.units);
  signs.bareNouns = BareNouns(french.units);
  signs.englishVerbs = static_cast<int>(std::count_if(
      english.units.begin(), english.units.end(),
      [](const LexicalUnit& u) { return AllReadings(u, EnglishLexicalVerb); }));
  signs.frenchVerbs = static_cast<int>(
      std::count_if(french.units.begin(), french.units.end(), [](const LexicalUnit& u) {
        return FirstReading(u) != nullptr && FrenchLexicalVerb(*FirstReading(u));
      }));
  signs.lemmas = LemmaWords(french.units);
  signs.speaksAsTu = SpeaksAsTu(french.units);
  return signs;
}

}  // namespace vokabino
