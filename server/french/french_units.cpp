#include "server/french/french_units.h"

#include "server/french/french_unit_words.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace vokabino {
namespace {

bool IsVerbButModal(std::string_view reading) {
  return StartsWithTags(reading, {"vblex"}) || StartsWithTags(reading, {"vbser"}) ||
         StartsWithTags(reading, {"vbhaver"});
}


// The form an object pronoun takes joined after a command, "" for those that
// cannot simply follow ("en" and "y" change the verb: "vas-y").
std::string JoinedForm(std::string_view reading) {
  const std::string lemma = LowerWord(LemmaOf(reading));
  // The generators' one lemma of the direct object: its tags say which word
  // ("Amène-les" for "Bring them", not "Amène-le").
  if (lemma == "le" || lemma == "la" || lemma == "les") {
    if (HasTag(reading, "pl")) return "les";
    return HasTag(reading, "f") ? "la" : "le";
  }
  if (lemma == "me") return "moi";
  if (lemma == "te" || lemma == "se") return "toi";
  if (lemma == "le" || lemma == "la" || lemma == "les" || lemma == "lui" || lemma == "nous" ||
      lemma == "vous" || lemma == "leur")
    return lemma;
  return {};
}

bool IsDirectObject(std::string_view joined) {
  return joined == "le" || joined == "la" || joined == "les";
}

// The verb's reading made the second person singular's imperative, keeping
// joined words and the fixed part of a multi-word ("faire<vblex><inf># attention").
std::string ImperativeOf(std::string_view reading, bool capital) {
  std::string lemma(LemmaOf(reading));
  if (capital && !lemma.empty()) lemma[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(lemma[0])));
  const std::size_t tagStart = LemmaOf(reading).size();
  const std::size_t close = reading.find('>', tagStart);
  const std::string_view category = reading.substr(tagStart, close - tagStart + 1);
  const std::string_view rest = reading.substr(FirstWordOf(reading).size());
  return lemma + std::string(category) + "<imp><p2><sg>" + std::string(rest);
}

}  // namespace

void CommandAsImperative(LexicalStream& french, const EnglishFacts& english) {
  if (!english.command) return;
  auto& units = french.units;
  std::size_t verb = 0;
  std::vector<std::string> joined;
  bool negative = false;
  for (; verb < units.size(); ++verb) {
    if (units[verb].readings.empty()) return;
    const std::string& reading = units[verb].readings.front();
    if (IsVerbButModal(reading)) break;
    if (IsNe(reading)) {
      negative = true;
    } else if (IsObjectPronounReading(reading)) {
      joined.push_back(JoinedForm(reading));
      if (joined.back().empty()) return;
    } else if (!IsSubjectPronounReading(reading) && !(verb == 0 && IsPunctuation(units[verb]))) {
      return;  // the line does not open with its verb: not ours to mend
    }
  }
  if (verb == units.size() || HasTag(units[verb].readings.front(), "imp")) return;
  if (negative) joined.clear();  // "ne le touche pas": they stay before the verb
  std::stable_partition(joined.begin(), joined.end(), IsDirectObject);  // "donne-le-moi"

  LexicalStream out;
  bool capital = false;  // the capital of a word dropped from the line's start
  std::size_t verbAt = 0;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const std::string& reading = units[i].readings.front();
    const bool drop =
        i < verb && (IsSubjectPronounReading(reading) || (!negative && IsObjectPronounReading(reading)));
    if (drop) {
      if (out.units.empty()) {
        capital = capital || StartsWithCapital(reading);
        if (i == 0) out.blanks.push_back(french.blanks[0]);  // what opened the line stays
      }
      continue;
    }
    if (out.blanks.size() == out.units.size()) {
      out.blanks.push_back(french.blanks[i]);
    }
    if (i == verb) {
      units[i].readings = {ImperativeOf(reading, capital && out.units.empty())};
      verbAt = out.units.size();
    } else if (capital && out.units.empty() && !units[i].readings.front().empty()) {
      units[i].readings.front()[0] =
          static_cast<char>(std::toupper(static_cast<unsigned char>(units[i].readings.front()[0])));
    }
    out.units.push_back(std::move(units[i]));
  }
  out.blanks.push_back(french.blanks.back());
  // Joined pronouns travel as a blank after the verb: the generator copies
  // blanks as they are, so no tag of theirs can go wrong.
  std::string after;
  for (const std::string& form : joined) after += "-" + form;
  out.blanks[verbAt + 1].insert(0, after);
  french = std::move(out);
}

}  // namespace vokabino
