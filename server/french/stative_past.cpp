#include "server/french/stative_past.h"

#include "server/french/french_unit_words.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

namespace vokabino {
namespace {

constexpr std::string_view kStateVerbs[] = {"be",   "have", "know", "think", "believe",
                                        "want", "need", "seem", "like",  "love",
                                        "hate", "hope", "wish", "mean"};

// Their French, as the pivots give them: a participle of another verb is a
// translation of an action ("was afraid" as "a fait peur").
constexpr std::string_view kFrenchStates[] = {
    "être",   "avoir",   "savoir",   "connaître", "penser",  "croire",
    "vouloir", "sembler", "paraître", "aimer",     "adorer",  "détester",
    "haïr",   "espérer", "souhaiter", "désirer",   "signifier", "devoir"};

// What one "has" as an event rather than a possession.
constexpr std::string_view kEvents[] = {
    "breakfast", "lunch",    "dinner", "supper", "meal",  "drink", "bath",  "shower",
    "party",     "fun",      "time",   "dream",  "accident", "fight", "argument", "chat",
    "talk",      "look",     "walk",   "swim",   "rest",  "break", "trip",  "baby", "nap"};

bool IsState(std::string_view lemma) {
  return std::find(std::begin(kStateVerbs), std::end(kStateVerbs), lemma) != std::end(kStateVerbs);
}

bool IsFrenchState(std::string_view lemma) {
  return std::find(std::begin(kFrenchStates), std::end(kFrenchStates), lemma) !=
         std::end(kFrenchStates);
}

bool IsTensedEnglishVerb(std::string_view r) {
  return StartsWithTags(r, {"vblex"}) || StartsWithTags(r, {"vbser"}) ||
         StartsWithTags(r, {"vbhaver"});
}

bool IsPastVerb(std::string_view r) { return IsTensedEnglishVerb(r) && HasTag(r, "past"); }
bool IsDidReading(std::string_view r) { return StartsWithTags(r, {"vbdo"}) && HasTag(r, "past"); }
bool IsModalPast(std::string_view r) { return StartsWithTags(r, {"vbmod"}) && HasTag(r, "past"); }
bool IsParticiple(std::string_view r) { return IsTensedEnglishVerb(r) && HasTag(r, "pp"); }
bool IsGerundReading(std::string_view r) { return IsTensedEnglishVerb(r) && HasTag(r, "ger"); }
bool IsBareVerb(std::string_view r) { return IsTensedEnglishVerb(r) && HasTag(r, "inf"); }
// A word that, before a verb, makes it part of another tense: "have", "be",
// a modal, "do" ("'ve known", "was tired", "would like", "did know").
bool IsAuxiliary(std::string_view r) {
  if (StartsWithTags(r, {"vbhaver"}) || StartsWithTags(r, {"vbmod"}) ||
      StartsWithTags(r, {"vaux"}) || StartsWithTags(r, {"vbdo"}))
    return true;
  const std::string lemma = LowerWord(LemmaOf(r));
  return IsTensedEnglishVerb(r) && (lemma == "be" || lemma == "have") && !HasTag(r, "inf");
}

bool IsWordNotMark(const LexicalUnit& unit) {
  return !unit.readings.empty() && !IsPunctuation(unit);
}

bool OnlyDeterminers(const LexicalUnit& unit) {
  return !unit.readings.empty() &&
         std::all_of(unit.readings.begin(), unit.readings.end(),
                     [](const std::string& r) { return IsDeterminerReading(r); });
}

// The next unit after `at` that is not only an adverb ("not", "very"), or
// units.size().
std::size_t NextWord(const std::vector<LexicalUnit>& units, std::size_t at) {
  std::size_t next = at + 1;
  while (next < units.size() && OnlyAdverbs(units[next])) ++next;
  return next;
}

// The unit before `at` that is not only an adverb, or units.size() for none.
std::size_t PreviousWord(const std::vector<LexicalUnit>& units, std::size_t at) {
  while (at > 0) {
    --at;
    if (!IsWordNotMark(units[at])) return units.size();
    if (!OnlyAdverbs(units[at])) return at;
  }
  return units.size();
}

// Whether the past of "be" at `at` says a state: not a passive ("was
// arrested"), not a progressive ("was sleeping").
bool BeSaysState(const std::vector<LexicalUnit>& units, std::size_t at) {
  const std::size_t next = NextWord(units, at);
  if (next >= units.size()) return true;
  const LexicalUnit& unit = units[next];
  if (AnyReading(unit, IsGerundReading)) return false;
  return !(AnyReading(unit, IsParticiple) && !AnyReading(unit, IsAdjectiveReading));
}

// Whether the past of "have" at `at` says a possession: not "had better",
// not "had someone do something".
bool HaveSaysState(const std::vector<LexicalUnit>& units, std::size_t at) {
  const std::size_t next = NextWord(units, at);
  if (next < units.size() && !units[next].readings.empty()) {
    const std::string word = LowerWord(LemmaOf(units[next].readings.front()));
    if (word == "better" || word == "good" || word == "best") return false;  // "had better"
    if (word == "some") return false;  // "had some soup": ate or drank it
  }
  // "had dinner", "had a shower", "had fun": events, said in the passé composé.
  for (std::size_t i = next; i < units.size() && i <= next + 2; ++i) {
    if (!IsWordNotMark(units[i])) break;
    for (const std::string& r : units[i].readings) {
      const std::string noun = LowerWord(LemmaOf(r));
      if (IsNounTagged(r) && std::find(std::begin(kEvents), std::end(kEvents), noun) != std::end(kEvents))
        return false;
    }
  }
  for (std::size_t i = at + 1; i < units.size() && i <= at + 4; ++i) {
    if (!IsWordNotMark(units[i])) break;
    if (AnyReading(units[i], IsBareVerb) && !AnyReading(units[i], IsNounTagged)) return false;
  }
  return true;
}

std::string PastLemma(const LexicalUnit& unit) {
  for (const std::string& r : unit.readings)
    if (IsPastVerb(r)) return LowerWord(LemmaOf(r));
  return {};
}

bool IsFrenchAuxiliary(std::string_view r) {
  const std::string lemma = LowerWord(LemmaOf(r));
  return IsVerbReading(r) && HasTag(r, "pri") && (lemma == "avoir" || lemma == "être");
}

// What may stand between an auxiliary and its participle: "ne", "pas",
// "jamais", "toujours", an object pronoun the pivot left there.
bool MayStandBetween(std::string_view r) {
  return IsAdverbReading(r) || StartsWithTags(r, {"prn", "pro"}) || StartsWithTags(r, {"prn", "enc"});
}

// A simple tense's participle. Not units.size(): that shrinks as the rule takes
// participles out from the end, and an earlier simple past would then point
// past the units.
constexpr std::size_t kNoParticiple = static_cast<std::size_t>(-1);

struct FrenchPast {
  std::size_t verb;        // the finite verb (the auxiliary of a passé composé)
  std::size_t participle;  // the participle, or kNoParticiple for a simple tense
};

std::vector<FrenchPast> FrenchPastTenses(const LexicalStream& french) {
  const auto& units = french.units;
  std::vector<FrenchPast> pasts;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const std::string& r = FirstReadingOf(units[i]);
    if (IsVerbReading(r) && (HasTag(r, "pii") || HasTag(r, "ifi"))) {
      pasts.push_back({i, kNoParticiple});
      continue;
    }
    if (!IsFrenchAuxiliary(r)) continue;
    std::size_t next = i + 1;
    while (next < units.size() && MayStandBetween(FirstReadingOf(units[next]))) ++next;
    if (next < units.size() && IsVerbReading(FirstReadingOf(units[next])) &&
        HasTag(FirstReadingOf(units[next]), "pp")) {
      pasts.push_back({i, next});
      i = next;
    }
  }
  return pasts;
}

}  // namespace

