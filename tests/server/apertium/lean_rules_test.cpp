// Transfer rules without their layout: what goes and what must stay, and the
// installed transfer stages writing the same stream from the lean rules as
// from the file as installed.
#include "server/apertium/lean_rules.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace vokabino {
namespace {

TEST(LeanRules, CommentsAndLayoutBetweenMarkupGo) {
  struct Row {
    const char* xml;
    const char* lean;
  };
  const Row rows[] = {
      {"<a>\n  <b x=\"1\"/>\n  <!-- why -->\n</a>\n", "<a><b x=\"1\"/></a>"},
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- head -->\n<t>\t<r/>\r\n</t>",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><t><r/></t>"},
      // A document type with an internal subset holding '>' keeps it whole.
      {"<!DOCTYPE t [\n <!ENTITY e \"x\">\n]>\n<t/>", "<!DOCTYPE t [\n <!ENTITY e \"x\">\n]><t/>"},
      // A comment between two words of text leaves both, with their spaces.
      {"<a>one <!-- x --> two</a>", "<a>one  two</a>"},
  };
  for (const Row& row : rows) EXPECT_EQ(LeanRules(row.xml), row.lean) << row.xml;
}

TEST(LeanRules, TextValuesAndSectionsStayByteForByte) {
  for (const char* xml : {
           "<a> some text </a>",                        // text that is not only blanks
           "<lit v=\"&gt; &lt;\"/><lit v=\"> <\"/>",    // '>' and blanks in a value
           "<a v='x > y' w=\"<!-- not one -->\"/>",     // comment-like value, both quotes
           "<a><![CDATA[ <!-- kept --> \n ]]></a>",     // a CDATA section as it is
           "<?pi  keep  this ?><a/>",                   // a processing instruction
           "<a><b/></a>",                               // already lean
           "",
           // Not well-formed where it matters: left exactly as it came.
           "<a>\n<!-- never closed\n</a>",
           "<a v=\"never closed>\n<b/>",
           "<![CDATA[ open",
       }) {
    EXPECT_EQ(LeanRules(xml), xml) << xml;
  }
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Standard output of a shell command, or a note of its failure.
std::string Output(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "(cannot run)";
  std::string out;
  char buffer[4096];
  for (std::size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, got);
  const int status = pclose(pipe);
  return status == 0 ? out : out + "(status " + std::to_string(status) + ")";
}

std::string Quoted(const std::string& word) { return "'" + word + "'"; }

TEST(LeanRules, TheStageReadsTheLeanRulesFromItsPipe) {
  const std::string rules = "/usr/share/apertium/apertium-fr-es/apertium-fr-es.es-fr.t2x";
  const std::string xml = ReadFile(rules);
  ASSERT_GT(xml.size(), 10'000u);
  const std::string lean = LeanRules(xml);
  ASSERT_LT(lean.size(), xml.size() * 9 / 10);  // there was layout to drop
  // `sh -c 'cat "$1"' sh RULES x`: the rules stand next to last, as the
  // transfer stages take them, and what cat prints is what the stage reads.
  const std::string command = Quoted(VOKABINO_LEXICAL_PATH) +
                              " --lean-rules sh -c 'cat \"$1\"' sh " + Quoted(rules) + " x";
  EXPECT_EQ(Output(command), lean);
}

// The stages of an installed mode file, "$1" and "$2" filled as the service does.
std::vector<std::string> ModeStages(const std::string& name) {
  std::string text = ReadFile("/usr/share/apertium/modes/" + name + ".mode");
  std::vector<std::string> stages;
  std::istringstream parts(text);
  for (std::string stage; std::getline(parts, stage, '|');) {
    for (std::size_t at; (at = stage.find("$1")) != std::string::npos;) stage.replace(at, 2, "-g");
    for (std::size_t at; (at = stage.find("$2")) != std::string::npos;) stage.replace(at, 2, "");
    while (!stage.empty() && (stage.back() == '\n' || stage.back() == ' ')) stage.pop_back();
    stages.push_back(stage);
  }
  return stages;
}

TEST(LeanRules, TransferStagesWriteTheSameStreamFromLeanRules) {
  char pattern[] = "/tmp/vokabino-lean-XXXXXX";
  const std::string folder = mkdtemp(pattern);
  const std::string in = folder + "/in";
  struct Route {
    const char* mode;
    const char* text;
  };
  const Route routes[] = {
      {"eng-cat", "The old men were not sleeping in their houses. Give it back to me!"},
      {"eng-spa", "She has never seen the sea, has she? My brother's car is red."},
      {"es-fr", "Los niños no quieren ir a la escuela mañana por la mañana."},
      {"cat-fra", "Les cases velles del poble eren molt boniques, oi?"},
  };
  int compared = 0;
  for (const Route& route : routes) {
    SCOPED_TRACE(route.mode);
    const std::vector<std::string> stages = ModeStages(route.mode);
    ASSERT_GT(stages.size(), 4u);
    // Each stage runs once on the one before's output, kept in a file.
    std::ofstream(in) << route.text << "\n";
    for (const std::string& stage : stages) {
      const std::string installed = Output("cat " + Quoted(in) + " | " + stage);
      if (stage.find("apertium-transfer") != std::string::npos ||
          stage.find("apertium-interchunk") != std::string::npos ||
          stage.find("apertium-postchunk") != std::string::npos) {
        const std::string lean = Output("cat " + Quoted(in) + " | " +
                                        Quoted(VOKABINO_LEXICAL_PATH) + " --lean-rules " + stage);
        EXPECT_GT(installed.size(), 20u) << stage;
        EXPECT_EQ(lean, installed) << stage;
        ++compared;
      }
      std::ofstream(in, std::ios::binary | std::ios::trunc) << installed;
    }
  }
  EXPECT_GE(compared, 8);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace vokabino
