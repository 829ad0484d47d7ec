#include "server/french/direct_objects.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "server/french/french_unit_words.h"

namespace vokabino {
namespace {

// French verbs whose person object takes "à": "lui" / "leur" is right there.
constexpr std::string_view kVerbsWithA[] = {
    "demander", "dire",      "parler",    "téléphoner", "répondre", "plaire",    "obéir",
    "sourire",  "écrire",    "donner",    "envoyer",    "montrer",  "offrir",    "promettre",
    "permettre", "conseiller", "ressembler", "manquer",   "mentir",   "apprendre", "expliquer",
    "annoncer", "souhaiter", "prêter",    "apporter",   "raconter", "nuire",     "convenir",
    "appartenir", "pardonner", "enseigner", "rendre",    "passer",   "vendre",    "acheter",
    "livrer",   "remettre",  "servir",    "interdire",  "falloir",  "arriver",   "résister",
    "échapper", "survivre",  "succéder"};

bool IsObjectPronoun(std::string_view r) { return StartsWithTags(r, {"prn", "obj"}) && HasTag(r, "p3"); }

bool StartsSecondObject(std::string_view r) {
  return StartsWithTags(r, {"det"}) || StartsWithTags(r, {"n"}) || StartsWithTags(r, {"np"}) ||
         StartsWithTags(r, {"prn"}) || StartsWithTags(r, {"num"});
}

bool IsIndirectPronoun(std::string_view r) {
  const std::string lemma = LowerWord(LemmaOf(r));
  return StartsWithTags(r, {"prn", "pro"}) && (lemma == "lui" || lemma == "leur");
}

}  // namespace

std::string ReadDirectObjects(const LexicalStream& english) {
  const auto& units = english.units;
  std::string found;
  for (std::size_t i = 1; i < units.size(); ++i) {
    if (!AnyReading(units[i], IsObjectPronoun) || !AnyReading(units[i - 1], IsLexicalVerb)) continue;
    if (i + 1 < units.size() && AnyReading(units[i + 1], StartsSecondObject)) continue;
    std::string reading;
    for (const std::string& r : units[i].readings)
      if (IsObjectPronoun(r)) reading = r;
    if (HasTag(reading, "pl")) {
      found += 'p';
    } else if (HasTag(reading, "f")) {
      found += 'f';
    } else if (HasTag(reading, "m")) {
      found += 'm';
    }  // "it" is left to the pivots, which give "le"
  }
  return found;
}

namespace {

// Where "lui" / "leur" is joined after its verb ("tuer<vblex><imp>...+lui<prn><enc>...",
// the Catalan pivot's commands), the place of its "+" in the reading; npos when
// it is not.
std::size_t JoinedIndirectPronoun(std::string_view reading) {
  for (std::string_view joined : {"+lui<prn><enc>", "+leur<prn><enc>"}) {
    if (const std::size_t at = reading.find(joined); at != std::string_view::npos) return at;
  }
  return std::string_view::npos;
}

// The joined "lui" / "leur" of the one unit that has it, made the direct object.
int JoinedDirectObjectPronoun(LexicalStream& french, char object) {
  std::size_t unit = french.units.size();
  for (std::size_t i = 0; i < french.units.size(); ++i) {
    if (JoinedIndirectPronoun(FirstReadingOf(french.units[i])) == std::string::npos) continue;
    if (unit != french.units.size()) return 0;
    unit = i;
  }
  if (unit == french.units.size()) return 0;
  std::string& reading = french.units[unit].readings.front();
  const std::size_t at = JoinedIndirectPronoun(reading);
  const bool plural = object == 'p';
  if (HasTag(reading.substr(at + 1), "pl") != plural) return 0;
  if (!IsVerbReading(reading) || IsOneOf(kVerbsWithA, LowerWord(LemmaOf(reading)))) return 0;
  // The generator spells "le" by its gender and number: "tue-la", "tue-les".
  const std::string gender = plural ? "mf" : object == 'f' ? "f" : "m";
  std::size_t end = reading.find_first_of("+#", at + 1);
  if (end == std::string::npos) end = reading.size();
  reading.replace(at + 1, end - at - 1,
                  "le<prn><enc><p3><" + gender + "><" + (plural ? "pl" : "sg") + ">");
  return 1;
}

}  // namespace

int DirectObjectPronouns(LexicalStream& french, const std::string& directObjects) {
  if (directObjects.size() != 1) return 0;
  auto& units = french.units;
  std::size_t pronoun = units.size();
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (!IsIndirectPronoun(FirstReadingOf(units[i]))) continue;
    if (pronoun != units.size()) return 0;  // two of them: which is which is not known
    pronoun = i;
  }
  if (pronoun == units.size()) return JoinedDirectObjectPronoun(french, directObjects[0]);
  const std::string& reading = FirstReadingOf(units[pronoun]);
  const bool plural = directObjects[0] == 'p';
  if (HasTag(reading, "pl") != plural) return 0;
  // Its verb: the next verb, or the participle after that verb when it is an auxiliary.
  std::size_t verb = pronoun + 1;
  while (verb < units.size() && !IsVerbReading(FirstReadingOf(units[verb]))) {
    if (!IsAdverbReading(FirstReadingOf(units[verb])) && !IsNe(FirstReadingOf(units[verb]))) return 0;
    ++verb;
  }
  if (verb == units.size()) return 0;
  for (std::size_t next = verb + 1; next < units.size(); ++next) {
    const std::string& r = FirstReadingOf(units[next]);
    if (IsVerbReading(r) && HasTag(r, "pp")) {
      verb = next;
      break;
    }
    if (!IsAdverbReading(r)) break;
  }
  if (IsOneOf(kVerbsWithA, LowerWord(LemmaOf(FirstReadingOf(units[verb]))))) return 0;
  const bool capital = !reading.empty() && reading[0] == 'L';
  const std::string gender = plural ? "mf" : directObjects[0] == 'f' ? "f" : "m";
  units[pronoun].readings = {std::string(capital ? "Le" : "le") + "<prn><pro><p3><" + gender + "><" +
                             (plural ? "pl" : "sg") + ">"};
  return 1;
}

}  // namespace vokabino