EnglishPasts ReadEnglishPasts(const LexicalStream& english) {
  const auto& units = english.units;
  EnglishPasts pasts;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const LexicalUnit& unit = units[i];
    if (!IsWordNotMark(unit)) continue;
    const std::size_t before = PreviousWord(units, i);
    if (before < units.size() &&
        (AnyReading(units[before], IsAuxiliary) || OnlyDeterminers(units[before])))
      continue;
    if (AnyReading(unit, IsDidReading)) {
      // Its verb, after the subject in a question ("Did she know?").
      std::size_t verb = NextWord(units, i);
      for (std::size_t k = verb; k < units.size() && k < verb + 4 && IsWordNotMark(units[k]); ++k) {
        if (AnyReading(units[k], IsBareVerb)) {
          verb = k;
          break;
        }
      }
      const bool state = verb < units.size() && !units[verb].readings.empty() &&
                         IsState(LowerWord(LemmaOf(units[verb].readings.front())));
      pasts.push_back(state);
      i = verb;
      continue;
    }
    if (AnyReading(unit, IsModalPast) && !AnyReading(unit, IsPastVerb)) {
      // "had to" is a past; "could", "would", "should" mostly are not.
      const std::string lemma = LowerWord(LemmaOf(unit.readings.front()));
      if (lemma == "must" || lemma.rfind("have", 0) == 0) pasts.push_back(false);
      continue;
    }
    if (!AnyReading(unit, IsPastVerb)) continue;
    const std::string lemma = PastLemma(unit);
    pasts.push_back(IsState(lemma) && (lemma != "be" || BeSaysState(units, i)) &&
                    (lemma != "have" || HaveSaysState(units, i)));
  }
  return pasts;
}

