#pragma once
// The English line spelled the way the analysers know it, before translating:
// spoken spellings and contractions written out, and a command's capital made
// small. One of the English rewrites.
//
// Pure functions over Windows-1252 text.
#include "text/text.h"

namespace vokabino {

// Informal spellings and contractions of spoken English made plain, since the
// analysers know only the written forms: typographic apostrophes inside words
// become "'"; "gonna", "wanna", "gotta", "'cause", "dunno", "lemme", "y'all",
// dropped g's ("nothin'") and the like are spelled out. With contractions also
// set, "n't", "'re", "'ll", "'ve", "'m" and "'d" are spelled out too ("won't" ->
// "will not", "I'd better" -> "I had better"). The first letter keeps its case.
Text PlainEnglish(const Text& english, bool contractions);

// A line that opens with a command has its first letter made small before
// translating: the analysers take a capital verb for a name ("Tell me your
// name" is left in English); the French takes the line's case back in
// RepairCasing. A vocative opening keeps its capital.
Text SmallLetterForCommand(const Text& english);

}  // namespace vokabino
