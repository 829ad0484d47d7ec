/*
 * Parses a comma-separated --steps list into a TranslationSteps. It works on a copy, so the
 * caller's switches change only when every item in the list is recognised. Each item is first
 * matched against the table of step names, which set a bool field through a member pointer.
 * Otherwise it is matched by name against the rule table, which adds the name to rulesOff or
 * removes it.
 */
#include "server/french/translation_steps.h"

#include <algorithm>

#include "server/french/rule_table.h"

namespace vokabino {

bool ReadTranslationSteps(std::string_view list, TranslationSteps& steps) {
  // Changes go to this copy and are written back only at the end, so any unknown name leaves steps
  // exactly as it was.
  TranslationSteps read = steps;
  struct Name {
    std::string_view name;
    // A pointer to the bool member this name switches, applied to the copy with .* below.
    bool TranslationSteps::*flag;
  };
  static constexpr Name kNames[] = {
      {"phrases", &TranslationSteps::phrases},
      {"catalan", &TranslationSteps::catalan},         {"spanish", &TranslationSteps::spanish},
      {"chooser", &TranslationSteps::chooser},         {"informal", &TranslationSteps::informal},
      {"contractions", &TranslationSteps::contractions}, {"leftovers", &TranslationSteps::leftovers},
      {"subject", &TranslationSteps::subject},         {"progressive", &TranslationSteps::progressive},
      {"questions", &TranslationSteps::questions},         {"turns", &TranslationSteps::turns},         {"grammar", &TranslationSteps::grammar},
      {"punctuation", &TranslationSteps::punctuation}, {"elision", &TranslationSteps::elision},
      {"casing", &TranslationSteps::casing},
      {"compact-lookups", &TranslationSteps::compactLookups},
      {"readings", &TranslationSteps::readings},       {"units", &TranslationSteps::units},
      {"particles", &TranslationSteps::particles},     {"signs", &TranslationSteps::signs},
      {"dictionary-verbs", &TranslationSteps::dictionaryVerbs},
      {"dictionary-nouns", &TranslationSteps::dictionaryNouns},
      {"unlisted-verbs", &TranslationSteps::unlistedVerbs}};
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    std::string_view item = list.substr(0, comma);
    // With no comma left, the list becomes empty and the loop ends after this item:
    // "no-casing,units" gives "no-casing", then "units".
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    // "all" changes nothing, so it leaves every switch as it already stood.
    if (item == "all") continue;
    const bool off = item.starts_with("no-");
    if (off) item.remove_prefix(3);
    bool found = false;
    for (const Name& name : kNames) {
      if (item == name.name) {
        // "no-casing" sets casing to false; a bare "casing" sets it back to true.
        read.*name.flag = !off;
        found = true;
      }
    }
    // A name that matched a step never reaches the rule table, so a step name leaves rulesOff
    // untouched.
    if (!found && RuleIndex(item) >= 0) {
      auto& rules = read.rulesOff;
      const auto at = std::find(rules.begin(), rules.end(), item);
      // The name is added only if absent, so repeating "no-<rule>" adds no duplicates.
      if (off && at == rules.end()) rules.emplace_back(item);
      if (!off && at != rules.end()) rules.erase(at);
      found = true;
    }
    if (!found) return false;
  }
  steps = read;
  return true;
}

}  // namespace vokabino
