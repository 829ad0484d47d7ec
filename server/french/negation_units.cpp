#include "server/french/negation_units.h"

#include "server/french/french_unit_words.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace vokabino {
namespace {

const std::string& ReadingOf(const LexicalUnit& unit) {
  static const std::string none;
  return unit.readings.empty() ? none : unit.readings.front();
}

std::string LemmaLower(const LexicalUnit& unit) { return LowerWord(LemmaOf(ReadingOf(unit))); }

bool IsAdverb(const LexicalUnit& unit, std::string_view lemma) {
  return StartsWithTags(ReadingOf(unit), {"adv"}) && LemmaLower(unit) == lemma;
}

bool IsNeUnit(const LexicalUnit& unit) { return IsAdverb(unit, "ne"); }
bool IsPas(const LexicalUnit& unit) { return IsAdverb(unit, "pas"); }

bool IsNegativeWord(const LexicalUnit& unit) {
  const std::string& r = ReadingOf(unit);
  const std::string lemma = LemmaLower(unit);
  if (lemma == "aucun" || lemma == "nul")
    return StartsWithTags(r, {"det"}) || StartsWithTags(r, {"prn"});
  if (lemma == "rien" || lemma == "personne") return StartsWithTags(r, {"prn"});
  return lemma == "jamais" && StartsWithTags(r, {"adv"});
}

// Words after which a negative word needs no "ne": "de rien", "sans rien",
// "si jamais". ("Plus que jamais" has no verb in its clause to take one.)
bool FreesNegativeWord(const LexicalUnit& unit) {
  const std::string lemma = LemmaLower(unit);
  return StartsWithTags(ReadingOf(unit), {"pr"}) || lemma == "sans" || lemma == "si";
}

bool IsVerb(const LexicalUnit& unit) {
  const std::string& r = ReadingOf(unit);
  return StartsWithTags(r, {"vblex"}) || StartsWithTags(r, {"vbser"}) ||
         StartsWithTags(r, {"vbhaver"}) || StartsWithTags(r, {"vbmod"});
}

bool IsFiniteVerb(const LexicalUnit& unit) {
  if (!IsVerb(unit)) return false;
  for (std::string_view tense : {"pri", "pii", "ifi", "fti", "cni", "prs", "pis"})
    if (HasTag(ReadingOf(unit), tense)) return true;
  return false;
}

bool IsNonFiniteVerb(const LexicalUnit& unit) {
  return IsVerb(unit) && (HasTag(ReadingOf(unit), "pp") || HasTag(ReadingOf(unit), "inf"));
}

bool IsCliticPronoun(const LexicalUnit& unit) {
  return StartsWithTags(ReadingOf(unit), {"prn", "pro"});
}

bool EndsClause(const LexicalUnit& unit) {
  const std::string& r = ReadingOf(unit);
  return IsPunctuation(unit) || StartsWithTags(r, {"cnjsub"}) || StartsWithTags(r, {"cnjcoo"}) ||
         StartsWithTags(r, {"rel"}) || unit.readings.empty();
}

LexicalUnit UnitOf(std::string reading) {
  LexicalUnit unit;
  unit.readings = {std::move(reading)};
  return unit;
}

// Removes units[i] with the blank before it (after it at the line's start,
// where what opens the line stays).
void Erase(LexicalStream& s, std::size_t i) {
  s.units.erase(s.units.begin() + static_cast<std::ptrdiff_t>(i));
  s.blanks.erase(s.blanks.begin() + static_cast<std::ptrdiff_t>(i == 0 ? 1 : i));
}

// Puts unit before units[i] with a space before it; units[i] keeps the blank
// it had (none before a full stop), and what opens the line stays first.
void Insert(LexicalStream& s, std::size_t i, LexicalUnit unit) {
  s.units.insert(s.units.begin() + static_cast<std::ptrdiff_t>(i), std::move(unit));
  s.blanks.insert(s.blanks.begin() + static_cast<std::ptrdiff_t>(i == 0 ? 1 : i), " ");
}

// Moves units[from] to just before units[to] (to < from), blanks staying in place.
void MoveBefore(LexicalStream& s, std::size_t from, std::size_t to) {
  LexicalUnit unit = std::move(s.units[from]);
  Erase(s, from);
  Insert(s, to, std::move(unit));
}

// The capital of a unit that leaves the line's start passes to the next one.
void PassCapital(LexicalStream& s, std::size_t from, std::size_t to) {
  std::string& gone = s.units[from].readings.front();
  std::string& next = s.units[to].readings.front();
  if (gone.empty() || next.empty() || !std::isupper(static_cast<unsigned char>(gone[0]))) return;
  next[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(next[0])));
}

std::size_t Find(const LexicalStream& s, std::size_t begin, std::size_t end,
                 bool (*test)(const LexicalUnit&)) {
  for (std::size_t i = begin; i < end; ++i)
    if (test(s.units[i])) return i;
  return end;
}

