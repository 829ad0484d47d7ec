#pragma once
// Replacing part of a line while keeping its capital, as the French repairs do
// when a word or a group of words gives way to another ("Il est" -> "C'est").
// Pure function over Windows-1252 text.
#include <cstddef>

#include "text/text.h"

namespace vokabino {

// text with [start, end) replaced by with, which takes the case of the replaced
// text's first letter (WithCaseOf in repair_words.h).
Text Splice(const Text& text, std::size_t start, std::size_t end, const Text& with);

}  // namespace vokabino
