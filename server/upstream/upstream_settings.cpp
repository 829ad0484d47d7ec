#include "server/upstream/upstream_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <toml++/toml.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <utility>

namespace vokabino {
namespace {

constexpr std::int64_t kMinBudgetMs = 100;
constexpr std::int64_t kMaxBudgetMs = 60'000;
// A settings file is a few lines; anything this large is the wrong file.
constexpr off_t kMaxSettingsBytes = 1 << 20;

// The settings of [upstream] beside the variables that override them.
struct Setting {
  std::string_view name;
  const char* variable;
};
constexpr std::array<Setting, 6> kSettings{{
    {"kind", "VOKABINO_UPSTREAM_KIND"},
    {"url", "VOKABINO_UPSTREAM_URL"},
    {"key", "VOKABINO_UPSTREAM_API_KEY"},
    {"model", "VOKABINO_UPSTREAM_MODEL"},
    {"formality", "VOKABINO_UPSTREAM_FORMALITY"},
    {"budget_ms", "VOKABINO_UPSTREAM_BUDGET_MS"},
}};

bool IsSettingName(std::string_view name) {
  for (const Setting& setting : kSettings) {
    if (setting.name == name) return true;
  }
  return name == "upstream";
}

std::string At(std::string_view fileName, const toml::source_region& where) {
  std::string at(fileName);
  if (where.begin.line > 0) {
    at += ':';
    at += std::to_string(where.begin.line);
  }
  return at + ": ";
}

// " \"NAME\"" for a name from the file fit to quote back, a misspelt
// setting's name; nothing for one that could be a key pasted in the wrong
// place (keys hold digits).
std::string Quoted(std::string_view name) {
  const bool wordLike = !name.empty() && name.size() <= 24 &&
                        name.find_first_not_of(
                            "abcdefghijklmnopqrstuvwxyz"
                            "ABCDEFGHIJKLMNOPQRSTUVWXYZ_-") == name.npos;
  return wordLike ? " \"" + std::string(name) + "\"" : "";
}

// The parser's own words for a fault, without anything of the text that could
// be a key: toml++ puts whatever it quotes from the text in single quotes, so
// any quoted run longer than two characters ('=', '\n') that is not a
// setting's name goes.
std::string SafeParserWords(std::string_view description) {
  if (description.starts_with("Error while ")) description.remove_prefix(12);
  std::string safe;
  for (std::size_t at = 0; at < description.size();) {
    const std::size_t open = description.find('\'', at);
    const std::size_t close =
        open == std::string_view::npos ? open : description.find('\'', open + 1);
    if (close == std::string_view::npos) {
      safe += description.substr(at);
      break;
    }
    const std::string_view quoted = description.substr(open + 1, close - open - 1);
    safe += description.substr(at, open + 1 - at);
    safe += quoted.size() <= 2 || IsSettingName(quoted) ? quoted : std::string_view("...");
    safe += '\'';
    at = close + 1;
  }
  // What it says of an unquoted word, where people most often go wrong.
  if (safe.ends_with("could not determine value type")) safe += " (text goes in double quotes)";
  return safe;
}

struct Parsed {
  UpstreamSettings settings;
  bool setsKey = false;  // a non-empty key, whether or not the rest is right
};

Parsed ParseSettings(std::string_view text, std::string_view fileName) {
  Parsed parsed;
  std::vector<std::string>& log = parsed.settings.logLines;
  toml::table document;
#if TOML_EXCEPTIONS
  try {
    document = toml::parse(text, fileName);
  } catch (const toml::parse_error& error) {
    log.push_back(At(fileName, error.source()) +
                  "not valid TOML: " + SafeParserWords(error.description()));
    log.push_back(std::string(fileName) + ": not used until this is mended");
    return parsed;
  }
#else
  toml::parse_result result = toml::parse(text, fileName);
  if (!result) {
    log.push_back(At(fileName, result.error().source()) +
                  "not valid TOML: " + SafeParserWords(result.error().description()));
    log.push_back(std::string(fileName) + ": not used until this is mended");
    return parsed;
  }
  document = std::move(result).table();
#endif

  std::size_t faults = 0;
  auto fault = [&](const toml::source_region& where, std::string_view what) {
    log.push_back(At(fileName, where) + std::string(what));
    ++faults;
  };

  const toml::table* upstream = nullptr;
  for (auto&& [name, node] : document) {
    if (name.str() != "upstream") {
      fault(name.source(), node.is_table()
                               ? "unknown table" + Quoted(name.str()) + " (only [upstream])"
                               : "unknown setting" + Quoted(name.str()) + " outside [upstream]");
    } else if (!node.is_table()) {
      fault(name.source(), "upstream must be a table: [upstream] on a line of its own");
    } else {
      upstream = node.as_table();
    }
  }
  if (upstream == nullptr) {
    if (faults > 0) log.push_back(std::string(fileName) + ": not used until this is mended");
    return parsed;
  }

  UpstreamConfig config;
  bool kindFault = false;
  std::vector<std::string_view> notText;
  const auto mistyped = [&](std::string_view setting) {
    return std::find(notText.begin(), notText.end(), setting) != notText.end();
  };
  std::optional<toml::source_region> urlAt, modelAt, formalityAt;
  for (auto&& [name, node] : *upstream) {
    const std::string_view setting = name.str();
    if (setting == "budget_ms") {
      const toml::value<std::int64_t>* budget = node.as_integer();
      if (budget == nullptr || budget->get() < kMinBudgetMs || budget->get() > kMaxBudgetMs) {
        fault(node.source(), "budget_ms must be a whole number of milliseconds from 100 to 60000");
      } else {
        config.budget = std::chrono::milliseconds(budget->get());
      }
      continue;
    }
    std::string* value = nullptr;
    if (setting == "kind") {
      kindFault = true;  // until it reads right
    } else if (setting == "url") {
      value = &config.url;
      urlAt = node.source();
    } else if (setting == "key") {
      value = &config.key;
    } else if (setting == "model") {
      value = &config.model;
      modelAt = node.source();
    } else if (setting == "formality") {
      value = &config.formality;
      formalityAt = node.source();
    } else {
      fault(name.source(), "unknown setting" + Quoted(setting) +
                               " in [upstream] (kind, url, key, model, formality, budget_ms)");
      continue;
    }
    const toml::value<std::string>* string = node.as_string();
    if (string == nullptr) {
      fault(node.source(), std::string(setting) + " must be text in quotes");
      notText.push_back(setting);
      continue;
    }
    if (setting == "key") parsed.setsKey = !string->get().empty();
    if (value != nullptr) {
      *value = string->get();
      continue;
    }
    // The kind's value is never quoted back: it may be a key put on the wrong line.
    if (const std::optional<UpstreamKind> kind = UpstreamKindOfName(string->get())) {
      config.kind = *kind;
      kindFault = false;
    } else {
      fault(node.source(), "kind must be \"libretranslate\", \"deepl\" or \"openai\"");
    }
  }
  if (!config.formality.empty() && config.formality != "less" && config.formality != "more") {
    fault(*formalityAt, "formality must be \"less\" (tu) or \"more\" (vous)");
  }
  if (!config.url.empty() && SplitUpstreamUrl(config.url).origin.empty()) {
    fault(*urlAt, "url names no server");
  }
  // What each kind needs is judged only once the kind is known.
  if (!kindFault) {
    const std::string kind(UpstreamKindName(config.kind));
    // A setting given with a fault is not missing as well.
    if (config.url.empty() && !mistyped("url") && config.kind != UpstreamKind::DeepL) {
      fault(upstream->source(), "url is missing: " + kind + " needs the server's address");
    }
    if (config.kind == UpstreamKind::DeepL && config.url.empty() && config.key.empty() &&
        !mistyped("key")) {
      fault(upstream->source(), "key is missing: deepl needs the key of a DeepL account");
    }
    if (config.model.empty() && !mistyped("model") && config.kind == UpstreamKind::OpenAI) {
      fault(upstream->source(), "model is missing: openai needs the model's name");
    }
    if (!config.model.empty() && config.kind != UpstreamKind::OpenAI) {
      log.push_back(At(fileName, *modelAt) + "model is for openai only; ignored for " + kind);
      config.model.clear();
    }
    if (!config.formality.empty() && config.kind != UpstreamKind::DeepL) {
      log.push_back(At(fileName, *formalityAt) + "formality is for deepl only; ignored for " +
                    kind);
      config.formality.clear();
    }
  }
  if (faults > 0) {
    log.push_back(std::string(fileName) + ": not used until this is mended");
  } else {
    parsed.settings.upstream = std::move(config);
  }
  return parsed;
}

enum class Reading { Read, Missing, Failed };

// The file's text and its mode bits; a missing file (or folder) is no fault.
Reading ReadSettingsFile(const std::string& path, std::string& text, mode_t& mode,
                         std::vector<std::string>& log) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return Reading::Missing;
    log.push_back("cannot read " + path + ": " + std::strerror(errno));
    return Reading::Failed;
  }
  struct stat status {};
  Reading reading = Reading::Read;
  if (::fstat(fd, &status) != 0) {
    log.push_back("cannot read " + path + ": " + std::strerror(errno));
    reading = Reading::Failed;
  } else if (!S_ISREG(status.st_mode)) {
    log.push_back("cannot read " + path + ": not a plain file");
    reading = Reading::Failed;
  } else if (status.st_size > kMaxSettingsBytes) {
    log.push_back("cannot read " + path + ": larger than 1 MiB, not a settings file");
    reading = Reading::Failed;
  } else {
    mode = status.st_mode;
    char buffer[4096];
    for (;;) {
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got > 0) {
        text.append(buffer, static_cast<std::size_t>(got));
        if (text.size() > static_cast<std::size_t>(kMaxSettingsBytes)) {
          log.push_back("cannot read " + path + ": larger than 1 MiB, not a settings file");
          reading = Reading::Failed;
          break;
        }
      } else if (got == 0) {
        break;
      } else if (errno != EINTR) {
        log.push_back("cannot read " + path + ": " + std::strerror(errno));
        reading = Reading::Failed;
        break;
      }
    }
  }
  ::close(fd);
  return reading;
}

}  // namespace