// One clause, units [begin, end). Returns the clause's new end.
std::size_t MendClause(LexicalStream& s, std::size_t begin, std::size_t end, bool noLonger) {
  auto& u = s.units;
  std::size_t ne = Find(s, begin, end, IsNeUnit);
  std::size_t pas = ne == end ? end : Find(s, ne + 1, end, IsPas);
  if (pas != end) {
    for (std::size_t i = pas + 1; i < end; ++i) {
      const std::string lemma = LemmaLower(u[i]);
      if (!StartsWithTags(ReadingOf(u[i]), {"prn"})) continue;
      if (lemma == "n'importe qui") u[i].readings = {"personne<prn><tn><mf><sg>"};
      if (lemma == "n'importe quoi") {
        // Its tags are the ones this route's generator knows for "rien".
        std::string reading = ReadingOf(u[i]);
        reading.replace(0, LemmaOf(reading).size(), "rien");
        u[i].readings = {reading};
      }
    }
    if (noLonger) {
      u[pas].readings = {"plus<adv>"};
      for (std::size_t i = end; i-- > begin;) {
        const bool before = i < ne && IsAdverb(u[i], "déjà");
        const bool after = i > pas && IsAdverb(u[i], "plus");
        if (!before && !after) continue;
        if (i == 0 && i + 1 < u.size()) PassCapital(s, i, i + 1);
        Erase(s, i);
        --end;
        if (before) --ne, --pas;
      }
    } else if (Find(s, begin, end, IsNegativeWord) != end) {
      Erase(s, pas);
      --end;
    }
  }
  // A negative word that asks for "ne" where the clause has none.
  bool asks = false;
  for (std::size_t i = begin; i < end; ++i)
    asks = asks || (IsNegativeWord(u[i]) && !(i > 0 && FreesNegativeWord(u[i - 1])));
  if (!asks) return end;
  if (ne == end) {
    const std::size_t verb = Find(s, begin, end, IsFiniteVerb);
    if (verb == end) return end;
    std::size_t at = verb;
    while (at > begin && IsCliticPronoun(u[at - 1])) --at;
    Insert(s, at, UnitOf("ne<adv>"));
    ne = at;
    ++end;
  }
  std::size_t finite = Find(s, ne, end, IsFiniteVerb);
  if (finite == end) return end;
  // "jamais" between the subject and the verb goes after the verb, unless the
  // verb carries a fixed part that the generator writes after it ("#").
  const bool fixedPart = ReadingOf(u[finite]).find('#') != std::string::npos;
  for (std::size_t i = begin; i < ne && !fixedPart; ++i) {
    if (!IsAdverb(u[i], "jamais")) continue;
    LexicalUnit jamais = std::move(u[i]);
    Erase(s, i);
    Insert(s, finite, std::move(jamais));
    --ne;
    --finite;
    break;
  }
  // "rien" and "jamais" after the participle or infinitive that follows the
  // finite verb go before it.
  std::size_t first = finite + 1;
  while (first < end && !IsNonFiniteVerb(u[first])) ++first;
  for (std::size_t i = first + 1; i < end; ++i) {
    const bool movable = (LemmaLower(u[i]) == "rien" && StartsWithTags(ReadingOf(u[i]), {"prn"})) ||
                         IsAdverb(u[i], "jamais");
    if (!movable) continue;
    MoveBefore(s, i, first);
    ++first;
  }
  return end;
}

}  // namespace

bool SaysNoLonger(const LexicalStream& english) {
  bool negated = false;
  bool anyMore = false;
  for (std::size_t i = 0; i < english.units.size(); ++i) {
    const LexicalUnit& unit = english.units[i];
    for (const std::string& r : unit.readings) {
      const std::string lemma = LowerWord(LemmaOf(r));
      if (lemma == "no longer") return true;
      if (lemma == "any more" || lemma == "any longer") anyMore = true;
      if (lemma == "never" || lemma == "not" || r.find("+not<adv>") != std::string::npos)
        negated = true;
    }
    const bool any = unit.hasSurface && LowerWord(unit.surface) == "any";
    if (any && i + 1 < english.units.size() && english.units[i + 1].hasSurface) {
      const std::string next = LowerWord(english.units[i + 1].surface);
      anyMore = anyMore || next == "more" || next == "longer";
    }
  }
  return negated && anyMore;
}

void MendNegation(LexicalStream& french, bool noLonger) {
  std::size_t begin = 0;
  while (begin < french.units.size()) {
    std::size_t end = begin;
    while (end < french.units.size() && !EndsClause(french.units[end])) ++end;
    end = MendClause(french, begin, end, noLonger);
    begin = end + 1;
  }
}

}  // namespace vokabino
