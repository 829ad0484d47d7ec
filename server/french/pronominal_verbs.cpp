#include "server/french/pronominal_verbs.h"

#include "server/french/french_unit_words.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <iterator>

namespace vokabino {
namespace {

const std::string& Front(const LexicalUnit& unit) {
  static const std::string kNone;
  return unit.readings.empty() ? kNone : unit.readings.front();
}

bool IsAuxiliaryAvoir(std::string_view r) { return StartsWithTags(r, {"vbhaver"}); }

// Where one clause ends and the next begins: nothing carries a person across.
bool EndsClauseForPerson(const LexicalUnit& unit) {
  const std::string& r = Front(unit);
  return IsPunctuation(unit) || StartsWithTags(r, {"cnjsub"}) || StartsWithTags(r, {"cnjcoo"}) ||
         StartsWithTags(r, {"rel"}) || StartsWithTags(r, {"prn", "rel"});
}

// True when the clitic is the reflexive of a verb in person: "se", or the
// pronoun of the verb's own person ("je me", "nous nous").
bool IsReflexiveFor(std::string_view clitic, const Person& p) {
  const std::string lemma = LowerWord(LemmaOf(clitic));
  if (lemma == "se") return true;
  if (p.person == "p1") return lemma == (p.number == "pl" ? "nous" : "me");
  if (p.person == "p2") return lemma == (p.number == "pl" ? "vous" : "te");
  return false;
}

// A clitic that stands for an object, so the verb is not used alone.
bool IsObjectClitic(std::string_view clitic, const Person& p) {
  const std::string lemma = LowerWord(LemmaOf(clitic));
  if (lemma == "y" || lemma == "en") return false;
  return !IsReflexiveFor(clitic, p);
}

// Nouns of time: a noun phrase they head says when, not what ("toute la nuit").
bool IsTimeNoun(std::string_view r) {
  static const char* const kTime[] = {"nuit", "jour", "journée", "matin", "matinée", "soir",
                                      "soirée", "semaine", "mois", "an", "année", "heure",
                                      "minute", "seconde", "temps", "fois", "week-end"};
  const std::string lemma = LowerWord(LemmaOf(r));
  return StartsWithTags(r, {"n"}) &&
         std::any_of(std::begin(kTime), std::end(kTime), [&](const char* t) { return lemma == t; });
}

// The word at i, right after the verb, opens its direct object: a noun phrase
// not of time, or a pronoun that stands for a thing ("ça"; "moi" after a
// preposition joined to it does not).
bool OpensObject(const std::vector<LexicalUnit>& units, std::size_t i) {
  const std::string& r = Front(units[i]);
  if (StartsWithTags(r, {"prn", "tn"})) {
    const std::string lemma = LowerWord(LemmaOf(r));
    return lemma == "ça" || lemma == "cela" || lemma == "ceci" || lemma == "rien" || lemma == "tout";
  }
  if (!StartsWithTags(r, {"det"}) && !StartsWithTags(r, {"predet"}) && !StartsWithTags(r, {"n"}) &&
      !StartsWithTags(r, {"np"}) && !StartsWithTags(r, {"num"}))
    return false;
  for (std::size_t j = i; j < units.size(); ++j) {
    const std::string& w = Front(units[j]);
    if (StartsWithTags(w, {"n"})) return !IsTimeNoun(w);
    if (!StartsWithTags(w, {"det"}) && !StartsWithTags(w, {"predet"}) && !StartsWithTags(w, {"adj"}) &&
        !StartsWithTags(w, {"num"}))
      break;
  }
  return true;
}

const PronominalVerb* EntryOf(std::string_view lemma, const std::vector<std::string>& englishVerbs) {
  const std::string lower = LowerWord(lemma);
  for (const PronominalVerb& entry : PronominalVerbs()) {
    if (entry.french != lower) continue;
    if (entry.english.empty()) return &entry;
    for (std::string_view english : entry.english)
      if (std::find(englishVerbs.begin(), englishVerbs.end(), english) != englishVerbs.end())
        return &entry;
    return nullptr;
  }
  return nullptr;
}

// The capital of the word that opened the line goes to what now opens it.
void MoveCapital(LexicalStream& stream) {
  std::string& first = stream.units[0].readings.front();
  std::string& second = stream.units[1].readings.front();
  if (!StartsWithCapital(second)) return;
  second[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(second[0])));
  first[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(first[0])));
}

