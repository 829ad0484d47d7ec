#pragma once
// Text going into and coming out of Apertium's stream format. Apertium reads
// "^", "$", "[", "]", "/", "\", "@", "<", ">", "{" and "}" as markup (an unescaped
// "@" even stops a stage with "Malformed input stream"), so a line goes in with
// each of them behind a backslash. Three need more than that:
// - "~" starts the post-generator's contraction rules, which drop it, escaped or
//   not; "#" marks the fixed part of a multi-word, which moves it onto a
//   neighbouring word. Both travel as superblanks ("[~]", "[#]"), which every
//   stage passes through untouched.
// - "^", even escaped, makes the lexical-selection stage (lrx-proc) start a
//   lexical unit when it stands in the blank at the end of a line; the line's
//   NUL is then never answered. It travels as a superblank holding U+E000, a
//   private-use character no Windows-1252 line can contain.
// On the way out, escapes are taken off, superblank brackets dropped and U+E000
// turned back into "^".
//
// Pure functions over UTF-8 bytes; nothing fails.
#include <string>
#include <string_view>
#include <vector>

#include "text/text.h"

namespace vokabino {

// Puts a backslash before each of Apertium's special characters (and before
// "*", so that an unescaped "*" in the output is always an unknown-word mark), wraps "~" and
// "#" in superblanks and replaces "^" by a superblank holding U+E000.
std::string EscapeForApertium(std::string_view utf8);

// Names after a title ("Mr. Smith", "Doctor Grace Hunt", "Captain Baker"): up to
// two capitalised words the analysers would otherwise take for common nouns
// ("smith" -> "ferrer"). UTF-8 in, the names as they stand out.
std::vector<std::string> NamesAfterTitles(std::string_view utf8);

// Like EscapeForApertium, but each whole-word occurrence of a name in keep is
// wrapped in a superblank, which every stage passes through untranslated.
std::string EscapeForApertium(std::string_view utf8, const std::vector<std::string>& keep);

// Takes the backslash off every escaped character ("\x" gives "x"), drops
// unescaped "[" and "]", which only superblanks can have left, and turns U+E000
// back into "^"; a lone backslash at the very end is dropped.
std::string UnescapeApertiumOutput(std::string_view utf8);

// What the generator's unknown-word marks said about one line of output.
struct MarkedOutput {
  std::string text;                  // the output with every mark removed, still escaped
  std::vector<std::string> unknown;  // words that carried "*" (unknown to the analyser),
                                     // UTF-8 as written, in order
  int marks = 0;                     // every mark: "*", "#" (not generated), "@" (no transfer)
};

// Reads and removes the marks of output that was generated with marks kept (see
// UnknownWordMarks). A mark is an unescaped "*", "#" or "@" that starts a word:
// at the start or after a character that is not a letter or digit, and followed
// by one. Superblanks ("[...]") are copied untouched, so a "#" or "~" that the
// line itself carried is no mark.
MarkedOutput TakeUnknownWordMarks(std::string_view escapedUtf8);

}  // namespace vokabino
