#include "server/french/dictionary_verbs.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "server/french/french_unit_words.h"
#include "server/french/particle_verbs.h"
#include "text/codepage.h"

namespace vokabino {
namespace {

// The first three letters with French accents taken off, small letters.
std::string OpeningLetters(std::string_view cp1252) {
  std::string out;
  for (char c : cp1252) {
    if (out.size() == 3) break;
    const unsigned char u = static_cast<unsigned char>(c);
    if (u >= 0xE0 && u <= 0xE5) {
      out += 'a';
    } else if (u == 0xE7) {
      out += 'c';
    } else if (u >= 0xE8 && u <= 0xEB) {
      out += 'e';
    } else if (u >= 0xEC && u <= 0xEF) {
      out += 'i';
    } else if (u >= 0xF2 && u <= 0xF6) {
      out += 'o';
    } else if (u >= 0xF9 && u <= 0xFC) {
      out += 'u';
    } else {
      out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
  }
  return out;
}

bool IsOneWordRendering(std::string_view rendering) {
  return !rendering.empty() && rendering.find_first_of(" '-") == std::string_view::npos;
}

// Verbs of meaning on the English side: "be", "have" and "do" are as often
// auxiliaries; a multi-word lemma ("find# out") or the stand-in of a joined
// particle verb is a meaning the dictionary does not list under its first word.
bool EnglishMeaningVerb(std::string_view reading) {
  if (!StartsWithTags(reading, {"vblex"}) || reading.find('#') != std::string_view::npos) return false;
  const std::string lemma = LowerWord(LemmaOf(reading));
  return lemma != "be" && lemma != "have" && lemma != "do" && lemma != kStandInEnglish;
}

bool FrenchMeaningVerb(std::string_view reading) {
  if (!StartsWithTags(reading, {"vblex"}) || reading.find('#') != std::string_view::npos) return false;
  const std::string lemma = LowerWord(LemmaOf(reading));
  return lemma != "avoir" && lemma != "\xC3\xAAtre" && lemma != kStandInFrench;
}

// A particle right after the verb ("give up", "find out") changes its meaning
// beyond what the dictionary lists under the verb alone.
bool IsParticleAfterVerb(std::string_view reading) { return StartsWithTags(reading, {"adv"}); }

// A reflexive pronoun before the French verb: the verb is pronominal ("se
// rendre compte") and another lemma would not take it.
bool IsReflexiveBeforeVerb(std::string_view reading) { return HasTag(reading, "ref"); }

}  // namespace

bool Cognates(std::string_view english, std::string_view french) {
  return english.size() >= 3 && french.size() >= 3 && OpeningLetters(english) == OpeningLetters(french);
}

// The lemma of every reading, when they all agree ("saw" read as "see" and as
// "saw" has none).
bool OneLemma(const LexicalUnit& unit, std::string_view& lemma) {
  if (unit.readings.empty()) return false;
  lemma = LemmaOf(unit.readings.front());
  for (const std::string& reading : unit.readings) {
    if (LemmaOf(reading) != lemma) return false;
  }
  return true;
}

bool ListsLemma(const std::vector<Text>& renderings, const Text& lemma) {
  for (const Text& rendering : renderings) {
    std::size_t start = 0;
    while (start <= rendering.size()) {
      const std::size_t end = std::min(rendering.find_first_of(" '", start), rendering.size());
      if (rendering.compare(start, end - start, lemma) == 0) return true;
      start = end + 1;
    }
  }
  return false;
}

bool IsFrenchInfinitive(FrenchLexicon& lexicon, const Text& word) {
  std::lock_guard<std::mutex> guard(lexicon.lock);
  if (!lexicon.hunspell) return false;
  for (const std::string& analysis : lexicon.hunspell->analyze(Cp1252ToUtf8(word))) {
    if (analysis.find("po:infi") != std::string::npos) return true;
  }
  return false;
}

Text SoleVerbRendering(const std::vector<Text>& renderings, const InfinitiveTest& isInfinitive) {
  Text sole;
  for (const Text& rendering : renderings) {
    if (!IsOneWordRendering(rendering)) continue;
    const Text lower = LowerWord(rendering);
    if (!isInfinitive(lower)) continue;
    if (sole.empty()) {
      sole = lower;
    } else if (sole != lower) {
      return {};
    }
  }
  return sole;
}

namespace {

// Any reading a verb of meaning or a modal: the pivots render some English
// verbs as French modals ("want" -> "vouloir") and the other way, so both
// sides count both when pairing.
bool EnglishAnyVerb(std::string_view reading) {
  return EnglishMeaningVerb(reading) || StartsWithTags(reading, {"vbmod"});
}

bool FrenchAnyVerb(std::string_view reading) {
  return FrenchMeaningVerb(reading) || StartsWithTags(reading, {"vbmod"});
}

struct VerbPair {
  std::size_t english = 0;
  std::size_t french = 0;
  Text englishLemma;  // small letters
  Text frenchLemma;   // small letters, Windows-1252
};

// The English verbs of meaning (every reading one) and the French verbs of
// meaning they pair with, when both sides hold as many verbs; nothing else.
std::vector<VerbPair> PairedVerbs(const LexicalStream& english, const LexicalStream& french) {
  std::vector<std::size_t> englishVerbs;
  for (std::size_t i = 0; i < english.units.size(); ++i) {
    if (AnyReading(english.units[i], EnglishAnyVerb)) englishVerbs.push_back(i);
  }
  std::vector<std::size_t> frenchVerbs;
  for (std::size_t i = 0; i < french.units.size(); ++i) {
    const std::string* reading = FirstReading(french.units[i]);
    if (reading != nullptr && FrenchAnyVerb(*reading)) frenchVerbs.push_back(i);
  }
  std::vector<VerbPair> pairs;
  if (englishVerbs.size() != frenchVerbs.size()) return pairs;
  for (std::size_t k = 0; k < englishVerbs.size(); ++k) {
    const std::size_t e = englishVerbs[k];
    const std::size_t f = frenchVerbs[k];
    if (!AllReadings(english.units[e], EnglishMeaningVerb)) continue;
    if (!FrenchMeaningVerb(*FirstReading(french.units[f]))) continue;
    if (e + 1 < english.units.size() && AnyReading(english.units[e + 1], IsParticleAfterVerb)) continue;
    if (f > 0 && AnyReading(french.units[f - 1], IsReflexiveBeforeVerb)) continue;
    std::string_view englishView;
    if (!OneLemma(english.units[e], englishView)) continue;
    VerbPair pair;
    pair.english = e;
    pair.french = f;
    pair.englishLemma = LowerWord(englishView);
    pair.frenchLemma = LowerWord(Utf8ToCp1252(std::string(LemmaOf(*FirstReading(french.units[f])))));
    pairs.push_back(std::move(pair));
  }
  return pairs;
}

// The dictionary's renderings of the pair's English verb when they list
// neither its French verb nor a cognate of the English one, and the dictionary
// gives that French verb for other English words ("sentir" for "feel" and
// "smell", given for "hear"): a sense of another word, not one the dictionary
// merely left out. Else null.
const std::vector<Text>* UnlistedSense(const VerbPair& pair, const EnglishFrenchDictionary& dictionary) {
  const std::vector<Text>* renderings = LookUpEnglishWord(dictionary, pair.englishLemma);
  if (renderings == nullptr) return nullptr;
  if (ListsLemma(*renderings, pair.frenchLemma) || Cognates(pair.englishLemma, pair.frenchLemma))
    return nullptr;
  if (!RendersSomeWord(dictionary, pair.frenchLemma)) return nullptr;
  return renderings;
}

}  // namespace

int CountUnlistedVerbs(const LexicalStream& english, const LexicalStream& french,
                       const EnglishFrenchDictionary& dictionary) {
  int unlisted = 0;
  for (const VerbPair& pair : PairedVerbs(english, french))
    unlisted += UnlistedSense(pair, dictionary) != nullptr ? 1 : 0;
  return unlisted;
}

int RenderVerbsByDictionary(const LexicalStream& english, LexicalStream& french,
                            const EnglishFrenchDictionary& dictionary,
                            const InfinitiveTest& isInfinitive) {
  int changed = 0;
  for (const VerbPair& pair : PairedVerbs(english, french)) {
    const std::vector<Text>* renderings = UnlistedSense(pair, dictionary);
    if (renderings == nullptr) continue;
    Text sole = SoleVerbRendering(*renderings, isInfinitive);
    if (sole.empty()) {
      // Among several verbs, the one cognate of the English verb ("hésiter"
      // beside "barguigner" for "hesitate") is the likeliest in speech.
      std::vector<Text> cognates;
      for (const Text& rendering : *renderings) {
        if (Cognates(pair.englishLemma, LowerWord(rendering))) cognates.push_back(rendering);
      }
      sole = SoleVerbRendering(cognates, isInfinitive);
    }
    // A verb in "h" may have an aspirated "h" ("haïr"), which the generator
    // elides before all the same ("je l'hais"); no list says which.
    if (sole.empty() || sole.front() == 'h') continue;
    std::string& reading = french.units[pair.french].readings.front();
    reading = Cp1252ToUtf8(sole) + reading.substr(LemmaOf(reading).size());
    french.units[pair.french].readings.resize(1);
    ++changed;
  }
  return changed;
}

}  // namespace vokabino