// The person an infinitive's reflexive takes: that of the finite verb of its
// clause when nothing that could be another subject stands between them ("Je
// dois me reposer", "Dis à Paul de se reposer").
Person InfinitivePerson(const std::vector<LexicalUnit>& units, std::size_t v, bool command) {
  Person person;
  for (std::size_t i = v; i-- > 0;) {
    if (EndsClauseForPerson(units[i])) break;
    const std::string& r = Front(units[i]);
    if (IsVerbInPerson(r) || HasTag(r, "imp")) {
      if (!PersonOf(r, person) && command) person = Person{"p2", "sg"};
      // An object pronoun climbed before the governing verb ("Elle le veut voir").
      for (std::size_t j = i; j-- > 0 && (IsObjectPronounReading(Front(units[j])) || IsNe(Front(units[j])));)
        if (IsObjectPronounReading(Front(units[j])) && IsObjectClitic(Front(units[j]), person)) return Person{"", ""};
      return person;
    }
    if (StartsWithTags(r, {"n"}) || StartsWithTags(r, {"np"})) {
      // A noun after a preposition is not the infinitive's subject ("resté à la maison pour").
      std::size_t j = i;
      while (j > 0 && (StartsWithTags(Front(units[j - 1]), {"det"}) || StartsWithTags(Front(units[j - 1]), {"adj"})))
        --j;
      if (j > 0 && StartsWithTags(Front(units[j - 1]), {"pr"})) {
        i = j;
        continue;
      }
    }
    if (OpensObject(units, i) || IsObjectPronounReading(r)) return person;
  }
  if (command) person = Person{"p2", "sg"};
  return person;
}

// Makes the verb at v pronominal when it is used alone; returns the units put in.
std::size_t MakePronominal(LexicalStream& french, std::size_t v, bool command) {
  auto& units = french.units;
  std::string& reading = units[v].readings.front();
  // No object after it (adverbs between).
  for (std::size_t i = v + 1; i < units.size(); ++i) {
    const std::string& r = Front(units[i]);
    if (StartsWithTags(r, {"adv"})) continue;
    if (OpensObject(units, i)) return 0;
    break;
  }
  std::size_t head = v;
  Person person;
  const bool imperative = HasTag(reading, "imp");
  if (HasTag(reading, "pp")) {
    // Only a compound tense with "avoir": after "être" it is a passive or an
    // adjective ("Il est marié"), alone an adjective.
    std::size_t aux = v;
    for (std::size_t i = v; i-- > 0;) {
      const std::string& r = Front(units[i]);
      if (IsAuxiliaryAvoir(r) && !HasTag(r, "pp")) aux = i;
      if (aux != v || (!StartsWithTags(r, {"adv"}) && !IsObjectPronounReading(r))) break;
    }
    if (aux == v) return 0;
    head = aux;
    PersonOf(Front(units[head]), person);
  } else if (HasTag(reading, "inf")) {
    person = InfinitivePerson(units, v, command);
    if (person.person.empty()) return 0;
  } else if (imperative || IsVerbInPerson(reading)) {
    if (!PersonOf(reading, person) && imperative) person = Person{"p2", "sg"};
  } else {
    return 0;  // a gerund or present participle
  }
  // The clitics before the head: a reflexive already there, or an object.
  std::size_t at = head;
  while (at > 0 && IsObjectPronounReading(Front(units[at - 1]))) {
    const std::string& r = Front(units[at - 1]);
    if (IsReflexiveFor(r, person)) return 0;
    if (IsObjectClitic(r, person)) return 0;
    --at;
  }
  const bool negated = at > 0 && IsNe(Front(units[at - 1]));
  // An imperative inside a clause is a pivot's misreading, not a command.
  const std::size_t opening = negated ? at - 1 : at;
  if (imperative && opening > 0 && !EndsClauseForPerson(units[opening - 1])) return 0;
  if (imperative && !negated) {
    // Joined after it, unless the pivot or the command rule joined a pronoun already.
    if (reading.find('+') != std::string::npos) return 0;
    if (french.blanks[v + 1].starts_with("-")) return 0;
    // Appended, not "+" + std::string: GCC 12 warns of an impossible overlap there.
    reading.append("+").append(Reflexive(person, true));
    return 0;
  }
  InsertUnit(french, at, Reflexive(person, false));
  if (at == 0) MoveCapital(french);
  return 1;
}