std::string UpstreamSettingsPath(const UpstreamLookup& lookup) {
  const char* config = lookup("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/')
    return std::string(config) + "/vokabino/translate.toml";
  const char* home = lookup("HOME");
  if (home != nullptr && home[0] != '\0')
    return std::string(home) + "/.config/vokabino/translate.toml";
  return {};
}

UpstreamSettings ParseUpstreamSettings(std::string_view toml, std::string_view fileName) {
  return ParseSettings(toml, fileName).settings;
}

UpstreamSettings ReadUpstreamSettings(const UpstreamLookup& lookup) {
  UpstreamSettings settings;
  const std::string path = UpstreamSettingsPath(lookup);
  std::string text;
  mode_t mode = 0;
  if (path.empty() || ReadSettingsFile(path, text, mode, settings.logLines) != Reading::Read) {
    settings.upstream = ReadUpstreamConfig(lookup);
    return settings;
  }
  Parsed parsed = ParseSettings(text, path);
  settings.logLines = std::move(parsed.settings.logLines);
  if (parsed.setsKey && (mode & (S_IRGRP | S_IROTH)) != 0) {
    settings.logLines.push_back("warning: " + path +
                                " holds a key that other users of this machine can read; "
                                "run: chmod 600 " +
                                path);
  }
  if (!parsed.settings.upstream) {
    settings.upstream = ReadUpstreamConfig(lookup);
    return settings;
  }

  // The file's values in the variables' words, so that the environment's own
  // reading applies to both and a variable wins wherever it is set.
  const UpstreamConfig& file = *parsed.settings.upstream;
  std::map<std::string_view, std::string> fromFile{
      {"VOKABINO_UPSTREAM_KIND", std::string(UpstreamKindName(file.kind))},
      {"VOKABINO_UPSTREAM_URL", file.url},
      {"VOKABINO_UPSTREAM_API_KEY", file.key},
      {"VOKABINO_UPSTREAM_MODEL", file.model},
      {"VOKABINO_UPSTREAM_FORMALITY", file.formality},
      {"VOKABINO_UPSTREAM_BUDGET_MS", std::to_string(file.budget.count())},
  };
  std::string overridden;
  int overrides = 0;
  for (const Setting& setting : kSettings) {
    const char* value = lookup(setting.variable);
    if (value == nullptr || value[0] == '\0') continue;
    overridden += (overridden.empty() ? "" : ", ") + std::string(setting.variable);
    ++overrides;
  }
  settings.upstream = ReadUpstreamConfig([&](const char* name) -> const char* {
    if (const char* value = lookup(name); value != nullptr && value[0] != '\0') return value;
    const auto found = fromFile.find(name);
    return found == fromFile.end() ? nullptr : found->second.c_str();
  });
  if (!overridden.empty()) {
    settings.logLines.push_back(
        path + ": the environment's " + overridden +
        (overrides == 1 ? " replaces the file's value" : " replace the file's values"));
  }
  if (!settings.upstream) {
    settings.logLines.push_back(path + ": " + (overridden.empty() ? "its" : "with those, the") +
                                " engine is incomplete; answering with Apertium alone");
  }
  return settings;
}

}  // namespace vokabino
