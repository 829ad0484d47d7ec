/*
 * Replaces one span of a line with new text that takes the replaced text's case, keeping what
 * comes before and after.
 */
#include "server/typography/case_splice.h"

#include "server/lexicon/repair_words.h"

namespace vokabino {

Text Splice(const Text& text, std::size_t start, std::size_t end, const Text& with) {
  return text.substr(0, start) + WithCaseOf(text.substr(start, end - start), with) + text.substr(end);
}

}  // namespace vokabino
