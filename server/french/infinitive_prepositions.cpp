/*
 * Puts before an infinitive the word that its governing French verb asks for. A fixed table maps
 * verb lemmas to "de", "à" or "" (nothing), and PrepositionBeforeInfinitive looks a lemma up in
 * it. InfinitivesTakeTheirPreposition walks the units to find a known verb followed by adverbs, an
 * optional "pour", object pronouns and then an infinitive. There it drops the "pour" and adds the
 * wanted word. Before "le" or "les" that word goes into the blank rather than into a unit of its
 * own.
 */
#include "server/french/infinitive_prepositions.h"

#include "server/french/french_unit_words.h"

#include <string>
#include <string_view>

namespace vokabino {
namespace {

// An empty preposition means the infinitive follows the verb directly.
struct Government {
  std::string_view verb;
  const char* preposition;
};

// Verbs that govern an infinitive, with the word they put before it.
constexpr Government kGovernments[] = {
    {"vouloir", ""},       {"pouvoir", ""},       {"devoir", ""},       {"aimer", ""},
    {"adorer", ""},        {"préférer", ""},      {"détester", ""},     {"espérer", ""},
    {"sembler", ""},       {"paraître", ""},      {"savoir", ""},       {"oser", ""},
    {"désirer", ""},       {"souhaiter", ""},     {"compter", ""},      {"faillir", ""},
    {"laisser", ""},       {"oublier", "de"},     {"essayer", "de"},    {"tenter", "de"},
    {"refuser", "de"},     {"décider", "de"},     {"finir", "de"},      {"choisir", "de"},
    {"promettre", "de"},   {"accepter", "de"},    {"éviter", "de"},     {"mériter", "de"},
    {"craindre", "de"},    {"regretter", "de"},   {"cesser", "de"},     {"permettre", "de"},
    {"demander", "de"},    {"conseiller", "de"},  {"proposer", "de"},   {"menacer", "de"},
    {"jurer", "de"},       {"envisager", "de"},   {"rêver", "de"},      {"ordonner", "de"},
    {"interdire", "de"},   {"risquer", "de"},     {"apprendre", "à"},   {"enseigner", "à"},
    {"commencer", "à"},    {"continuer", "à"},    {"aider", "à"},       {"réussir", "à"},
    {"hésiter", "à"},      {"chercher", "à"},     {"obliger", "à"},     {"forcer", "à"},
    {"tendre", "à"},       {"habituer", "à"},     {"parvenir", "à"},    {"inviter", "à"},
    {"encourager", "à"},   {"consentir", "à"},    {"renoncer", "à"},    {"tenir", "à"}};

// "le" and "les" before an infinitive: the es-fr post-generator would join a
// "de" or "à" unit before them into "du", "au" ("de le faire" -> "du faire").
bool ContractsWithPreposition(std::string_view r) {
  const std::string lemma = LowerWord(LemmaOf(r));
  return IsObjectPronounReading(r) && (lemma == "le" || lemma == "les");
}

}  // namespace

const char* PrepositionBeforeInfinitive(std::string_view frenchLemma) {
  // The lemma is lowered so that a capitalised form still matches the lowercase table; the first
  // match wins.
  const std::string lemma = LowerWord(frenchLemma);
  for (const Government& g : kGovernments)
    if (g.verb == lemma) return g.preposition;
  return nullptr;
}

void InfinitivesTakeTheirPreposition(LexicalStream& french) {
  auto& units = french.units;
  auto& blanks = french.blanks;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const std::string& verb = FirstReadingOf(units[i]);
    if (!IsVerbReading(verb) || FirstWordOf(verb).size() != verb.size()) continue;  // no multi-words
    const char* wanted = PrepositionBeforeInfinitive(LemmaOf(verb));
    if (wanted == nullptr) continue;
    std::size_t at = i + 1;
    while (at < units.size() && IsAdverbReading(FirstReadingOf(units[at]))) ++at;
    if (at >= units.size()) continue;
    const bool pour = IsPreposition(FirstReadingOf(units[at]), "pour");
    // Example: "oublie pour le fermer" sets at on "pour", and the pronoun loop then moves
    // infinitive past "le" onto "fermer".
    std::size_t infinitive = pour ? at + 1 : at;
    while (infinitive < units.size() && IsObjectPronounReading(FirstReadingOf(units[infinitive]))) ++infinitive;
    // A "de" or "à" already at `at` is neither a pronoun nor an infinitive, so it stops the search
    // and is kept.
    if (infinitive >= units.size() || !IsVerbReading(FirstReadingOf(units[infinitive])) ||
        !HasTag(FirstReadingOf(units[infinitive]), "inf"))
      continue;
    const std::string preposition = wanted;
    // A verb that takes nothing has work here only when a "pour" must go.
    if (!pour && preposition.empty()) continue;
    if (pour) {
      // Each removed or inserted unit takes a blank with it, so units and blanks stay in step.
      // After this erase, `at` names the first pronoun or the infinitive.
      units.erase(units.begin() + static_cast<std::ptrdiff_t>(at));
      blanks.erase(blanks.begin() + static_cast<std::ptrdiff_t>(at));
    }
    if (!preposition.empty()) {
      // Traced: "oublie pour le fermer" loses "pour", and "de " joins the blank before "le", which
      // gives "oublie de le fermer".
      if (ContractsWithPreposition(FirstReadingOf(units[at]))) {
        blanks[at] += preposition + " ";  // copied as it is by the generator
      } else {
        LexicalUnit unit;
        unit.readings = {preposition + "<pr>"};
        units.insert(units.begin() + static_cast<std::ptrdiff_t>(at), std::move(unit));
        blanks.insert(blanks.begin() + static_cast<std::ptrdiff_t>(at) + 1, " ");
      }
    }
    i = at;
  }
}

}  // namespace vokabino
