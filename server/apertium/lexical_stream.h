#pragma once
// The lexical tools' stream stages that look words up in a compiled
// dictionary, done over a LexicalTransducer: bilingual lookup ("^casa<n><f><sg>$"
// becomes "^casa<n><f><sg>/maison<n><f><sg>$") and generation (the lexical
// form becomes its surface form, "maison"). Output matches the tools' own
// byte for byte, unknown-word marks and case included; the point of doing it
// here is the memory (see lexical_transducer.h). Pure functions over one
// flushed piece of the stream (the text between two NUL bytes).
#include <string>
#include <string_view>

#include "server/apertium/lexical_transducer.h"

namespace vokabino {

enum class LexicalStage {
  Bilingual,            // the tools' "-b"
  GenerationMarked,     // "-g": words that cannot be generated come out as "#word"
  GenerationClean,      // "-n": they come out bare
};

// Processes one piece of the stream (UTF-32, no NUL inside) through the stage.
std::u32string ProcessLexicalStream(const LexicalTransducer& dictionary, LexicalStage stage,
                                    const std::u32string& piece);
// The same over UTF-8, as the stream travels between the stages.
std::string ProcessLexicalPiece(const LexicalTransducer& dictionary, LexicalStage stage,
                                std::string_view piece);

}  // namespace vokabino