void StatesInTheImparfait(LexicalStream& french, const EnglishPasts& pasts) {
  if (std::find(pasts.begin(), pasts.end(), true) == pasts.end()) return;
  const std::vector<FrenchPast> found = FrenchPastTenses(french);
  if (found.size() != pasts.size()) return;
  auto& units = french.units;
  // From the end, so that the indices before a removed participle hold.
  for (std::size_t k = found.size(); k-- > 0;) {
    const FrenchPast& past = found[k];
    if (!pasts[k] || past.participle == kNoParticiple) continue;
    const std::string& auxiliary = FirstReadingOf(units[past.verb]);
    Person person;
    if (!PersonOf(auxiliary, person)) continue;
    const std::string& participle = FirstReadingOf(units[past.participle]);
    // "être allé" where the English says a state: the pivot read the past of
    // "be" as the past of "go" (Spanish "fue" is both), so it is "être" itself.
    if (LowerWord(LemmaOf(auxiliary)) == "être" && LowerWord(LemmaOf(participle)) == "aller") {
      units[past.verb].readings = {ReplaceTag(auxiliary, "pri", "pii")};
      units.erase(units.begin() + static_cast<std::ptrdiff_t>(past.participle));
      french.blanks.erase(french.blanks.begin() + static_cast<std::ptrdiff_t>(past.participle));
      continue;
    }
    if (LowerWord(LemmaOf(auxiliary)) != "avoir") continue;
    const std::string_view lemma = LemmaOf(participle);
    if (!IsFrenchState(LowerWord(lemma))) continue;
    const std::size_t close = participle.find('>', lemma.size());
    if (close == std::string::npos) continue;
    const std::string_view category = std::string_view(participle).substr(lemma.size(), close - lemma.size() + 1);
    const std::string_view rest = std::string_view(participle).substr(FirstWordOf(participle).size());
    units[past.verb].readings = {std::string(lemma) + std::string(category) + "<pii><" +
                                 person.person + "><" + person.number + ">" + std::string(rest)};
    units.erase(units.begin() + static_cast<std::ptrdiff_t>(past.participle));
    french.blanks.erase(french.blanks.begin() + static_cast<std::ptrdiff_t>(past.participle));
  }
}

}  // namespace vokabino
