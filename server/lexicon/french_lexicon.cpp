/*
 * Holds one Hunspell dictionary behind the lexicon's mutex; each query converts the Windows-1252
 * word to UTF-8 and asks Hunspell while holding the lock, and an unloaded lexicon gives a neutral
 * answer.
 */
#include "server/lexicon/french_lexicon.h"

#include <unistd.h>

#include "text/codepage.h"

namespace vokabino {

std::string LoadFrenchLexicon(FrenchLexicon& lexicon, std::string_view stem) {
  const std::string aff = std::string(stem) + ".aff";
  const std::string dic = std::string(stem) + ".dic";
  for (const std::string& path : {aff, dic}) {
    // Files are checked before Hunspell is built, since nothing here tests the built object; the
    // first unreadable one, .aff before .dic, is named.
    if (access(path.c_str(), R_OK) != 0) return "cannot read " + path;
  }
  std::lock_guard<std::mutex> guard(lexicon.lock);
  lexicon.hunspell = std::make_unique<Hunspell>(aff.c_str(), dic.c_str());
  return {};
}

bool KnowsFrenchWord(FrenchLexicon& lexicon, const Text& word) {
  std::lock_guard<std::mutex> guard(lexicon.lock);
  if (!lexicon.hunspell) return true;
  return lexicon.hunspell->spell(Cp1252ToUtf8(word));
}

FrenchGender FrenchNounGender(FrenchLexicon& lexicon, const Text& word) {
  std::lock_guard<std::mutex> guard(lexicon.lock);
  if (!lexicon.hunspell) return FrenchGender::Unknown;
  bool masculine = false;
  bool feminine = false;
  for (const std::string& analysis : lexicon.hunspell->analyze(Cp1252ToUtf8(word))) {
    // Only noun analyses count; a word with masculine and feminine noun analyses, or with neither,
    // ends Unknown.
    if (analysis.find("po:nom") == std::string::npos) continue;
    masculine = masculine || analysis.find("is:mas") != std::string::npos;
    feminine = feminine || analysis.find("is:fem") != std::string::npos;
  }
  if (masculine == feminine) return FrenchGender::Unknown;
  return masculine ? FrenchGender::Masculine : FrenchGender::Feminine;
}

}  // namespace vokabino
