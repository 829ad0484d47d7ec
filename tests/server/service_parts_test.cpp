// The service's plain parts: mode files, command line, cache, upstream
// addressing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "server/apertium/apertium_mode.h"
#include "server/apertium_translator.h"
#include "server/command_line.h"
#include "server/translation_cache.h"
#include "server/upstream/upstream.h"
#include "server/upstream/upstream_settings.h"

namespace vokabino {
namespace {

using Stages = std::vector<StageCommand>;

// Every stage gets "-z" right after its program, once (the fourth already has it); quotes and
// backslashes are resolved, $1 becomes "-n" here and $2 vanishes, and a newline before a pipe
// still continues the pipeline.
TEST(ModePipeline, ShellLineBecomesFlushingStages) {
  const ModeParse parse = ParseModePipeline(
      "lt-proc '/d/x y.bin' | apertium-tagger -g $2 '/d/p' | apertium-pretransfer\n"
      "| lt-proc -z $1 \"/d/q\\\"r\" |cg-proc a\\ b\n");
  ASSERT_EQ(parse.error, "");
  const Stages expected = {
      {"lt-proc", "-z", "/d/x y.bin"},
      {"apertium-tagger", "-z", "-g", "/d/p"},
      {"apertium-pretransfer", "-z"},
      {"lt-proc", "-z", "-n", "/d/q\"r"},
      {"cg-proc", "-z", "a b"},
  };
  EXPECT_EQ(parse.stages, expected);
}

// Empty or dangling segments, redirection, command separators, other variables, open quotes,
// command substitution, an empty line and $1 glued to a word must each give an error with no
// stages at all, never a partial pipeline.
TEST(ModePipeline, AnythingButAPlainPipelineIsRefused) {
  for (const char* line : {"a | | b", "| a", "a |", "a > out", "a; rm x", "a && b", "a $3",
                           "a $HOME", "a 'open", "a \"open", "a `b`", "a $(b)", "", "a x$1"}) {
    const ModeParse parse = ParseModePipeline(line);
    EXPECT_NE(parse.error, "") << line;
    EXPECT_TRUE(parse.stages.empty()) << line;
  }
}

// Only lt-proc stages run with -b, -g or -n are moved to the given tool; -w, -p and the flagless
// stage keep lt-proc.
TEST(ModePipeline, OnlyDictionaryLookupsGoToTheCompactTool) {
  const Stages stages = {{"lt-proc", "-z", "-w", "/d/a.bin"},   {"lt-proc", "-z", "-b", "/d/b.bin"},
                         {"apertium-tagger", "-z", "-g", "/d/p"}, {"lt-proc", "-z", "-g", "/d/g.bin"},
                         {"lt-proc", "-z", "-n", "/d/g.bin"},   {"lt-proc", "-z", "-p", "/d/p.bin"},
                         {"lt-proc", "-z", "/d/m.bin"}};
  Stages compact = stages;
  UseCompactLookups(compact, "/opt/v/lex");
  const Stages expected = {{"lt-proc", "-z", "-w", "/d/a.bin"},   {"/opt/v/lex", "-z", "-b", "/d/b.bin"},
                           {"apertium-tagger", "-z", "-g", "/d/p"}, {"/opt/v/lex", "-z", "-g", "/d/g.bin"},
                           {"/opt/v/lex", "-z", "-n", "/d/g.bin"},  {"lt-proc", "-z", "-p", "/d/p.bin"},
                           {"lt-proc", "-z", "/d/m.bin"}};
  EXPECT_EQ(compact, expected);
  Stages unchanged = stages;
  // An empty tool path leaves the stages as they were.
  UseCompactLookups(unchanged, "");
  EXPECT_EQ(unchanged, stages);
}

// The three transfer programs get the tool and "--lean-rules" put in front, so the old program
// name becomes the tool's first argument; every other stage is left as it was.
TEST(ModePipeline, OnlyTransferStagesReadLeanRules) {
  const Stages stages = {{"apertium-transfer", "-z", "-b", "/d/r.t1x", "/d/r.t1x.bin"},
                         {"apertium-interchunk", "-z", "/d/r.t2x", "/d/r.t2x.bin"},
                         {"apertium-postchunk", "-z", "/d/r.t3x", "/d/r.t3x.bin"},
                         {"lrx-proc", "-z", "-m", "/d/l.bin"},
                         {"apertium-tagger", "-z", "-g", "/d/p"},
                         {"apertium-pretransfer", "-z"},
                         {"lt-proc", "-z", "-b", "/d/b.bin"}};
  Stages lean = stages;
  UseLeanRules(lean, "/opt/v/lex");
  Stages expected = stages;
  for (std::size_t i = 0; i < 3; ++i)
    expected[i].insert(expected[i].begin(), {"/opt/v/lex", "--lean-rules"});
  EXPECT_EQ(lean, expected);
  Stages unchanged = stages;
  UseLeanRules(unchanged, "");
  EXPECT_EQ(unchanged, stages);
}

// The French units are read between the stages before the generator and the
// generator itself: the split must fall on the generator in every installed
// direction into French, and never on the tagger, which also takes "-g".
TEST(ModePipeline, TheGeneratorIsFoundWhereTheFrenchUnitsAreInflected) {
  for (const char* name : {"es-fr", "cat-fra"}) {
    SCOPED_TRACE(name);
    // Reads the installed mode files, so this test depends on the installed pairs.
    const ModeParse mode = LoadModePipeline(kApertiumModeDirectory, {name}, UnknownWordMarks::Kept);
    ASSERT_EQ(mode.error, "");
    // GeneratorStage returns an index, or the stage count when no stage is a generator.
    const std::size_t generator = GeneratorStage(mode.stages);
    ASSERT_LT(generator, mode.stages.size());
    EXPECT_TRUE(mode.stages[generator].back().ends_with(".autogen.bin"))
        << mode.stages[generator].back();
    EXPECT_GE(generator, 4u);  // analyser, tagger, pretransfer, transfer at least
  }
  const Stages noGenerator = {{"lt-proc", "-z", "-w", "/d/a.bin"},
                              {"apertium-tagger", "-z", "-g", "/d/x.prob"}};
  // The tagger's "-g" must not be taken for the generator, so this list yields size(), the "none"
  // value.
  EXPECT_EQ(GeneratorStage(noGenerator), noGenerator.size());
}

// Names are tried in order: the first file does not exist and the second is loaded.
TEST(ModePipeline, InstalledModesAreFoundUnderEitherName) {
  const ModeParse found = LoadModePipeline(kApertiumModeDirectory, {"no-such-pair", "eng-spa"});
  ASSERT_EQ(found.error, "");
  // Every loaded stage has "-z" as its second word and no "$" left unresolved.
  ASSERT_GE(found.stages.size(), 5u);
  for (const StageCommand& stage : found.stages) {
    EXPECT_EQ(stage.at(1), "-z");
    for (const std::string& word : stage) EXPECT_EQ(word.find('$'), std::string::npos);
  }
  // When none of the names is found, the error names every file that was tried.
  const ModeParse missing = LoadModePipeline(kApertiumModeDirectory, {"xx-yy", "yy-zz"});
  EXPECT_NE(missing.error.find("xx-yy.mode"), std::string::npos) << missing.error;
  EXPECT_NE(missing.error.find("yy-zz.mode"), std::string::npos) << missing.error;
}

// Only two of the installed mode files are copied into a fresh directory: the route they complete
// loads, and the route needing eng-cat.mode is listed as missing instead of failing the whole
// load.
TEST(ModePipeline, ARouteWhoseModesAreMissingIsLeftOutAndTheOtherKept) {
  char pattern[] = "/tmp/vokabino-modes-XXXXXX";
  // mkdtemp rewrites the X's in place, so pattern then holds the created directory's path.
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string directory = pattern;
  for (const char* name : {"eng-spa.mode", "es-fr.mode"}) {
    std::string installed(kApertiumModeDirectory);
    installed.append("/").append(name);
    std::ofstream to(directory + "/" + name);
    std::ifstream from(installed);
    to << from.rdbuf();
  }
  const ApertiumModes modes = LoadApertiumModes(directory);
  EXPECT_EQ(modes.error, "");
  ASSERT_EQ(modes.routes.size(), 1u);
  EXPECT_EQ(modes.routes.front().name, "spa");
  ASSERT_EQ(modes.missing.size(), 1u);
  EXPECT_NE(modes.missing.front().find("eng-cat.mode"), std::string::npos) << modes.missing.front();
  // A directory that does not exist is an error, unlike a single missing mode file.
  EXPECT_NE(LoadApertiumModes(directory + "/none").error, "");
  std::filesystem::remove_all(directory);
}

TEST(CommandLine, Table) {
  struct Case {
    std::vector<std::string> arguments;
    std::string bind;
    int port;
    bool help;
    bool error;
  };
  const Case cases[] = {
      {{}, "127.0.0.1", 7318, false, false},
      {{"--port", "8080"}, "127.0.0.1", 8080, false, false},
      {{"--port=0", "--bind=::1"}, "::1", 0, false, false},
      {{"--bind", "0.0.0.0", "--port", "65535"}, "0.0.0.0", 65535, false, false},
      {{"--help"}, "127.0.0.1", 7318, true, false},
      {{"-h"}, "127.0.0.1", 7318, true, false},
      {{"--port"}, "", 0, false, true},
      {{"--port", "abc"}, "", 0, false, true},
      {{"--port", "65536"}, "", 0, false, true},
      {{"--port", "-1"}, "", 0, false, true},
      {{"--port", "123456"}, "", 0, false, true},
      {{"--bind="}, "", 0, false, true},
      {{"--verbose"}, "", 0, false, true},
      {{"7318"}, "", 0, false, true},
      {{"--cache-entries", "0", "--steps", "no-casing"}, "127.0.0.1", 7318, false, false},
      {{"--cache-entries=1000001"}, "", 0, false, true},
      {{"--cache-entries", "many"}, "", 0, false, true},
      {{"--steps"}, "", 0, false, true},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const std::string& a : c.arguments) joined += a + " ";
    SCOPED_TRACE(joined);
    const CommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(!line.error.empty(), c.error) << line.error;
    // After an error the other fields are not checked.
    if (c.error) continue;
    EXPECT_EQ(line.bind, c.bind);
    EXPECT_EQ(line.port, c.port);
    EXPECT_EQ(line.help, c.help);
  }
}

// --steps is kept as text on the command line and read by ReadTranslationSteps; names it leaves
// out stay on.
TEST(CommandLine, CacheSizeAndStepsAreRead) {
  const CommandLine line = ParseCommandLine({"--cache-entries=0", "--steps", "no-spanish,no-casing"});
  ASSERT_EQ(line.error, "");
  EXPECT_EQ(line.cacheEntries, 0);
  TranslationSteps steps;
  ASSERT_TRUE(ReadTranslationSteps(line.steps, steps));
  EXPECT_FALSE(steps.spanish);
  EXPECT_FALSE(steps.casing);
  EXPECT_TRUE(steps.catalan);
  EXPECT_TRUE(steps.chooser);
  TranslationSteps untouched;
  // An unknown name fails the whole list and applies nothing, so "no-casing" before it leaves
  // casing on.
  EXPECT_FALSE(ReadTranslationSteps("no-casing,no-such-step", untouched));
  EXPECT_TRUE(untouched.casing);
  // 2048 entries when no size is given.
  EXPECT_EQ(ParseCommandLine({}).cacheEntries, 2048);
}

// Trace with capacity 2: a and b stored; looking up a makes b the oldest, so c evicts b; after c
// is looked up and refreshed, a is the oldest and d evicts it.
TEST(TranslationCache, LeastRecentlyUsedGoesFirst) {
  TranslationCache cache;
  cache.capacity = 2;
  RememberTranslation(cache, "a", "A");
  RememberTranslation(cache, "b", "B");
  EXPECT_EQ(LookUpTranslation(cache, "a"), std::optional<Text>("A"));  // a is now the newest
  RememberTranslation(cache, "c", "C");
  EXPECT_EQ(LookUpTranslation(cache, "b"), std::nullopt);
  EXPECT_EQ(LookUpTranslation(cache, "a"), std::optional<Text>("A"));
  EXPECT_EQ(LookUpTranslation(cache, "c"), std::optional<Text>("C"));
  RememberTranslation(cache, "c", "C2");  // refreshing does not grow it
  EXPECT_EQ(CachedTranslationCount(cache), 2u);
  EXPECT_EQ(LookUpTranslation(cache, "c"), std::optional<Text>("C2"));
  RememberTranslation(cache, "d", "D");
  EXPECT_EQ(LookUpTranslation(cache, "a"), std::nullopt);

  // Capacity 0 stores nothing.
  TranslationCache none;
  none.capacity = 0;
  RememberTranslation(none, "a", "A");
  EXPECT_EQ(LookUpTranslation(none, "a"), std::nullopt);
}

// A missing scheme becomes http, a trailing slash is dropped from the path prefix, and an empty
// host gives empty origin and prefix.
TEST(Upstream, AddressAndRequestBody) {
  const std::tuple<std::string, std::string, std::string> cases[] = {
      {"http://127.0.0.1:5000", "http://127.0.0.1:5000", ""},
      {"https://mt.example.test/api/v1/", "https://mt.example.test", "/api/v1"},
      {"127.0.0.1:5000", "http://127.0.0.1:5000", ""},
      {"http:///nohost", "", ""},
  };
  for (const auto& [url, origin, prefix] : cases) {
    const UpstreamAddress address = SplitUpstreamUrl(url);
    EXPECT_EQ(address.origin, origin) << url;
    EXPECT_EQ(address.pathPrefix, prefix) << url;
  }
  // Quotes are escaped, the lone high byte comes out as a two-byte sequence, and source, target
  // and format are fixed.
  EXPECT_EQ(UpstreamRequestBody("caf\xE9 \"x\"", ""),
            "{\"q\":\"caf\xC3\xA9 \\\"x\\\"\",\"source\":\"en\",\"target\":\"fr\","
            "\"format\":\"text\"}");
  // api_key is appended as the last member only when a key is given.
  EXPECT_NE(UpstreamRequestBody("a", "k1").find(",\"api_key\":\"k1\"}"), std::string::npos);
  EXPECT_EQ(UpstreamRequestBody("a\nb\x01", ""),
            "{\"q\":\"a\\nb\\u0001\",\"source\":\"en\",\"target\":\"fr\",\"format\":\"text\"}");

  // ReadUpstreamConfig takes the variable lookup as a function, so the test supplies the
  // environment; only the URL variable is set here.
  const auto config = ReadUpstreamConfig([](const char* name) -> const char* {
    return std::string(name) == "VOKABINO_UPSTREAM_URL" ? "http://127.0.0.1:1" : nullptr;
  }).upstream;
  ASSERT_TRUE(config.has_value());
  EXPECT_EQ(config->url, "http://127.0.0.1:1");
  // An empty URL counts as no upstream.
  EXPECT_FALSE(ReadUpstreamConfig([](const char*) -> const char* { return ""; }).upstream.has_value());
}

// Only a string-valued translatedText member of the top-level object counts: nested ones are
// skipped with their whole values, escapes and surrogate pairs become UTF-8, and a lone surrogate,
// bad byte, non-string, missing member, truncated text, array or empty input give nothing.
TEST(Upstream, TranslatedTextOfTheAnswer) {
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {R"({"translatedText":"Bonjour"})", "Bonjour"},
      {R"( { "translatedText" : "l\u2019\u00e9t\u00e9 \ud83d\ude00 \"q\" \n" } )",
       "l\xE2\x80\x99\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80 \"q\" \n"},
      {R"({"a":{"translatedText":"inner"},"b":[1,-2.5e3,"]",{"c":null}],"ok":true,)"
       R"("translatedText":"outer"})",
       "outer"},
      {R"({"a":{"translatedText":"inner"}})", std::nullopt},
      {R"({"translatedText":"lone \ud800 surrogate"})", std::nullopt},
      {"{\"translatedText\":\"bad \xFF byte\"}", std::nullopt},
      {R"({"translatedText":5})", std::nullopt},
      {R"({"detectedLanguage":"en"})", std::nullopt},
      {R"({"error":"Too many requests")", std::nullopt},
      {R"(["translatedText","x"])", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [json, value] : cases) EXPECT_EQ(UpstreamTranslatedText(json), value) << json;
}

}  // namespace
}  // namespace vokabino
