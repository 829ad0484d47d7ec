/*
 * Swaps the polite possessives "votre" and "vos" for "ton", "ta" or "tes" in French that otherwise
 * uses the informal address. The pieces from PiecesWithPlaces are scanned once to decide, then
 * walked again to splice replacements into a copy.
 */
#include "server/text_repairs/form_of_address.h"

#include <cstddef>
#include <vector>

#include "server/typography/case_splice.h"
#include "server/lexicon/repair_words.h"

namespace vokabino {

Text RepairFormOfAddress(const Text& french, const FrenchJudge& judge) {
  const std::vector<Piece> pieces = PiecesWithPlaces(french);
  bool informal = false;
  for (const Piece& p : pieces) {
    // One "vous" anywhere leaves the whole line as it came, even when "tu" also appears.
    if (p.lower == "vous") return french;
    informal = informal || p.lower == "tu" || p.lower == "te" || p.lower == "toi" ||
               (p.lower == "t" && !p.wordStart);
  }
  if (!informal || !judge.genderOf) return french;
  Text result = french;
  // Right to left, so earlier places stay valid.
  for (std::size_t i = pieces.size(); i-- > 0;) {
    const Piece& p = pieces[i];
    if (!p.wordStart || (p.lower != "votre" && p.lower != "vos")) continue;
    Text with;
    if (p.lower == "vos") {
      with = "tes";
    } else if (i + 1 < pieces.size()) {
      const Piece& noun = pieces[i + 1];
      const Text nounText = french.substr(noun.start, noun.lower.size());
      // A noun opening with a vowel takes "ton" without asking the judge; a "votre" that ends the
      // line has no noun and is left alone.
      if (IsVowelStart(french[noun.start])) {
        with = "ton";
      } else if (const FrenchGender gender = judge.genderOf(nounText); gender != FrenchGender::Unknown) {
        with = gender == FrenchGender::Masculine ? "ton" : "ta";
      }
    }
    if (with.empty()) continue;
    result = Splice(result, p.start, p.start + p.lower.size(), with);
  }
  return result;
}

}  // namespace vokabino
