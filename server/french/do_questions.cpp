#include "server/french/do_questions.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/french/french_unit_words.h"

namespace vokabino {
namespace {

bool IsAskingReading(std::string_view r) {
  return (StartsWithTags(r, {"prn", "itg"}) || StartsWithTags(r, {"det", "itg"}) ||
          StartsWithTags(r, {"adv", "itg"}));
}

// "do", "does", "did" as the auxiliary, alone or with "not" joined ("doesn't");
// not the auxiliary's imperative ("Do come in").
bool IsAskingAuxiliary(std::string_view r) {
  if (!StartsWithTags(r, {"vbdo"}) || HasTag(r, "imp")) return false;
  const std::size_t joined = r.find('+');
  return joined == std::string_view::npos || r.substr(joined) == "+not<adv>";
}

bool IsNotAlone(std::string_view r) { return StartsWithTags(r, {"adv"}) && LowerLemma(r) == "not"; }

bool IsNegativeAuxiliary(std::string_view r) { return IsAskingAuxiliary(r) && r.ends_with("+not<adv>"); }

// "What does ...": the pronoun that asks; "What time does ...": the determiner.
bool IsAskingPronoun(std::string_view r) {
  return StartsWithTags(r, {"prn", "itg"}) || StartsWithTags(r, {"adv", "itg"});
}
bool IsAskingDeterminer(std::string_view r) {
  return StartsWithTags(r, {"det", "itg"}) || StartsWithTags(r, {"adv", "itg"});
}

bool IsNounOrAdjective(std::string_view r) { return StartsWithTags(r, {"n"}) || StartsWithTags(r, {"adj"}); }

bool IsNounGroupWord(std::string_view r) { return IsNounOrAdjective(r) || StartsWithTags(r, {"num"}); }

bool IsWordOfQuestionWord(std::string_view r) {
  return IsNounOrAdjective(r) || StartsWithTags(r, {"adv"}) || StartsWithTags(r, {"preadv"});
}

bool IsPlainDeterminerReading(std::string_view r) { return StartsWithTags(r, {"det"}) && !HasTag(r, "itg"); }

// A pronoun that stands for a whole subject: "this", "that", "someone",
// "everybody" (never a personal pronoun's object form, a relative or an
// asking word).
bool IsStandingPronoun(std::string_view r) {
  return StartsWithTags(r, {"prn"}) && !HasTag(r, "obj") && !HasTag(r, "subj") && !HasTag(r, "itg") &&
         !HasTag(r, "rel") && !HasTag(r, "pos");
}


bool IsQuestionMark(const LexicalUnit& unit) {
  return IsPunctuation(unit) && LemmaOf(FirstReadingOf(unit)) == "?";
}

bool EndsAsking(const std::vector<LexicalUnit>& units) {
  for (std::size_t i = units.size(); i > 0; --i) {
    if (!IsPunctuation(units[i - 1])) return false;
    if (IsQuestionMark(units[i - 1])) return true;
  }
  return false;
}

// Keeps the readings of unit that pass test; false (unit untouched) when none does.
bool KeepReadingsWhere(LexicalUnit& unit, bool (*test)(std::string_view)) {
  std::vector<std::string> kept;
  for (const std::string& r : unit.readings)
    if (test(r)) kept.push_back(r);
  if (kept.empty()) return false;
  unit.readings = std::move(kept);
  return true;
}

// The end of a noun group that opens at `from` (one word at least, up to three,
// where each word after the first is followed by a possible base-form verb):
// the index of the unit after it, or 0 when there is no group there.
std::size_t NounGroupEnd(const std::vector<LexicalUnit>& units, std::size_t from) {
  if (from >= units.size() || !AnyReading(units[from], IsNounGroupWord)) return 0;
  std::size_t end = from + 1;
  while (end + 1 < units.size() && end - from < 3 && AnyReading(units[end], IsNounGroupWord) &&
         AnyReading(units[end + 1], IsBaseVerb))
    ++end;
  return end;
}

char NumberOfGroup(const std::vector<LexicalUnit>& units, std::size_t from, std::size_t end) {
  // The head noun is the group's last noun; a plural determiner before it counts too.
  for (std::size_t i = end; i > from; --i) {
    for (const std::string& r : units[i - 1].readings) {
      if (StartsWithTags(r, {"n"})) return HasTag(r, "pl") ? 'p' : 's';
    }
  }
  return 's';
}

bool AnyPluralDeterminer(const LexicalUnit& unit) {
  for (const std::string& r : unit.readings)
    if ((IsPlainDeterminerReading(r) || IsStandingPronoun(r)) && HasTag(r, "pl")) return true;
  return false;
}

// The French subject pronoun for the question's pronoun subject.
std::string FrenchSubjectPronoun(const DoQuestion& q) {
  const std::string number = q.number == 'p' ? "<pl>" : "<sg>";
  switch (q.person) {
    case '1': return (q.number == 'p' ? "nous" : "je") + std::string("<prn><tn><p1><mf>") + number;
    case '2': return (q.number == 'p' ? "vous" : "tu") + std::string("<prn><tn><p2><mf>") + number;
    default: return std::string("il<prn><tn><p3>") + (q.gender == 'f' ? "<f>" : "<m>") + number;
  }
}

// The second word of a French negation, which may already follow the verb.
bool IsNegationsSecondWord(std::string_view r) {
  static constexpr std::string_view kWords[] = {"pas", "jamais", "rien", "plus", "personne", "guère"};
  return StartsWithTags(r, {"adv"}) && IsOneOf(kWords, LowerLemma(r));
}

// "pas" after units[verb], a space before it; the verb's own blank after it
// follows "pas" ("dort pas ?").
void PasAfterVerb(LexicalStream& french, std::size_t verb) {
  LexicalUnit pas;
  pas.readings = {"pas<adv>"};
  french.units.insert(french.units.begin() + static_cast<std::ptrdiff_t>(verb + 1), std::move(pas));
  french.blanks.insert(french.blanks.begin() + static_cast<std::ptrdiff_t>(verb + 1), " ");
}

bool IsTenseWeMend(std::string_view r) { return HasTag(r, "inf") || HasTag(r, "imp") || HasTag(r, "pri"); }

}  // namespace

DoQuestion ReadDoQuestion(LexicalStream& english) {
  DoQuestion none;
  auto& units = english.units;
  if (!EndsAsking(units)) return none;
  std::size_t i = 0;
  while (i < units.size() && IsPunctuation(units[i])) ++i;
  if (i >= units.size()) return none;
  std::size_t asking = units.size();  // the question word's unit, when there is one
  if (AnyReading(units[i], IsAskingReading)) {
    asking = i++;
    for (int n = 0; n < 2 && i < units.size() && !AnyReading(units[i], IsAskingAuxiliary) &&
                    AnyReading(units[i], IsWordOfQuestionWord);
         ++n)
      ++i;
  }
  if (i >= units.size() || !AnyReading(units[i], IsAskingAuxiliary)) return none;
  const std::size_t auxiliary = i++;
  // "does not" spelt out (the contractions are, before the pivots).
  const bool notAlone = i < units.size() && AllReadings(units[i], IsNotAlone);
  if (notAlone) ++i;
  if (i >= units.size()) return none;

  DoQuestion q;
  q.asks = true;
  q.person = '3';
  q.number = 's';
  q.gender = 'm';
  const std::size_t subject = i;
  std::size_t verb = 0;
  std::size_t groupFrom = 0;  // the noun group's words, to keep their noun readings
  std::size_t groupEnd = 0;
  bool standingPronoun = false;
  if (AnyReading(units[subject], IsEnglishSubjectPronoun)) {
    for (const std::string& r : units[subject].readings) {
      if (!IsEnglishSubjectPronoun(r)) continue;
      q.person = HasTag(r, "p1") ? '1' : HasTag(r, "p2") ? '2' : '3';
      q.number = HasTag(r, "pl") ? 'p' : 's';
      q.gender = HasTag(r, "f") ? 'f' : 'm';
      break;
    }
    q.pronoun = true;
    verb = subject + 1;
  } else if (AnyReading(units[subject], IsName) && !AnyReading(units[subject], IsPlainDeterminerReading)) {
    verb = subject + 1;
    q.gender = AllReadings(units[subject], [](std::string_view r) { return HasTag(r, "f"); }) ? 'f' : 'm';
    while (verb < units.size() && AnyReading(units[verb], IsName) && !AnyReading(units[verb], IsBaseVerb)) ++verb;
  } else if (AnyReading(units[subject], IsPlainDeterminerReading)) {
    groupEnd = NounGroupEnd(units, subject + 1);
    if (groupEnd != 0 && groupEnd < units.size() && AnyReading(units[groupEnd], IsBaseVerb)) {
      groupFrom = subject + 1;
      verb = groupEnd;
      q.number = AnyPluralDeterminer(units[subject]) ? 'p' : NumberOfGroup(units, groupFrom, groupEnd);
    } else if (AnyReading(units[subject], IsStandingPronoun)) {
      standingPronoun = true;
      verb = subject + 1;
      q.number = AnyPluralDeterminer(units[subject]) ? 'p' : 's';
    }
  } else if (AnyReading(units[subject], IsStandingPronoun)) {
    standingPronoun = true;
    verb = subject + 1;
  } else if (!AnyReading(units[subject], IsBaseVerb)) {
    groupEnd = NounGroupEnd(units, subject);
    if (groupEnd != 0) {
      groupFrom = subject;
      verb = groupEnd;
      q.number = NumberOfGroup(units, groupFrom, groupEnd);
    }
  }
  if (verb == 0 || verb >= units.size() || !AnyReading(units[verb], IsBaseVerb)) return none;
  q.past = AnyReading(units[auxiliary], [](std::string_view r) { return IsAskingAuxiliary(r) && HasTag(r, "past"); });
  q.negative = notAlone || AnyReading(units[auxiliary], IsNegativeAuxiliary);

  if (asking < units.size()) {
    const bool beforeAuxiliary = asking + 1 == auxiliary;
    if (!KeepReadingsWhere(units[asking], beforeAuxiliary ? IsAskingPronoun : IsAskingDeterminer))
      KeepReadingsWhere(units[asking], IsAskingReading);
  }
  KeepReadingsWhere(units[auxiliary], IsAskingAuxiliary);
  if (standingPronoun) KeepReadingsWhere(units[subject], IsStandingPronoun);
  if (groupFrom != 0) {
    if (groupFrom != subject) KeepReadingsWhere(units[subject], IsPlainDeterminerReading);
    for (std::size_t g = groupFrom; g < groupEnd; ++g) KeepReadingsWhere(units[g], IsNounGroupWord);
  }
  KeepReadingsWhere(units[verb], IsBaseVerb);
  return q;
}

int SubjectAfterAskingAdverb(LexicalStream& english) {
  auto& units = english.units;
  std::size_t i = 0;
  while (i < units.size() && IsPunctuation(units[i])) ++i;
  if (i + 2 >= units.size() || !AnyReading(units[i], [](std::string_view r) { return StartsWithTags(r, {"adv", "itg"}); }))
    return 0;
  // "How much", "how many": a determiner or pronoun that asks, not the manner.
  if (AnyReading(units[i], [](std::string_view r) { return StartsWithTags(r, {"prn"}) || StartsWithTags(r, {"det"}); }))
    return 0;
  LexicalUnit& subject = units[i + 1];
  if (!AnyReading(subject, IsEnglishSubjectPronoun) || !AnyReading(subject, IsEnglishObjectPronoun)) return 0;
  if (!AnyReading(units[i + 2], IsVerbOrAuxiliary)) return 0;
  return KeepReadingsWhere(subject, IsEnglishSubjectPronoun) ? 1 : 0;
}

int VerbAgreesInDoQuestion(LexicalStream& french, const DoQuestion& question) {
  if (!question.asks) return 0;
  auto& units = french.units;
  std::size_t verb = 0;
  while (verb < units.size() && !IsVerbReading(FirstReadingOf(units[verb]))) ++verb;
  if (verb >= units.size()) return 0;
  const std::string reading = FirstReadingOf(units[verb]);
  if (!IsTenseWeMend(reading)) return 0;
  if (verb + 1 < units.size() && HasTag(FirstReadingOf(units[verb + 1]), "pp")) return 0;

  const std::string_view lemma = LemmaOf(reading);
  const std::size_t category = reading.find('>', lemma.size());
  const char person = question.pronoun ? question.person : '3';
  const std::string agreed = reading.substr(0, category + 1) + "<pri><p" + std::string(1, person) + ">" +
                             (question.number == 'p' ? "<pl>" : "<sg>") +
                             std::string(std::string_view(reading).substr(FirstWordOf(reading).size()));
  // "ne" the pivot left before the subject ("Pourquoi ne votre frère
  // travailler") goes; it comes back after the subject, with "pas" after the verb.
  // A "pas" before the verb goes too: it follows a verb in a tense.
  bool ne = false;
  if (question.negative) {
    for (std::size_t n = verb; n > 0; --n) {
      const std::string& r = FirstReadingOf(units[n - 1]);
      const bool pas = StartsWithTags(r, {"adv"}) && LowerLemma(r) == "pas";
      if (!IsNe(r) && !pas) continue;
      ne = ne || !pas;
      units.erase(units.begin() + static_cast<std::ptrdiff_t>(n - 1));
      french.blanks.erase(french.blanks.begin() + static_cast<std::ptrdiff_t>(n));
      --verb;
    }
    if (!ne) return 0;
  }
  units[verb].readings = {agreed};
  units[verb].hasSurface = false;

  // The subject's place: before the verb's object pronouns and "ne".
  std::size_t place = verb;
  while (place > 0 && (IsObjectPronounReading(FirstReadingOf(units[place - 1])) ||
                       IsNe(FirstReadingOf(units[place - 1]))))
    --place;
  const bool pronounThere = place > 0 && IsSubjectPronounReading(FirstReadingOf(units[place - 1]));
  if (question.pronoun) {
    if (pronounThere) {
      units[place - 1].readings = {FrenchSubjectPronoun(question)};
      units[place - 1].hasSurface = false;
    } else {
      InsertUnit(french, place, FrenchSubjectPronoun(question));
      ++place;
      ++verb;
    }
  } else if (pronounThere && place > 1) {
    // "ce mot il signifie": the pro-drop pivot's pronoun doubles the subject.
    const std::string& before = FirstReadingOf(units[place - 2]);
    if (IsNounTagged(before) || IsName(before) || StartsWithTags(before, {"prn", "dem"}) ||
        StartsWithTags(before, {"prn", "ind"}) || StartsWithTags(before, {"adj"})) {
      units.erase(units.begin() + static_cast<std::ptrdiff_t>(place - 1));
      french.blanks.erase(french.blanks.begin() + static_cast<std::ptrdiff_t>(place));
      --place;
      --verb;
    }
  }
  if (ne) {
    InsertUnit(french, place, "ne<adv>");
    ++verb;
    if (question.past) {
      // "did not": the passé composé, "pas" between the auxiliary and the
      // participle, which agrees with the subject after "être".
      const bool etre = TakesEtre(lemma);
      const std::string number = question.number == 'p' ? "<pl>" : "<sg>";
      const std::string participle = std::string(etre && question.gender == 'f' ? "<f>" : "<m>") +
                                     (etre ? number : std::string("<sg>"));
      units[verb].readings = {reading.substr(0, category + 1) + "<pp>" + participle +
                              std::string(std::string_view(reading).substr(FirstWordOf(reading).size()))};
      const std::string tags = "<pri><p" + std::string(1, person) + ">" + number;
      InsertUnit(french, verb, etre ? "être<vbser>" + tags : "avoir<vbhaver>" + tags);
      PasAfterVerb(french, verb);
    } else if (verb + 1 >= units.size() || !IsNegationsSecondWord(FirstReadingOf(units[verb + 1]))) {
      PasAfterVerb(french, verb);
    }
  }
  return 1;
}

}  // namespace vokabino
