#include "server/french/command_pronouns.h"

#include <optional>
#include <string>
#include <string_view>

#include "server/french/french_unit_words.h"

namespace vokabino {
namespace {

// The direct object joined to the command: in the verb's unit ("+le<prn><enc>"),
// or written after it by the command rule ("-le"). What the blank after the
// verb keeps, or nullopt when the verb is no command with a joined object.
std::optional<std::string> JoinedObjectAfter(std::string_view r, std::string_view blank) {
  if (!IsVerbReading(r) || !HasTag(r, "imp")) return std::nullopt;
  if (r.find("<prn><enc>") != std::string_view::npos && blank.find_first_not_of(' ') == std::string_view::npos)
    return std::string();
  const std::string_view written = blank.substr(0, blank.find_last_not_of(' ') + 1);
  if (written == "-le" || written == "-la" || written == "-les") return std::string(written);
  return std::nullopt;
}

// The joined form of the person after "à", or "" when the unit is none.
std::string JoinedPerson(std::string_view r) {
  if (!StartsWithTags(r, {"prn"})) return {};
  const std::string lemma = LowerLemma(r);
  if (lemma == "moi" || lemma == "me") return "moi";
  if (lemma == "toi" || lemma == "te") return "toi";
  if (lemma == "nous") return "nous";
  if (lemma == "vous") return "vous";
  const bool third = lemma == "lui" || lemma == "il" || lemma == "elle" || lemma == "eux" ||
                     lemma == "ils" || lemma == "elles";
  if (!third) return {};
  return HasTag(r, "pl") ? "leur" : "lui";
}

}  // namespace

int JoinedPronounsOfACommand(LexicalStream& french) {
  auto& units = french.units;
  auto& blanks = french.blanks;
  int joined = 0;
  for (std::size_t i = 0; i + 2 < units.size(); ++i) {
    const std::optional<std::string> object = JoinedObjectAfter(FirstReadingOf(units[i]), blanks[i + 1]);
    if (!object || !IsPreposition(FirstReadingOf(units[i + 1]), "à")) continue;
    const std::string person = JoinedPerson(FirstReadingOf(units[i + 2]));
    if (person.empty()) continue;
    std::string after = *object;
    after += '-';
    after += person;
    after += blanks[i + 3];
    units.erase(units.begin() + static_cast<std::ptrdiff_t>(i + 1),
                units.begin() + static_cast<std::ptrdiff_t>(i + 3));
    blanks.erase(blanks.begin() + static_cast<std::ptrdiff_t>(i + 1),
                 blanks.begin() + static_cast<std::ptrdiff_t>(i + 3));
    blanks[i + 1] = after;
    ++joined;
  }
  return joined;
}

}  // namespace vokabino
