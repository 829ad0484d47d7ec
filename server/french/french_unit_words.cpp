#include "server/french/french_unit_words.h"

#include <cctype>

namespace vokabino {

std::string LowerAscii(std::string_view word) {
  std::string lower(word);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

bool IsNe(std::string_view reading) {
  return LowerAscii(LemmaOf(reading)) == "ne" && StartsWithTags(reading, {"adv"});
}

bool PersonOf(std::string_view reading, Person& out) {
  for (const char* p : {"p1", "p2", "p3"}) {
    if (!HasTag(reading, p)) continue;
    out.person = p;
    out.number = HasTag(reading, "pl") ? "pl" : "sg";
    return true;
  }
  return false;
}

std::string Reflexive(const Person& p, bool joined) {
  const std::string kind = joined ? "<prn><enc>" : "<prn><pro>";
  if (p.person == "p1") return (p.number == "pl" ? "nous" : "me") + kind + "<p1><mf><" + p.number + ">";
  if (p.person == "p2") return (p.number == "pl" ? "vous" : "te") + kind + "<p2><mf><" + p.number + ">";
  return "se<prn><pro><ref><p3><mf><sp>";
}

}  // namespace vokabino