// "avoir" after a reflexive pronoun, with its participle after it, made "être".
void EtreAfterReflexive(LexicalStream& french) {
  auto& units = french.units;
  for (std::size_t i = 1; i < units.size(); ++i) {
    if (units[i].readings.empty()) continue;
    std::string& r = units[i].readings.front();
    if (!IsAuxiliaryAvoir(r) || HasTag(r, "pp") || HasTag(r, "inf")) continue;
    Person person;
    if (!PersonOf(r, person)) continue;
    bool reflexive = false;
    for (std::size_t j = i; j-- > 0 && IsObjectPronounReading(Front(units[j]));)
      reflexive = reflexive || IsReflexiveFor(Front(units[j]), person);
    if (!reflexive) continue;
    std::size_t pp = i + 1;
    while (pp < units.size() && StartsWithTags(Front(units[pp]), {"adv"})) ++pp;
    if (pp == units.size() || !StartsWithTags(Front(units[pp]), {"vblex", "pp"})) continue;
    const std::string_view first = FirstWordOf(r);
    const std::size_t tags = first.find('>') + 1;
    r = std::string(StartsWithCapital(r) ? "Être" : "être") + "<vbser>" + r.substr(tags);
  }
}

}  // namespace

const std::vector<PronominalVerb>& PronominalVerbs() {
  static const std::vector<PronominalVerb> kTable = {
      {"disputer"},   {"tromper"},    {"souvenir"},  {"dépêcher"},  {"plaindre"},
      {"marier"},     {"habituer"},   {"inquiéter"}, {"réveiller"}, {"évanouir"},
      {"enfuir"},     {"moquer"},     {"méfier"},    {"soucier"},   {"taire"},
      {"endormir"},   {"fâcher"},     {"amuser"},    {"ennuyer"},   {"débrouiller"},
      {"habiller"},   {"doucher"},    {"promener"},  {"lever"},
      {"absenter"},   {"évader"},     {"suicider"},  {"noyer"},     {"écrouler"},
      {"effondrer"},  {"agenouiller"}, {"énerver"},  {"calmer"},    {"détendre"},
      {"raser"},      {"maquiller"},  {"repentir"},
      // Verbs that are also common alone with another meaning.
      {"reposer", {"rest", "relax"}},
      {"demander", {"wonder"}},
      {"sentir", {"feel"}},
      {"rappeler", {"remember", "recall"}},
      {"battre", {"fight"}},
      {"rencontrer", {"meet"}},
      {"connaître", {"meet"}},
      {"coucher", {"lie"}},
      {"asseoir", {"sit", "seat"}},
  };
  return kTable;
}

std::vector<std::string> EnglishVerbLemmas(const LexicalStream& english) {
  std::vector<std::string> lemmas;
  const auto& units = english.units;
  for (std::size_t i = 0; i < units.size(); ++i) {
    // "meet him", "feel the wind": the French verb has an object too.
    if (i + 1 < units.size() && !units[i + 1].readings.empty() &&
        std::all_of(units[i + 1].readings.begin(), units[i + 1].readings.end(), [](const std::string& r) {
          return StartsWithTags(r, {"prn", "obj"}) || StartsWithTags(r, {"det"}) || StartsWithTags(r, {"np"});
        }))
      continue;
    for (const std::string& r : units[i].readings)
      if (StartsWithTags(r, {"vblex"})) {
        std::string lemma = LowerWord(LemmaOf(r));
        if (std::find(lemmas.begin(), lemmas.end(), lemma) == lemmas.end())
          lemmas.push_back(std::move(lemma));
      }
  }
  return lemmas;
}

void ReflexiveForPronominalVerbs(LexicalStream& french, const std::vector<std::string>& englishVerbs,
                                 bool command) {
  for (std::size_t v = 0; v < french.units.size(); ++v) {
    const std::string& r = Front(french.units[v]);
    if (!StartsWithTags(r, {"vblex"}) || EntryOf(LemmaOf(r), englishVerbs) == nullptr) continue;
    v += MakePronominal(french, v, command);
  }
  EtreAfterReflexive(french);
}

int ReflexiveAgreesWithVerb(LexicalStream& french) {
  auto& units = french.units;
  int made = 0;
  for (std::size_t i = 0; i + 1 < units.size(); ++i) {
    const std::string& r = Front(units[i]);
    if (!StartsWithTags(r, {"prn", "pro"}) || LowerWord(LemmaOf(r)) != "se") continue;
    // Past the clitics that may stand between it and its verb ("se le dit", "s'en va").
    std::size_t v = i + 1;
    while (v < units.size() && IsObjectPronounReading(Front(units[v])) &&
           LowerWord(LemmaOf(Front(units[v]))) != "se")
      ++v;
    if (v == units.size() || !IsVerbInPerson(Front(units[v]))) continue;
    Person person;
    PersonOf(Front(units[v]), person);
    if (person.person == "p3") continue;
    units[i].readings = {WithCapital(Reflexive(person, false), StartsWithCapital(r))};
    units[i].hasSurface = false;
    ++made;
  }
  return made;
}

}  // namespace vokabino
