/*
 * Tests how the upstream translation settings are read. ParseUpstreamSettings turns TOML text into
 * an optional config plus log lines. ReadUpstreamSettings finds the file through an environment
 * lookup and lets variables override it setting by setting. UpstreamSettingsPath derives where
 * that file lives. FakeEnvironment answers lookups from a fixed map, and ScratchConfig writes a
 * real file with chosen permission bits so path and mode handling can be checked. Every test runs
 * a table row by row under its own trace, and Describe flattens a config into one string so each
 * row compares the whole result.
 */
#include "server/upstream/upstream_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace vokabino {
namespace {

// The whole of a config on one line, so a table's expectation reads at a glance.
std::string Describe(const std::optional<UpstreamConfig>& config) {
  // An absent config reads "none", which every faulty row expects.
  if (!config) return "none";
  // The budget is a duration whose count is the number given as budget_ms, so budget_ms = 1800
  // prints budget=1800.
  return std::string(UpstreamKindName(config->kind)) + " url=" + config->url +
         " key=" + config->key + " model=" + config->model + " formality=" + config->formality +
         " budget=" + std::to_string(config->budget.count());
}

// Each line gets its own newline, so an empty vector gives "". Tests compare against that for "no
// log at all" and use find() to look for fragments anywhere in the log.
std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

// Stands in for the process environment with a fixed map, so no test reads or changes real
// variables.
class FakeEnvironment {
 public:
  explicit FakeEnvironment(std::map<std::string, std::string> values)
      : values_(std::move(values)) {}
  // The lambda captures this, so the FakeEnvironment must outlive every call through the lookup;
  // in these tests it lives through the whole Read call. A name that is not in the map gives
  // nullptr, like an unset variable. A name mapped to "" gives an empty string, which the path
  // test treats differently from unset.
  UpstreamLookup Lookup() const {
    return [this](const char* name) -> const char* {
      const auto found = values_.find(name);
      // The returned pointer points into the map's own string and stays valid while the map is
      // unchanged.
      return found == values_.end() ? nullptr : found->second.c_str();
    };
  }

 private:
  std::map<std::string, std::string> values_;
};

// A config folder of its own, with the settings file written at the path the
// service looks at.
class ScratchConfig {
 public:
  // mkdtemp replaces the six X's in place, which is why it is given pattern.data(). On failure
  // ADD_FAILURE records a nonfatal failure and the unchanged pattern becomes the root.
  ScratchConfig() {
    std::string pattern = testing::TempDir() + "vokabino-settings-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp " << pattern;
    root_ = pattern;
  }
  // The error_code overload keeps the destructor from throwing; a failed cleanup is ignored.
  ~ScratchConfig() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  std::string Folder() const { return root_.string(); }
  // This is the path UpstreamSettingsPath gives when XDG_CONFIG_HOME names Folder(), so log lines
  // can be matched against it.
  std::string File() const { return root_.string() + "/vokabino/translate.toml"; }
  // Creates the subfolder, writes the text over any old file, then sets the mode. ASSERT_EQ inside
  // a void helper leaves only Write, not the calling test.
  void Write(const std::string& text, mode_t mode) const {
    std::filesystem::create_directories(root_ / "vokabino");
    // The temporary stream is flushed and closed at the end of this statement, before chmod runs.
    // Binary mode writes the newlines unchanged.
    std::ofstream(File(), std::ios::binary | std::ios::trunc) << text;
    ASSERT_EQ(chmod(File().c_str(), mode), 0) << File();
  }

