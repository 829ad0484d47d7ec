#include "server/french/subjunctive_units.h"

#include "server/french/french_unit_words.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

namespace vokabino {
namespace {

// Verbs whose "que" always asks for the subjunctive.
constexpr std::string_view kWanting[] = {"vouloir", "souhaiter", "désirer", "préférer",
                                         "exiger",  "douter",    "falloir", "ordonner"};

// Verbs that ask for it in the conditional only ("j'aimerais que tu viennes").
constexpr std::string_view kWishing[] = {"aimer", "plaire"};

// Verbs that ask for it when denied ("je ne crois pas qu'il vienne").
constexpr std::string_view kDeniedBelief[] = {"penser", "croire"};

// Conjunctions, as the pivots' multi-word units, that ask for it.
constexpr std::string_view kConjunctions[] = {"avant que",  "pour que",  "bien que",
                                              "sans que",   "à moins que", "afin que",
                                              "jusqu'à ce que", "quoique",
                                              "de sorte que", "de telle sorte que"};

// Adjectives of feeling whose "que" asks for it ("content que tu sois là").
constexpr std::string_view kFeelings[] = {"heureux", "content", "triste",  "désolé", "surpris",
                                          "ravi",    "fier",    "étonné",  "déçu",   "furieux"};

bool IsQue(std::string_view r) {
  return LowerWord(LemmaOf(r)) == "que" &&
         (StartsWithTags(r, {"cnjsub"}) || StartsWithTags(r, {"rel"}));
}

bool EndsSubjunctiveClause(const LexicalUnit& unit) {
  const std::string& r = FirstReadingOf(unit);
  return IsPunctuation(unit) || StartsWithTags(r, {"cnjcoo"}) || StartsWithTags(r, {"cnjadv"}) ||
         IsQue(r);
}

// Whether the "que" at `at` follows a verb whose clause takes the
// subjunctive ("veux que", "n'ai pas voulu que", "ne pense pas que").
bool GovernedBySubjunctiveVerb(const std::vector<LexicalUnit>& units, std::size_t at) {
  std::size_t verb = at;
  while (verb > 0 && IsAdverbReading(FirstReadingOf(units[verb - 1]))) --verb;
  if (verb == 0) return false;
  --verb;
  const std::string& r = FirstReadingOf(units[verb]);
  if (StartsWithTags(r, {"adj"})) return IsOneOf(kFeelings, LowerWord(LemmaOf(r)));
  if (!IsVerbReading(r)) return false;
  const std::string lemma = LowerWord(LemmaOf(r));
  if (IsOneOf(kWanting, lemma)) return true;
  if (IsOneOf(kWishing, lemma)) return HasTag(r, "cni");
  if (!IsOneOf(kDeniedBelief, lemma)) return false;
  // Denied: a "ne" in the same clause before the verb.
  for (std::size_t i = verb; i-- > 0;) {
    if (EndsSubjunctiveClause(units[i])) break;
    if (IsNe(FirstReadingOf(units[i]))) return true;
  }
  return false;
}

bool OpensSubjunctive(const std::vector<LexicalUnit>& units, std::size_t at) {
  const std::string& r = FirstReadingOf(units[at]);
  if (IsQue(r)) return GovernedBySubjunctiveVerb(units, at);
  if (!StartsWithTags(r, {"cnjadv"}) && !StartsWithTags(r, {"cnjsub"})) return false;
  return IsOneOf(kConjunctions, LowerWord(LemmaOf(r)));
}

}  // namespace

void SubjunctiveAfterQue(LexicalStream& french) {
  auto& units = french.units;
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (!OpensSubjunctive(units, i)) continue;
    for (std::size_t j = i + 1; j < units.size() && !EndsSubjunctiveClause(units[j]); ++j) {
      const std::string& r = FirstReadingOf(units[j]);
      if (!IsVerbReading(r)) continue;
      if (HasTag(r, "pri")) {
        units[j].readings = {ReplaceTag(r, "pri", "prs")};
      } else if (HasTag(r, "pii")) {
        units[j].readings = {ReplaceTag(r, "pii", "prs")};
      }
      break;  // the clause's first verb only
    }
  }
}

}  // namespace vokabino
