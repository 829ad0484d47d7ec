#include "server/french/reported_clauses.h"

#include "server/french/french_unit_words.h"

#include <algorithm>
#include <iterator>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace vokabino {
namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// Verbs whose object can be a clause with "that" dropped.
constexpr std::string_view kClauseVerbs[] = {
    "say",     "tell",   "think",   "believe", "know",     "hope",   "guess",
    "suppose", "bet",    "swear",   "promise", "reckon",   "imagine", "realize",
    "realise", "understand", "remember", "forget", "admit", "pretend", "claim",
    "notice",  "figure", "assume",  "expect",  "fear",     "hear",   "mean",
    "doubt",   "warn",    "remind",  "assure",   "insist"};

// Of those, the ones that take a person before the clause ("tell me you...").
constexpr std::string_view kWithPerson[] = {"tell",  "promise", "warn",
                                                         "remind", "assure", "bet"};

// Verbs of perception also take a bare infinitive ("I heard you sing"): their
// clause needs a verb that cannot be that infinitive.
constexpr std::string_view kPerception[] = {"hear"};

template <std::size_t N>
bool In(const std::string_view (&list)[N], std::string_view word) {
  return std::find(std::begin(list), std::end(list), word) != std::end(list);
}

void KeepReadings(LexicalUnit& unit, bool (*test)(std::string_view)) {
  std::vector<std::string> kept;
  for (const std::string& r : unit.readings)
    if (test(r)) kept.push_back(r);
  if (!kept.empty()) unit.readings = std::move(kept);
}

// A verb in a tense (the analysers differ: "pres" or "pri", a modal as
// "<vbmod><pres>" or "<vaux><inf>"), "don't" included.
bool IsEnglishFiniteVerb(std::string_view reading) {
  if (!IsVerbOrAuxiliary(reading)) return false;
  if (StartsWithTags(reading, {"vbmod"}) || StartsWithTags(reading, {"vaux"})) return true;
  for (std::string_view tense : {"pres", "pri", "past", "pret", "pii", "ifi", "fti", "cni"})
    if (HasTag(reading, tense)) return true;
  return false;
}

bool IsInfinitiveOrImperative(std::string_view reading) {
  return IsVerbOrAuxiliary(reading) && (HasTag(reading, "inf") || HasTag(reading, "imp")) &&
         !StartsWithTags(reading, {"vaux"});
}

// The part of a reading after its first joined "+": "be<vbser><pres>" in
// "prpers<prn><subj><p2><mf><sp>+be<vbser><pres>".
std::string_view JoinedPart(std::string_view reading) {
  const std::string_view first = FirstWordOf(reading);
  if (first.size() >= reading.size() || reading[first.size()] != '+') return {};
  return reading.substr(first.size() + 1);
}

bool CanBeEnglishSubject(std::string_view reading) {
  return StartsWithTags(reading, {"prn", "subj"}) || StartsWithTags(reading, {"prn", "ind"}) ||
         StartsWithTags(reading, {"prn", "tn"}) || StartsWithTags(reading, {"prn", "dem"});
}


bool IsDeterminer(std::string_view reading) {
  return StartsWithTags(reading, {"det"}) && !HasTag(reading, "itg");
}

bool IsNoun(std::string_view reading) { return StartsWithTags(reading, {"n"}); }
bool IsAdjective(std::string_view reading) { return StartsWithTags(reading, {"adj"}); }

bool IsThere(std::string_view reading) {
  return LowerLemma(reading) == "there" && StartsWithTags(reading, {"adv"});
}

bool IsThatConjunction(std::string_view reading) {
  return LowerLemma(reading) == "that" && StartsWithTags(reading, {"cnjsub"});
}

bool SubjectWithFiniteVerb(std::string_view reading) {
  return (CanBeEnglishSubject(reading) || IsThere(reading)) && IsEnglishFiniteVerb(JoinedPart(reading));
}

bool SubjectReading(std::string_view reading) {
  return (CanBeEnglishSubject(reading) || IsThere(reading)) && JoinedPart(reading).empty();
}

// Where a clause's subject that starts at `at` ends: the index of the unit
// that must hold its verb, at + 1 for a pronoun, more for a noun phrase; at
// itself when the verb is joined to the pronoun ("you're"); kNone when no
// subject starts there.
std::size_t SubjectEnd(const std::vector<LexicalUnit>& units, std::size_t at) {
  const LexicalUnit& unit = units[at];
  if (AnyReading(unit, SubjectWithFiniteVerb)) return at;
  const bool verbNext = at + 1 < units.size() && AnyReading(units[at + 1], IsEnglishFiniteVerb);
  if (verbNext && AnyReading(unit, SubjectReading)) return at + 1;
  if (AnyReading(unit, IsName)) {
    std::size_t end = at + 1;
    while (end < units.size() && AnyReading(units[end], IsName)) ++end;
    return end;
  }
  if (!AnyReading(unit, IsDeterminer)) return kNone;
  // A determiner, at most two adjectives or nouns, then its noun.
  std::size_t end = at + 1;
  for (int words = 0; end < units.size() && words < 3; ++end, ++words) {
    const bool noun = AnyReading(units[end], IsNoun);
    if (!noun && !AnyReading(units[end], IsAdjective)) break;
    if (noun && end + 1 < units.size() && AnyReading(units[end + 1], IsEnglishFiniteVerb))
      return end + 1;
  }
  return kNone;
}