 private:
  std::filesystem::path root_;
};

// Each row must parse cleanly with an empty log. When budget_ms is missing the budget is 2500.
// Kind is matched regardless of case, and a url with no kind gives libretranslate. A comment after
// a value is allowed. Empty text, or text holding only comments, gives no config and no log.
TEST(UpstreamSettings, EachKindReadsFromItsSettings) {
  const std::pair<const char*, const char*> cases[] = {
      {"[upstream]\nkind = \"deepl\"\nkey = \"abc:fx\"\nformality = \"less\"\nbudget_ms = 1800\n",
       "deepl url= key=abc:fx model= formality=less budget=1800"},
      {"[upstream]\nkind = \"openai\"  # Ollama\nurl = \"http://127.0.0.1:11434/v1\"\n"
       "model = \"llama3.2\"\n",
       "openai url=http://127.0.0.1:11434/v1 key= model=llama3.2 formality= budget=2500"},
      {"[upstream]\nurl = \"http://127.0.0.1:5000\"\nbudget_ms = 100\n",
       "libretranslate url=http://127.0.0.1:5000 key= model= formality= budget=100"},
      {"[upstream]\nkind = \"DeepL\"\nkey = \"k\"\nformality = \"prefer_more\"\n",
       "deepl url= key=k model= formality=prefer_more budget=2500"},
      {"[upstream]\nkind = \"OpenAI\"\nurl = \"http://localhost:11434\"\nmodel = \"m\"\n",
       "openai url=http://localhost:11434 key= model=m formality= budget=2500"},
      {"[upstream]\nkind = \"libretranslate\"\nurl = \"https://mt.example.org\"\nkey = \"k1\"\n"
       "budget_ms = 60000\n",
       "libretranslate url=https://mt.example.org key=k1 model= formality= budget=60000"},
      {"", "none"},
      {"# nothing set yet\n", "none"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    // The second argument is only the name that log lines begin with.
    const UpstreamSettings settings = ParseUpstreamSettings(text, "translate.toml");
    EXPECT_EQ(Describe(settings.upstream), expected);
    EXPECT_EQ(Joined(settings.logLines), "");
  }
}

TEST(UpstreamSettings, AFaultNamesFileAndLineAndTheFileIsNotUsed) {
  const std::pair<const char*, const char*> cases[] = {
      {"[upstream\nkind = \"deepl\"\n", "t.toml:1: not valid TOML"},
      {"[upstream]\nkind = \"deepl\"\nkind = \"openai\"\n", "t.toml:3: not valid TOML"},
      {"[upstream]\nurl = \"http://h\"\nkye = \"x\"\n", "t.toml:3: unknown setting \"kye\""},
      {"[upstream]\nurl = \"http://h\"\n[upstream.extra]\n", "t.toml:3: unknown setting \"extra\""},
      {"[upstream]\nurl = \"http://h\"\n\n[downstream]\n",
       "t.toml:4: unknown table \"downstream\""},
      {"url = \"http://h\"\n", "t.toml:1: unknown setting \"url\" outside [upstream]"},
      {"upstream = \"deepl\"\n", "t.toml:1: upstream must be a table"},
      {"[upstream]\nurl = 5000\n", "t.toml:2: url must be text in quotes"},
      {"[upstream]\nkind = \"deepl\"\nkey = true\n", "t.toml:3: key must be text in quotes"},
      {"[upstream]\nkind = \"bing\"\n", "t.toml:2: kind must be \"libretranslate\", \"deepl\""},
      {"[upstream]\nkind = \"deepl\"\nformality = \"polite\"\n",
       "t.toml:3: formality must be \"less\" (tu) or \"more\" (vous)"},
      {"[upstream]\nkind = \"libretranslate\"\n", "t.toml:1: url is missing"},
      {"[upstream]\nkind = \"deepl\"\n", "t.toml:1: key is missing"},
      {"# mine\n[upstream]\nkind = \"openai\"\nmodel = \"llama3.2\"\n", "t.toml:2: url is missing"},
      {"[upstream]\nkind = \"openai\"\nurl = \"http://127.0.0.1:11434/v1\"\n",
       "t.toml:1: model is missing"},
      {"[upstream]\nurl = \"http:///translate\"\n", "t.toml:2: url cannot be used: it names no server"},
      {"[upstream]\nkind = \"deepl\"\nkey = \"k:fx\"\nurl = \"htps://api.deepl.com\"\n",
       "t.toml:4: url cannot be used: the scheme must be http or https, not \"htps\""},
      {"[upstream]\nurl = \"http://h:99999999999\"\n",
       "t.toml:2: url cannot be used: the port must be a number from 1 to 65535"},
      {"[upstream]\nurl = \"http://h:0/\"\n", "t.toml:2: url cannot be used: the port must be"},
      {"[upstream]\nurl = \"http://h:/\"\n", "t.toml:2: url cannot be used: the port must be"},
      {"[upstream]\nurl = \"http://[::1/\"\n", "t.toml:2: url cannot be used: an IPv6 address"},
      {"[upstream]\nurl = \"http://my host/\"\n", "t.toml:2: url cannot be used: the server's name"},
      {"[upstream]\nurl = \"http://h\"\nca_file = \"/nonexistent/ca.pem\"\n",
       "t.toml:3: ca_file /nonexistent/ca.pem is not a file this user can read"},
      {"[upstream]\nurl = \"http://h\"\nbudget_ms = 99\n", "t.toml:3: budget_ms must be a whole"},
      {"[upstream]\nurl = \"http://h\"\nbudget_ms = 60001\n", "t.toml:3: budget_ms must be"},
      {"[upstream]\nurl = \"http://h\"\nbudget_ms = 2500.0\n", "t.toml:3: budget_ms must be"},
      {"[upstream]\nurl = \"http://h\"\nbudget_ms = \"2500\"\n", "t.toml:3: budget_ms must be"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    const UpstreamSettings settings = ParseUpstreamSettings(text, "t.toml");
    EXPECT_EQ(Describe(settings.upstream), "none");
    const std::string log = Joined(settings.logLines);
    EXPECT_NE(log.find(expected), std::string::npos) << log;
    EXPECT_NE(log.find("t.toml: not used until this is mended"), std::string::npos) << log;
  }
}

// Each row holds a key-like token in a misquoted, malformed or rejected place. The file must be
// reported as not used, yet no log line may contain the second column. Going through
// ReadUpstreamSettings with a real file also covers the lines that carry the file's path. The last
// row is an integer too large to hold, so only its first eight digits are searched for.
TEST(UpstreamSettings, NoLogLineEverHoldsTheKey) {
  // A text and the key in it, pasted right or wrong.
  const std::pair<const char*, const char*> cases[] = {
      {"[upstream]\nkind = \"deepl\"\nkey = sk-SECRET123\n", "SECRET"},
      {"[upstream]\nkind = \"deepl\"\nkey = \"sk-SECRET123\n", "SECRET"},
      {"[upstream]\nkind = \"deepl\"\nkey = 'sk-SECRET123\n", "SECRET"},
      {"[upstream]\nkind = \"deepl\"\nkey = \"sk-SECRET123\" extra\n", "SECRET"},
      {"[upstream]\nkind = \"deepl\"\nkey = \"sk-SECRET123\\q\"\n", "SECRET"},
      {"[upstream]\nkind = \"deepl\"\nkey = \"sk-SECRET123\"\nkey = \"sk-SECRET123\"\n", "SECRET"},
      {"[upstream]\nkind = \"deepl\"\nsk-SECRET123\n", "SECRET"},
      {"[upstream]\nkind = \"deepl\"\nkey: \"sk-SECRET123\"\n", "SECRET"},
      {"[upstream]\nkind = \"deepl\"\nkey = sk-SECRET123 extra\n", "SECRET"},
      {"[upstream]\nkind = \"sk-SECRET123\"\n", "SECRET"},
      {"[upstream]\nkind = \"deepl\"\nkey = \"sk-SECRET123\"\nbudget_ms = 5\n", "SECRET"},
      {"[upstream]\nkind = \"deepl\"\nformality = \"sk-SECRET123\"\nkey = \"sk-SECRET123\"\n",
       "SECRET"},
      {"[upstream]\nkind = \"deepl\"\nsk-SECRET123 = \"x\"\n", "SECRET"},
      {"[upstream]\nkind = \"deepl\"\n\"sk-SECRET123\" = 1\n\"sk-SECRET123\" = 2\n", "SECRET"},
      {"[sk-SECRET123]\n", "SECRET"},
      {"[upstream]\nkind = \"deepl\"\nkey = 0xSECRET\n", "SECRET"},
      {"[upstream]\nkind = \"deepl\"\nkey = 99999999999999999999\n", "99999999"},
  };
  for (const auto& [text, key] : cases) {
    SCOPED_TRACE(text);
    ScratchConfig config;
    // Mode 0644 would also draw the readable-key warning if a key were accepted; even so, no line
    // may echo the token.
    config.Write(text, 0644);
    // Only XDG_CONFIG_HOME is set, so no override variable takes part.
    const FakeEnvironment environment({{"XDG_CONFIG_HOME", config.Folder()}});
    const UpstreamSettings settings = ReadUpstreamSettings(environment.Lookup());
    const std::string log = Joined(settings.logLines);
    EXPECT_EQ(Describe(settings.upstream), "none");
    EXPECT_NE(log.find(config.File() + ": not used"), std::string::npos) << log;
    EXPECT_EQ(log.find(key), std::string::npos) << log;
  }
}

// Variables replace single settings, and the log names which variables did so. A faulty file is
// dropped while the environment alone still yields an engine: a url variable on its own gives
// libretranslate. With no file, the result must match ReadUpstreamConfig on the same lookup.
TEST(UpstreamSettings, TheEnvironmentOverridesTheFileSettingBySetting) {
  const std::string ollama =
      "[upstream]\nkind = \"openai\"\nurl = \"http://127.0.0.1:11434/v1\"\n"
      "model = \"llama3.2\"\nbudget_ms = 3000\n";
  struct Case {
    const char* name;
    std::string file;  // empty: no file at all
    std::map<std::string, std::string> environment;
    const char* expected;
    // An empty fragment is checked as an empty log, because find("") would match any log.
    const char* logged;  // a fragment of the log, or "" for a log with no line at all
  };
  const Case cases[] = {
      {"file alone",
       ollama,
       {},
       "openai url=http://127.0.0.1:11434/v1 key= model=llama3.2 "
       "formality= budget=3000",
       ""},
      {"two variables win",
       ollama,
       {{"VOKABINO_UPSTREAM_MODEL", "qwen2.5"}, {"VOKABINO_UPSTREAM_BUDGET_MS", "1200"}},
       "openai url=http://127.0.0.1:11434/v1 key= model=qwen2.5 formality= budget=1200",
       "the environment's VOKABINO_UPSTREAM_MODEL, VOKABINO_UPSTREAM_BUDGET_MS replace"},
      {"environment names another server and key",
       ollama,
       {{"VOKABINO_UPSTREAM_URL", "https://llm.example.org/v1"},
        {"VOKABINO_UPSTREAM_API_KEY", "k-env"}},
       "openai url=https://llm.example.org/v1 key=k-env model=llama3.2 formality= budget=3000",
       "VOKABINO_UPSTREAM_URL, VOKABINO_UPSTREAM_API_KEY replace the file's values"},
      {"a faulty file leaves the environment's engine",
       "[upstream]\nkind = \"openai\"\nurl = \"http://127.0.0.1:11434/v1\"\n",
       {{"VOKABINO_UPSTREAM_URL", "http://127.0.0.1:5000"}},
       "libretranslate url=http://127.0.0.1:5000 key= model= formality= budget=2500",
       "translate.toml:1: model is missing"},
      {"no file: the environment as ever",
       "",
       {{"VOKABINO_UPSTREAM_URL", "http://127.0.0.1:5000"}, {"VOKABINO_UPSTREAM_API_KEY", "k"}},
       "libretranslate url=http://127.0.0.1:5000 key=k model= formality= budget=2500",
       ""},
      {"nothing anywhere", "", {}, "none", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchConfig config;
    // Mode 0600 keeps the readable-key warning out of logs that several rows expect to be empty.
    if (!c.file.empty()) config.Write(c.file, 0600);
    std::map<std::string, std::string> values = c.environment;
    // Set after copying the row's map, because only the loop knows this row's scratch folder.
    values["XDG_CONFIG_HOME"] = config.Folder();
    const FakeEnvironment environment(values);
    const UpstreamSettings settings = ReadUpstreamSettings(environment.Lookup());
    EXPECT_EQ(Describe(settings.upstream), c.expected);
    const std::string log = Joined(settings.logLines);
    if (c.logged[0] == '\0') {
      EXPECT_EQ(log, "");
    } else {
      EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    }
    if (c.file.empty()) {
      // Only the configs are compared; the two functions' logs are not.
      EXPECT_EQ(Describe(settings.upstream),
                Describe(ReadUpstreamConfig(environment.Lookup()).upstream));
    }
  }
}

// The environment's values go through the same check as the file's; a fault
// names the variable, and no engine is used until it is mended, whether the
// variable stands alone or overrides a good file.
TEST(UpstreamSettings, TheEnvironmentsValuesAreCheckedAsTheFilesAre) {
  // Good on its own, so any fault in these rows comes from the environment.
  const std::string goodFile = "[upstream]\nkind = \"deepl\"\nkey = \"abc:fx\"\n";
  struct Case {
    std::map<std::string, std::string> environment;
    bool withFile;
    const char* expected;  // the engine, or "none"
    const char* logged;    // a fragment of the log, or "" for none at all
  };
  // A faulty variable is named in the log and leaves no engine, even over a good file. Kind
  // matches regardless of case in a variable too. A deepl kind with no API key variable fails on
  // the key and names VOKABINO_UPSTREAM_API_KEY. A valid override logs which variable replaced the
  // file's value.
  const Case cases[] = {
      {{{"VOKABINO_UPSTREAM_KIND", "deepl"}, {"VOKABINO_UPSTREAM_URL", "htps://api.deepl.com"}}, false,
       "none", "VOKABINO_UPSTREAM_URL: url cannot be used: the scheme must be http or https"},
      {{{"VOKABINO_UPSTREAM_URL", "http://h:99999999999"}}, false, "none",
       "VOKABINO_UPSTREAM_URL: url cannot be used: the port must be a number from 1 to 65535"},
      {{{"VOKABINO_UPSTREAM_URL", "htps://api.deepl.com"}}, true, "none",
       "VOKABINO_UPSTREAM_URL: url cannot be used: the scheme"},
      {{{"VOKABINO_UPSTREAM_URL", "http://h:99999999999"}}, true, "none",
       "VOKABINO_UPSTREAM_URL: url cannot be used: the port"},
      {{{"VOKABINO_UPSTREAM_KIND", "openai"}, {"VOKABINO_UPSTREAM_URL", "http://127.0.0.1:11434"}},
       false, "none", "VOKABINO_UPSTREAM_MODEL: model is missing"},
      {{{"VOKABINO_UPSTREAM_FORMALITY", "polite"}}, true, "none",
       "VOKABINO_UPSTREAM_FORMALITY: formality must be"},
      {{{"VOKABINO_UPSTREAM_BUDGET_MS", "5"}}, true, "none",
       "VOKABINO_UPSTREAM_BUDGET_MS: budget_ms must be a whole number"},
      {{{"VOKABINO_UPSTREAM_BUDGET_MS", "2s"}}, true, "none", "VOKABINO_UPSTREAM_BUDGET_MS: budget_ms"},
      {{{"VOKABINO_UPSTREAM_KIND", "bing"}, {"VOKABINO_UPSTREAM_URL", "http://h"}}, false, "none",
       "VOKABINO_UPSTREAM_KIND: kind must be"},
      {{{"VOKABINO_UPSTREAM_KIND", "DeepL"}, {"VOKABINO_UPSTREAM_API_KEY", "k:fx"}}, false,
       "deepl url= key=k:fx model= formality= budget=2500", ""},
      {{{"VOKABINO_UPSTREAM_KIND", "DEEPL"}}, false, "none",
       "VOKABINO_UPSTREAM_API_KEY: key is missing"},
      {{{"VOKABINO_UPSTREAM_FORMALITY", "more"}}, true,
       "deepl url= key=abc:fx model= formality=more budget=2500",
       "the environment's VOKABINO_UPSTREAM_FORMALITY replaces"},
  };
  for (const Case& c : cases) {
    // The trace shows the first variable in the map's alphabetical order and whether a file was
    // written.
    SCOPED_TRACE(testing::Message() << c.environment.begin()->first << "="
                                    << c.environment.begin()->second << (c.withFile ? " over a file" : ""));
    ScratchConfig config;
    if (c.withFile) config.Write(goodFile, 0600);
    std::map<std::string, std::string> values = c.environment;
    values["XDG_CONFIG_HOME"] = config.Folder();
    const FakeEnvironment environment(values);
    const UpstreamSettings settings = ReadUpstreamSettings(environment.Lookup());
    EXPECT_EQ(Describe(settings.upstream), c.expected);
    const std::string log = Joined(settings.logLines);
    if (c.logged[0] == '\0') {
      EXPECT_EQ(log, "");
    } else {
      EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    }
    // Whenever no engine results, the log must also say that the service answers with its local
    // engine alone.
    if (std::string(c.expected) == "none") {
      EXPECT_NE(log.find("answering with Apertium alone"), std::string::npos) << log;
    }
  }
}

// XDG_CONFIG_HOME is used only when it is an absolute path; an empty or relative value falls back
// to HOME plus .config. With neither variable set the path is "".
TEST(UpstreamSettings, TheFileSitsInTheUsersConfigFolder) {
  struct Case {
    std::map<std::string, std::string> environment;
    const char* expected;
  };
  const Case cases[] = {
      {{{"XDG_CONFIG_HOME", "/x/cfg"}, {"HOME", "/home/ann"}}, "/x/cfg/vokabino/translate.toml"},
      {{{"XDG_CONFIG_HOME", ""}, {"HOME", "/home/ann"}},
       "/home/ann/.config/vokabino/translate.toml"},
      {{{"HOME", "/home/ann"}}, "/home/ann/.config/vokabino/translate.toml"},
      {{{"XDG_CONFIG_HOME", "cfg"}, {"HOME", "/home/ann"}},
       "/home/ann/.config/vokabino/translate.toml"},
      {{{"XDG_CONFIG_HOME", "/x/cfg"}}, "/x/cfg/vokabino/translate.toml"},
      {{}, ""},
  };
  for (const Case& c : cases) {
    const FakeEnvironment environment(c.environment);
    EXPECT_EQ(UpstreamSettingsPath(environment.Lookup()), c.expected);
  }
}

// A file holding a key that has any group or other read bit set (0644, 0640, 0604) draws a warning
// naming the file and the chmod 600 to run. Modes 0600 and 0400 draw none, and a file with no key
// never warns. The warning never stops the config being used.
TEST(UpstreamSettings, AKeyOthersCanReadIsWarnedAbout) {
  const std::string withKey = "[upstream]\nkind = \"deepl\"\nkey = \"abc:fx\"\n";
  const std::string withoutKey = "[upstream]\nurl = \"http://127.0.0.1:5000\"\n";
  struct Case {
    // Binds to withKey or withoutKey, which outlive the table.
    const std::string& text;
    mode_t mode;
    bool warned;
  };
  const Case cases[] = {
      {withKey, 0644, true},  {withKey, 0640, true},  {withKey, 0604, true},
      {withKey, 0600, false}, {withKey, 0400, false}, {withoutKey, 0644, false},
  };
  for (const Case& c : cases) {
    // std::oct prints the mode in the familiar octal form in the trace.
    SCOPED_TRACE(testing::Message() << c.text << " mode " << std::oct << c.mode);
    ScratchConfig config;
    config.Write(c.text, c.mode);
    const FakeEnvironment environment({{"XDG_CONFIG_HOME", config.Folder()}});
    const UpstreamSettings settings = ReadUpstreamSettings(environment.Lookup());
    EXPECT_TRUE(settings.upstream.has_value());
    const std::string log = Joined(settings.logLines);
    if (c.warned) {
      EXPECT_NE(log.find("warning: " + config.File() + " holds a key"), std::string::npos) << log;
      EXPECT_NE(log.find("chmod 600 " + config.File()), std::string::npos) << log;
    } else {
      EXPECT_EQ(log, "");
    }
  }
}

}  // namespace
}  // namespace vokabino
