/*
 * Replaces English words left untranslated in the chosen French output with a French word from the
 * English–French dictionary. The English line's words, lowered, are the candidates. A matching
 * French word is swapped when the route marked it unknown or the judge does not know it. All other
 * text is copied unchanged.
 */
#include "server/french/leftover_words.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "server/french/english_french_dictionary.h"
#include "server/french/french_words.h"
#include "server/french/repair_words.h"

namespace vokabino {

Text TranslateLeftoverWords(const Text& english, const RouteCandidate& chosen,
                            const FrenchJudge& judge) {
  // Without a dictionary there is nothing to look words up in.
  if (judge.dictionary == nullptr) return chosen.french;
  const std::vector<WordSpan> englishWords = FindWords(english);
  // English words that may be translated: any but capitalised ones past the first.
  std::vector<Text> translatable;
  for (std::size_t i = 0; i < englishWords.size(); ++i) {
    const Text word = english.substr(englishWords[i].start, englishWords[i].length);
    // Capitalised words after the first are taken for names and never replaced.
    if (i > 0 && IsUpperLetter(word.front())) continue;
    translatable.push_back(LowerText(word));
  }
  const Text& french = chosen.french;
  Text result;
  std::size_t copied = 0;
  for (const WordSpan& span : FindWords(french)) {
    const Text word = french.substr(span.start, span.length);
    const Text lower = LowerText(word);
    if (std::find(translatable.begin(), translatable.end(), lower) == translatable.end()) continue;
    const bool marked = std::find(chosen.unknown.begin(), chosen.unknown.end(), word) !=
                        chosen.unknown.end();
    // A word the route marked unknown is replaced even when the judge knows it as French.
    if (!marked && judge.knowsWord(word)) continue;
    const std::vector<Text>* renderings = LookUpEnglishWord(*judge.dictionary, lower);
    if (renderings == nullptr || renderings->empty()) continue;
    const Text rendering = FirstRenderingWord(renderings->front());
    if (rendering.empty()) continue;
    // `copied` tracks how far the output has reached in `french`, and the text since then is
    // copied as it is.
    result.append(french, copied, span.start - copied);
    result += WithCaseOf(word, rendering);
    copied = span.start + span.length;
  }
  result.append(french, copied, Text::npos);
  return result;
}

}  // namespace vokabino