// The unit that holds the clause's verb when a clause starts at `at`, kNone
// when none does.
std::size_t ClauseVerbAt(const std::vector<LexicalUnit>& units, std::size_t at,
                         bool perception) {
  if (at >= units.size()) return kNone;
  const std::size_t verb = SubjectEnd(units, at);
  if (verb == kNone || verb >= units.size()) return kNone;
  if (verb == at) return verb;  // joined: "you're", "there's"
  const LexicalUnit& unit = units[verb];
  if (!AnyReading(unit, IsEnglishFiniteVerb)) return kNone;
  if (perception && AnyReading(unit, IsInfinitiveOrImperative)) return kNone;
  return verb;
}

bool IsClauseVerb(std::string_view reading) {
  return StartsWithTags(reading, {"vblex"}) && In(kClauseVerbs, LowerLemma(reading));
}

bool TakesPerson(const LexicalUnit& unit) {
  return std::any_of(unit.readings.begin(), unit.readings.end(), [](const std::string& r) {
    return IsClauseVerb(r) && In(kWithPerson, LowerLemma(r));
  });
}

bool IsPerception(const LexicalUnit& unit) {
  return std::any_of(unit.readings.begin(), unit.readings.end(), [](const std::string& r) {
    return IsClauseVerb(r) && In(kPerception, LowerLemma(r));
  });
}

bool IsPerson(std::string_view reading) { return IsEnglishObjectPronoun(reading) || IsName(reading); }

LexicalUnit ThatConjunction() {
  LexicalUnit that;
  that.hasSurface = true;
  that.surface = "that";
  that.readings = {"that<cnjsub>"};
  return that;
}

// Marks the clause whose subject starts at `subject` and whose verb is at `verb`.
void MarkClause(LexicalStream& english, std::size_t subject, std::size_t verb, bool explicitThat) {
  auto& units = english.units;
  if (verb == subject) {
    KeepReadings(units[subject], SubjectWithFiniteVerb);
  } else {
    KeepReadings(units[subject], [](std::string_view r) {
      return SubjectReading(r) || IsName(r) || IsDeterminer(r);
    });
    KeepReadings(units[verb], IsEnglishFiniteVerb);
  }
  if (explicitThat) {
    KeepReadings(units[subject - 1], IsThatConjunction);
    return;
  }
  units.insert(units.begin() + static_cast<std::ptrdiff_t>(subject), ThatConjunction());
  english.blanks.insert(english.blanks.begin() + static_cast<std::ptrdiff_t>(subject) + 1, " ");
}

}  // namespace

int MarkReportedClauses(LexicalStream& english) {
  auto& units = english.units;
  int marked = 0;
  for (std::size_t v = 0; v + 2 < units.size(); ++v) {
    if (!AnyReading(units[v], IsClauseVerb)) continue;
    const bool perception = IsPerception(units[v]);
    std::size_t subject = v + 1;
    bool explicitThat = false;
    if (AnyReading(units[subject], IsThatConjunction) &&
        ClauseVerbAt(units, subject + 1, perception) != kNone) {
      explicitThat = true;
      ++subject;
    }
    std::size_t verb = ClauseVerbAt(units, subject, perception);
    if (verb == kNone && !explicitThat && TakesPerson(units[v]) &&
        AnyReading(units[subject], IsPerson)) {
      ++subject;  // "tell me you...", "tell Tom I..."
      verb = ClauseVerbAt(units, subject, perception);
      if (verb != kNone) KeepReadings(units[subject - 1], IsPerson);
    }
    if (verb == kNone) continue;
    MarkClause(english, subject, verb, explicitThat);
    ++marked;
    // The clause's own verb may open the next clause ("I think you know I'm right").
    v = explicitThat ? verb - 1 : verb;
  }
  return marked;
}

void SayQueOnce(LexicalStream& french) {
  auto& units = french.units;
  const auto isQue = [](const LexicalUnit& unit) {
    return !unit.readings.empty() && StartsWithTags(unit.readings.front(), {"cnjsub"}) &&
           LemmaOf(unit.readings.front()) == "que";
  };
  for (std::size_t i = 1; i < units.size(); ++i) {
    if (!isQue(units[i - 1]) || !isQue(units[i])) continue;
    units.erase(units.begin() + static_cast<std::ptrdiff_t>(i));
    french.blanks.erase(french.blanks.begin() + static_cast<std::ptrdiff_t>(i));
    --i;
  }
}

}  // namespace vokabino
