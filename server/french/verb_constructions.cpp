#include "server/french/verb_constructions.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "server/french/french_unit_words.h"

namespace vokabino {
namespace {

// One verb whose object French builds otherwise. english: the English lemma
// that must be in the line, or "" when the French verb says enough alone.
// french: the pivots' renderings. becomes: the French lemma, or "" to keep the
// pivot's; when: always, only with an object ("marier un docteur" is
// "épouser", "se marier" stays), or unless a person is the object before the
// verb ("fail him" is "le décevoir", not "échouer"). preposition: the one French puts
// before the object, added where there is none (when added) and put in place
// of the ones the pivots gave for English's (replaces: "rire à moi" for "laugh
// at me"; "à", which also says where, only before a stressed pronoun: "rire à
// la table" stays). drop: the one English has and French has not.
enum class Becomes { Always, WithObject, UnlessObjectPronoun };

struct ConstructionRow {
  std::string_view english;
  std::string_view french[2];
  std::string_view becomes;
  Becomes when;
  std::string_view preposition;
  bool added;
  std::string_view replaces[3];
  std::string_view drop;
};

constexpr ConstructionRow kConstructions[] = {
    {"press", {"presser", "pressurer"}, "appuyer", Becomes::Always, "sur", true, {}, ""},
    {"marry", {"marier", ""}, "épouser", Becomes::WithObject, "", false, {}, ""},
    {"fail", {"faillir", ""}, "échouer", Becomes::UnlessObjectPronoun, "à", true, {}, ""},
    {"", {"répondre", ""}, "", Becomes::Always, "à", true, {}, ""},
    {"", {"obéir", "désobéir"}, "", Becomes::Always, "à", true, {}, ""},
    {"", {"téléphoner", ""}, "", Becomes::Always, "à", true, {}, ""},
    {"", {"survivre", ""}, "", Becomes::Always, "à", true, {}, ""},
    {"", {"résister", ""}, "", Becomes::Always, "à", true, {}, ""},
    {"", {"douter", ""}, "", Becomes::Always, "de", true, {}, ""},
    {"attend", {"assister", ""}, "", Becomes::Always, "à", true, {}, ""},
    {"enter", {"entrer", ""}, "", Becomes::Always, "dans", true, {}, ""},
    // "parler le français", "penser la chose": no preposition is added to these.
    {"", {"rire", ""}, "", Becomes::Always, "de", false, {"à", "sur", ""}, ""},
    {"", {"penser", "réfléchir"}, "", Becomes::Always, "à", false, {"sur", "", ""}, ""},
    {"", {"dépendre", ""}, "", Becomes::Always, "de", false, {"dans", "sur", "en"}, ""},
    {"", {"compter", ""}, "", Becomes::Always, "sur", false, {"dans", "", ""}, ""},
    {"", {"parler", "discuter"}, "", Becomes::Always, "de", false, {"sur", "", ""}, ""},
    {"", {"soucier", ""}, "", Becomes::Always, "de", false, {"sur", "", ""}, ""},
    {"pay", {"payer", ""}, "", Becomes::Always, "", false, {}, "pour"},
};

// What one types rather than goes into: "entrer" keeps its direct object.
constexpr std::string_view kTypedThings[] = {
    "mot", "code", "nom", "numéro", "nombre", "chiffre", "adresse", "texte", "date", "donnée",
    "valeur", "commande", "identifiant", "clé", "prénom", "réponse", "information", "message"};

const ConstructionRow* RowOf(std::string_view lemma, const std::vector<std::string>& englishVerbs) {
  for (const ConstructionRow& row : kConstructions) {
    if (!IsOneOf(row.french, lemma) || lemma.empty()) continue;
    if (!row.english.empty() &&
        std::find(englishVerbs.begin(), englishVerbs.end(), row.english) == englishVerbs.end())
      continue;
    return &row;
  }
  return nullptr;
}

bool IsDemonstrativeObject(std::string_view reading) {
  const std::string lemma = LowerLemma(reading);
  return StartsWithTags(reading, {"prn", "tn"}) && (lemma == "cela" || lemma == "ça" || lemma == "ceci");
}

// The first word of a noun phrase that can be the verb's object.
bool OpensConstructedObject(std::string_view reading) {
  return IsDeterminerReading(reading) || StartsWithTags(reading, {"predet"}) || IsNounTagged(reading) ||
         IsName(reading) || StartsWithTags(reading, {"num"});
}

// The noun that heads the phrase opening at units[at], or "" when none comes
// before the next word that is none of the phrase's.
std::string HeadNounFrom(const std::vector<LexicalUnit>& units, std::size_t at) {
  for (std::size_t i = at; i < units.size(); ++i) {
    const std::string& reading = FirstReadingOf(units[i]);
    if (IsNounTagged(reading)) return LowerLemma(reading);
    if (!OpensConstructedObject(reading) && !IsAdjectiveReading(reading)) break;
  }
  return {};
}

// The object pronoun before the verb at units[verb] (before its auxiliary
// when it is a participle, before the modal when it is an infinitive the pivot
// left its pronoun away from: "lui devoir obéir"), or units.size() when there
// is none.
std::size_t PronounBeforeVerb(const std::vector<LexicalUnit>& units, std::size_t verb) {
  std::size_t at = verb;
  const std::string& reading = FirstReadingOf(units[verb]);
  if (HasTag(reading, "pp") || HasTag(reading, "inf")) {
    std::size_t before = at;
    while (before > 0 && IsAdverbReading(FirstReadingOf(units[before - 1]))) --before;
    const std::string& previous = before > 0 ? FirstReadingOf(units[before - 1]) : reading;
    const bool helper =
        before > 0 && (HasTag(reading, "pp") ? IsVerbReading(previous) : StartsWithTags(previous, {"vbmod"}));
    if (helper) {
      at = before - 1;
    } else if (HasTag(reading, "pp")) {
      return units.size();
    }
  }
  if (at == 0 || !IsObjectPronounReading(FirstReadingOf(units[at - 1]))) return units.size();
  return at - 1;
}

// Whether an object pronoun before the verb at units[verb] is its object:
// "le", "la", "les", or a "me"/"te"/"nous"/"vous" of another person than the
// verb's ("tu me marieras"; "je me marierai" is reflexive).
bool ObjectPronounBefore(const std::vector<LexicalUnit>& units, std::size_t verb) {
  const std::size_t pronoun = PronounBeforeVerb(units, verb);
  if (pronoun == units.size()) return false;
  const std::string& reading = FirstReadingOf(units[pronoun]);
  if (LowerLemma(reading) == "le") return true;
  Person object;
  Person finite;
  return !HasTag(reading, "ref") && PersonOf(reading, object) &&
         PersonOf(FirstReadingOf(units[pronoun + 1]), finite) && object.person != finite.person;
}

// The pronoun before a verb built with a preposition, as French says it:
// "le", "la", "les" standing for the person English named ("obey her")
// become "lui" / "leur"; "le" for a thing ("answer it", "doubt it") becomes
// "y" before a verb built with "à", "en" before one built with "de".
bool PronounTakesThePreposition(LexicalUnit& pronoun, std::string_view preposition,
                                const std::string& directObjects) {
  const std::string& reading = FirstReadingOf(pronoun);
  if (LowerLemma(reading) != "le" || !HasTag(reading, "p3")) return false;
  const bool plural = HasTag(reading, "pl");
  const bool feminine = HasTag(reading, "f");
  const char wanted = plural ? 'p' : feminine ? 'f' : 'm';
  const bool capital = StartsWithCapital(reading);
  if (preposition == "à" && directObjects.find(wanted) != std::string::npos) {
    pronoun.readings = {WithCapital(plural ? "leur" : "lui", capital) + "<prn><pro><p3><mf><" +
                        (plural ? "pl" : "sg") + ">"};
    return true;
  }
  if (plural || feminine || directObjects.find('m') != std::string::npos) return false;
  if (preposition != "à" && preposition != "de") return false;
  pronoun.readings = {WithCapital(preposition == "à" ? "y" : "en", capital) + "<prn><pro><adv>"};
  return true;
}

}  // namespace

std::vector<std::string> ReadConstructionVerbs(const LexicalStream& english) {
  std::vector<std::string> found;
  for (const LexicalUnit& unit : english.units) {
    for (const std::string& reading : unit.readings) {
      if (!StartsWithTags(reading, {"vblex"})) continue;
      const std::string lemma = LowerLemma(reading);
      const bool named = std::any_of(std::begin(kConstructions), std::end(kConstructions),
                                     [&](const ConstructionRow& row) { return row.english == lemma; });
      if (named && std::find(found.begin(), found.end(), lemma) == found.end()) found.push_back(lemma);
    }
  }
  return found;
}

int FrenchVerbConstructions(LexicalStream& french, const std::vector<std::string>& englishVerbs,
                            const std::string& directObjects) {
  auto& units = french.units;
  auto& blanks = french.blanks;
  int changed = 0;
  for (std::size_t v = 0; v < units.size(); ++v) {
    if (units[v].readings.empty()) continue;
    const std::string verb = units[v].readings.front();
    // A multi-word verb ("appuyer# sur") already carries its construction.
    if (!StartsWithTags(verb, {"vblex"}) || verb.find('#') != std::string::npos) continue;
    const ConstructionRow* row = RowOf(LowerLemma(verb), englishVerbs);
    if (row == nullptr) continue;
    std::size_t object = v + 1;
    while (object < units.size() && IsAdverbReading(FirstReadingOf(units[object]))) ++object;
    const std::string& first = object < units.size() ? FirstReadingOf(units[object]) : verb;
    const bool nounObject = object < units.size() && OpensConstructedObject(first);
    const bool objectAfter =
        object + 1 < units.size() && StartsWithTags(first, {"pr"}) &&
        (OpensConstructedObject(FirstReadingOf(units[object + 1])) ||
         StartsWithTags(FirstReadingOf(units[object + 1]), {"prn", "tn"}));
    bool acted = false;
    // Before an infinitive the verb is another construction ("a failli venir").
    const bool infinitiveAfter = object < units.size() && StartsWithTags(first, {"vblex", "inf"});
    const bool pronounObject = ObjectPronounBefore(units, v);
    const bool when = row->when == Becomes::Always ||
                      (row->when == Becomes::WithObject && (nounObject || pronounObject)) ||
                      (row->when == Becomes::UnlessObjectPronoun && !pronounObject);
    if (!row->becomes.empty() && when && !infinitiveAfter) {
      units[v].readings = {WithLemma(verb, row->becomes)};
      acted = true;
    }
    // Only where the pivot's verb itself is built so: "fail him" is "le décevoir".
    if (row->added && row->becomes.empty()) {
      const std::size_t pronoun = PronounBeforeVerb(units, v);
      if (pronoun != units.size() && PronounTakesThePreposition(units[pronoun], row->preposition, directObjects))
        acted = true;
    }
    const bool typed = LowerLemma(verb) == "entrer" && IsOneOf(kTypedThings, HeadNounFrom(units, object));
    if (!row->drop.empty() && objectAfter && IsPreposition(first, row->drop) &&
        OpensConstructedObject(FirstReadingOf(units[object + 1]))) {
      units.erase(units.begin() + static_cast<std::ptrdiff_t>(object));
      blanks.erase(blanks.begin() + static_cast<std::ptrdiff_t>(object) + 1);
      acted = true;
    } else if (objectAfter && IsOneOf(row->replaces, LowerLemma(first)) && !row->preposition.empty() &&
               (LowerLemma(first) != "à" || StartsWithTags(FirstReadingOf(units[object + 1]), {"prn", "tn"}))) {
      units[object].readings = {std::string(row->preposition) + "<pr>"};
      acted = true;
    } else if (row->added && (nounObject || (object < units.size() && IsDemonstrativeObject(first))) &&
               !typed) {
      LexicalUnit preposition;
      preposition.readings = {std::string(row->preposition) + "<pr>"};
      units.insert(units.begin() + static_cast<std::ptrdiff_t>(object), std::move(preposition));
      blanks.insert(blanks.begin() + static_cast<std::ptrdiff_t>(object) + 1, " ");
      acted = true;
    }
    if (acted) ++changed;
  }
  return changed;
}

}  // namespace vokabino
