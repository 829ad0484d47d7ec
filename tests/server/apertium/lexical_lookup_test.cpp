// The compact dictionary lookups against lt-proc itself, on the installed
// dictionaries of both routes: the same pieces of stream must come out byte for
// byte the same, odd pieces included.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

#include "server/apertium/lexical_stream.h"
#include "server/apertium/lexical_transducer.h"

namespace vokabino {
namespace {

const std::string kDictionaries = "/usr/share/apertium/";

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class ScratchFolder {
 public:
  ScratchFolder() {
    char pattern[] = "/tmp/vokabino-lexical-XXXXXX";
    path_ = mkdtemp(pattern);
  }
  ~ScratchFolder() { std::filesystem::remove_all(path_); }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// What `program OPTION DICTIONARY` writes for one NUL-flushed piece, its
// closing NUL (and the empty piece lt-proc adds at the end of input) cut off.
std::string RunStage(const std::string& program, const std::string& option,
                     const std::string& dictionary, const std::string& piece) {
  ScratchFolder scratch;
  std::ofstream(scratch / "in", std::ios::binary) << piece << '\0';
  const std::string command = "'" + program + "' -z " + option + " '" + dictionary + "' < '" +
                              (scratch / "in") + "' > '" + (scratch / "out") + "' 2>/dev/null";
  if (const int status = std::system(command.c_str()); status != 0)
    return "(failed with status " + std::to_string(status) + ")";
  const std::string out = ReadFile(scratch / "out");
  return out.substr(0, out.find('\0'));
}

const LexicalTransducer& Dictionary(const std::string& file) {
  static std::map<std::string, std::unique_ptr<LexicalTransducer>> loaded;
  auto& slot = loaded[file];
  if (!slot) {
    std::string error;
    auto read = ReadLexicalTransducer(kDictionaries + file, &error);
    EXPECT_TRUE(read.has_value()) << error;
    slot = std::make_unique<LexicalTransducer>(read ? std::move(*read) : LexicalTransducer{});
  }
  return *slot;
}

struct Case {
  const char* dictionary;  // under /usr/share/apertium
  LexicalStage stage;
  const char* piece;
};

const char* Option(LexicalStage stage) {
  switch (stage) {
    case LexicalStage::Bilingual: return "-b";
    case LexicalStage::GenerationMarked: return "-g";
    case LexicalStage::GenerationClean: return "-n";
  }
  return "";
}

TEST(LexicalLookup, EveryPieceComesOutAsLtProcWritesIt) {
  constexpr auto B = LexicalStage::Bilingual;
  constexpr auto G = LexicalStage::GenerationMarked;
  constexpr auto N = LexicalStage::GenerationClean;
  const char* engCatBil = "apertium-eng-cat/eng-cat.autobil.bin";
  const char* catFraBil = "apertium-fra-cat/cat-fra.autobil.bin";
  const char* catFraGen = "apertium-fra-cat/cat-fra.autogen.bin";
  const char* engSpaGen = "apertium-eng-spa/eng-spa.autogen.bin";
  const char* esFrBil = "apertium-fr-es/es-fr.autobil.bin";
  const char* esFrGen = "apertium-fr-es/es-fr.autogen.bin";
  const Case cases[] = {
      // Tags past the dictionary's match follow each translation.
      {catFraBil, B, "^casa<n><f><sg>$ ^gos<n><m><pl>$^.<sent>$"},
      // Case: a capital, all capitals, a capital the dictionary has itself.
      {catFraBil, B, "^Casa<n><f><sg>$ ^CASA<n><f><sg>$ ^Barcelona<np><top>$"},
      // Unknown to the analyser, unknown to the dictionary, an unknown tag.
      {catFraBil, B, "^*Xyzzy$ ^xyzzy<n><f><sg>$ ^casa<n><zzz>$"},
      // Several translations of one word; pronouns that translate to nothing.
      {engCatBil, B, "^get<vblex><inf>$ ^run<vblex><pres>$ ^it<prn><obj><p3><nt><sg>$"},
      // Escapes, a formatting block, a word-bound blank, text around the units.
      {esFrBil, B, "before ^\\@<n>$ [<b>]^casa<n><f><sg>$[[t:b:x]]^de<pr>$ after\\$"},
      {esFrBil, B, "[[t:\\]]]^casa<n><f><sg>$[[\\]]"},
      // Broken pieces: an empty unit, one never closed, a lone escape.
      {esFrBil, B, "^$ ^casa<n><f><sg>"},
      {esFrBil, B, "text\\"},
      {catFraGen, G, "^maison<n><f><pl>$ ^Maison<n><f><sg>$ ^MAISON<n><f><pl>$"},
      // Two paths to the same form give it once.
      {catFraGen, G, "^97<num>$ ^5<num>$ ^être<vbser><pri><p3><sg>$"},
      // Unknown-word marks, each mode: analyser, transfer, generator.
      {catFraGen, G, "^*Xyzzy$ ^@casa<n><f><sg>$ ^xyzzy<n><f><sg>$"},
      {catFraGen, N, "^*Xyzzy$ ^@casa<n><f><sg>$ ^xyzzy<n><f><sg>$"},
      // Post-generation marks and a capital behind one.
      {catFraGen, G, "^À<pr>$ ^le<det><def><m><sg>$ ^à<pr>$ ^le<det><def><m><pl>$"},
      // Blanks inside a unit, '=' in front, an unknown tag, a multiword queue.
      {engSpaGen, G, "^ casa<n><f><sg>$ ^=casa<n><f><sg>$ ^casa<n><zzz>$ ^tener<vblex><inf># lugar$"},
      {esFrGen, N, "^maison<n><f><pl>$, ^avoir<vbhaver><pri><p1><sg>$\n^voir<vblex><pp><m><sg>$"},
      {esFrGen, G, "^$ ^maison<n><f><pl>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dictionary) + " " + Option(c.stage) + " " + c.piece);
    const std::string expected =
        RunStage("lt-proc", Option(c.stage), kDictionaries + c.dictionary, c.piece);
    EXPECT_EQ(ProcessLexicalPiece(Dictionary(c.dictionary), c.stage, c.piece), expected);
  }
}

TEST(LexicalLookup, KnownWordsTranslateAndGenerate) {
  // A guard that the comparisons above compare real work: these are known.
  EXPECT_EQ(ProcessLexicalPiece(Dictionary("apertium-fra-cat/cat-fra.autobil.bin"),
                                LexicalStage::Bilingual, "^Casa<n><f><sg>$"),
            "^Casa<n><f><sg>/Maison<n><f><sg>$");
  EXPECT_EQ(ProcessLexicalPiece(Dictionary("apertium-fra-cat/cat-fra.autogen.bin"),
                                LexicalStage::GenerationMarked,
                                "^maison<n><f><pl>$ ^xyzzy<n><f><sg>$"),
            "maisons #xyzzy");
}

TEST(LexicalLookup, FilesItCannotReadAreRefusedWithAReason) {
  ScratchFolder scratch;
  const std::string real = ReadFile(kDictionaries + "apertium-fr-es/es-fr.autogen.bin");
  ASSERT_GT(real.size(), 1000u);
  struct Broken {
    const char* name;
    std::string bytes;
  };
  std::string weighted = real;
  // The first section's header, with the weights feature set.
  const std::size_t section = weighted.find("LTTD");
  ASSERT_NE(section, std::string::npos);
  weighted[section + 4] = 1;
  const Broken files[] = {{"empty", ""},
                          {"cut short", real.substr(0, real.size() / 2)},
                          {"not a dictionary", "hello, this is text\n"},
                          {"weighted", weighted}};
  for (const Broken& broken : files) {
    SCOPED_TRACE(broken.name);
    std::ofstream(scratch / "dictionary.bin", std::ios::binary) << broken.bytes;
    std::string error;
    EXPECT_FALSE(ReadLexicalTransducer(scratch / "dictionary.bin", &error).has_value());
    EXPECT_NE(error, "");
  }
  for (const char* name : {"missing.bin", "folder.bin"}) {
    SCOPED_TRACE(name);
    std::filesystem::create_directory(scratch / "folder.bin");
    std::string error;
    EXPECT_FALSE(ReadLexicalTransducer(scratch / name, &error).has_value());
    EXPECT_NE(error.find(name), std::string::npos) << error;
  }
}

TEST(LexicalLookup, TheProgramHandsWhatItCannotDoToLtProc) {
  const std::string tool = VOKABINO_LEXICAL_PATH;
  const std::string analyser = kDictionaries + "apertium-eng-cat/eng-cat.automorf.bin";
  const std::string generator = kDictionaries + "apertium-fr-es/es-fr.autogen.bin";
  struct Case {
    const char* what;
    std::string option, dictionary, piece;
  };
  const Case cases[] = {
      {"its own work", "-g", generator, "^maison<n><f><pl>$"},
      {"analysis, which it does not do", "-w", analyser, "houses"},
      {"a dictionary it cannot read", "-g", "/nonexistent/x.bin", "^maison<n><f><pl>$"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(RunStage(tool, c.option, c.dictionary, c.piece),
              RunStage("lt-proc", c.option, c.dictionary, c.piece));
  }
  EXPECT_EQ(RunStage(tool, "-g", generator, "^maison<n><f><pl>$"), "maisons");
  EXPECT_EQ(RunStage(tool, "-w", analyser, "houses").rfind("^houses/house<n><pl>/", 0), 0u);
}

}  // namespace
}  // namespace vokabino
