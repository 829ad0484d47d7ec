/*
 * Rewrites French text after translating, each function taking the French (and for two of them the
 * English) and returning a mended copy. AimerForLove and VoiciForHereIs look at the English first
 * and hand the French back untouched when it gives no reason to act; the other two read only the
 * French. The token-based functions walk the French tokens from the last back, replacing inside a
 * copy, so each change leaves the offsets of tokens not yet visited valid. A replaced word keeps
 * the case of its first letter through WithCaseOf.
 */
#include "server/text_repairs/word_choice_repairs.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "server/lexicon/french_words.h"
#include "server/lexicon/repair_words.h"

namespace vokabino {

Text AimerForLove(const Text& english, const Text& french) {
  bool love = false;
  for (const Token& t : Tokens(english)) {
    if (t.lower == "want" || t.lower == "wants" || t.lower == "wanted" || t.lower == "would" ||
        t.lower == "wish")
      return french;  // "vouloir" may be meant
    love = love || t.lower == "love" || t.lower == "loves" || t.lower == "loved";
  }
  // Tokens are compared whole, so "lovely" alone does not count and the French is left as it is.
  if (!love) return french;
  // "vouloir" in each form the pivots give, and "aimer" in the same person and tense.
  static constexpr std::pair<std::string_view, std::string_view> kForms[] = {
      {"veut", "aime"},         {"voulons", "aimons"},     {"voulez", "aimez"},
      {"veulent", "aiment"},    {"voulais", "aimais"},     {"voulait", "aimait"},
      {"voulions", "aimions"},  {"vouliez", "aimiez"},     {"voulaient", "aimaient"},
      {"voulu", "aim\xE9"},     {"vouloir", "aimer"},      {"voudrais", "aimerais"},
      {"voudrait", "aimerait"}, {"voudrai", "aimerai"},    {"voudra", "aimera"}};
  Text out = french;
  const std::vector<Token> t = Tokens(french);
  // From the last token back: both this replacement and the "lui" rewrite before it change lengths
  // only at offsets already passed, so the earlier tokens' start and end still point into out.
  for (std::size_t i = t.size(); i-- > 0;) {
    Text form;
    if (t[i].lower == "veux") {
      // "je veux" or "tu veux", object pronouns between ("tu me veux").
      static constexpr std::array<std::string_view, 9> kClitics = {"me", "te", "le", "la", "les",
                                                                   "lui", "nous", "vous", "ne"};
      // Walks back over object pronouns and "ne" to the word before them: "tu ne me veux" reaches
      // "tu" and gives "aimes"; any other word there, or none, gives "aime".
      std::size_t subject = i;
      while (subject > 0 &&
             std::find(kClitics.begin(), kClitics.end(), t[subject - 1].lower) != kClitics.end())
        --subject;
      form = subject > 0 && t[subject - 1].lower == "tu" ? "aimes" : "aime";
    } else {
      for (const auto& [vouloir, aimer] : kForms)
        if (t[i].lower == vouloir) form = Text(aimer);
    }
    if (form.empty()) continue;
    std::size_t start = t[i].start;
    // Keeps the case of the replaced word's first letter, so "Veut" becomes "Aime".
    form = WithCaseOf(out.substr(start, 1), form);
    out.replace(start, t[i].end - start, form);
    // Loving takes a direct object: "lui veux" -> "l'aime", "lui ai voulu" ->
    // "l'ai aimé".
    std::size_t object = i;
    // Steps past one auxiliary so the object is sought before it: in "lui ai voulu" the check
    // lands on "lui" ahead of "ai".
    static constexpr std::array<std::string_view, 6> kHaving = {"ai", "as", "a", "avons", "avez", "ont"};
    if (object > 0 && std::find(kHaving.begin(), kHaving.end(), t[object - 1].lower) != kHaving.end())
      --object;
    // Needs exactly one character between "lui" and the next token; the four replaced characters
    // are "lui" and that gap, so "lui ai" becomes "l'ai".
    if (object > 0 && t[object - 1].lower == "lui" && t[object - 1].end + 1 == t[object].start)
      out.replace(t[object - 1].start, 4, WithCaseOf(out.substr(t[object - 1].start, 1), "l'"));
  }
  return out;
}

Text VoiciForHereIs(const Text& english, const Text& french) {
  // Each opening must be followed by a space, so a bare "Here is" with nothing after it is left
  // alone.
  const Text englishLower = LowerText(TrimSpaces(english));
  if (!(englishLower.starts_with("here is ") || englishLower.starts_with("here's ") ||
        englishLower.starts_with("here are ")))
    return french;
  // Leading spaces stay in front of the result; a line of spaces only comes back unchanged.
  const std::size_t start = french.find_first_not_of(' ');
  if (start == Text::npos) return french;
  const Text lower = LowerText(french.substr(start));
  // Only the opening is swapped and the rest kept: "Ici sont tes amis" gives "Voici tes amis".
  for (std::string_view opening : {"ici c'est ", "ici ce sont ", "ici est ", "ici sont "}) {
    if (lower.starts_with(opening))
      return french.substr(0, start) + WithCaseOf(french.substr(start, 1), "voici ") +
             french.substr(start + opening.size());
  }
  return french;
}

Text StressedPronounsAtClauseEnd(const Text& french) {
  Text out = french;
  const std::vector<Token> t = Tokens(french);
  // "moi" and "toi" are a letter longer than "me" and "te", so the walk goes from the end back to
  // keep earlier offsets valid.
  for (std::size_t i = t.size(); i-- > 0;) {
    if (t[i].lower != "me" && t[i].lower != "te") continue;
    const std::size_t next = french.find_first_not_of(' ', t[i].end);
    // Only spaces and then one of . , ! ? ; : or the line's end may follow: "que me." gives "que
    // moi.", while "il me voit" is left.
    const bool clauseEnd = next == Text::npos || Text(".,!?;:").find(french[next]) != Text::npos;
    if (!clauseEnd) continue;
    out.replace(t[i].start, 2, WithCaseOf(french.substr(t[i].start, 1), t[i].lower == "me" ? "moi" : "toi"));
  }
  return out;
}

Text PrepositionsBeforePronouns(const Text& french) {
  static constexpr std::array<std::string_view, 10> kStressed = {
      "moi", "toi", "lui", "elle", "nous", "vous", "eux", "elles", "\xE7" "a", "cela"};
  Text out = french;
  const std::vector<Token> t = Tokens(french);
  // Stops at index 1, since the word before each pronoun is the one replaced.
  for (std::size_t i = t.size(); i-- > 1;) {
    if (std::find(kStressed.begin(), kStressed.end(), t[i].lower) == kStressed.end()) continue;
    const Text& before = t[i - 1].lower;
    // The two tokens must be one character apart, as with a single space between them.
    if (t[i - 1].end + 1 != t[i].start) continue;
    // English "for" read as the conjunction, "about" as "approximately".
    const Text with = before == "puisque" ? "pour" : before == "environ" ? "\xE0 propos de" : "";
    if (with.empty()) continue;
    // "environ lui" gives "à propos de lui"; working from the last pronoun back keeps earlier
    // offsets valid although the new words are longer.
    out.replace(t[i - 1].start, t[i - 1].end - t[i - 1].start, WithCaseOf(french.substr(t[i - 1].start, 1), with));
  }
  return out;
}


}  // namespace vokabino
