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
constexpr std::array<Setting, 7> kSettings{{
    {"kind", "VOKABINO_UPSTREAM_KIND"},
    {"url", "VOKABINO_UPSTREAM_URL"},
    {"key", "VOKABINO_UPSTREAM_API_KEY"},
    {"model", "VOKABINO_UPSTREAM_MODEL"},
    {"formality", "VOKABINO_UPSTREAM_FORMALITY"},
    {"budget_ms", "VOKABINO_UPSTREAM_BUDGET_MS"},
    {"ca_file", "VOKABINO_UPSTREAM_CA_FILE"},
}};

// One setting's value and where it came from: "FILE:LINE: " or "VARIABLE: ".
struct Sourced {
  std::string value;
  std::string where;
};
// The settings as given, before the check; missingWhere names where a
// setting that is not there would go ("FILE:LINE: " of the table).
struct Given {
  std::map<std::string_view, Sourced> values;
  std::string missingWhere;
};

// Where a setting that is missing is reported: the table in the file, or the
// variable that would set it.
std::string MissingAt(const Given& given, std::string_view setting) {
  if (!given.missingWhere.empty()) return given.missingWhere;
  for (const Setting& known : kSettings)
    if (known.name == setting) return std::string(known.variable) + ": ";
  return std::string(setting) + ": ";
}

const Sourced* Find(const Given& given, std::string_view setting) {
  const auto found = given.values.find(setting);
  return found == given.values.end() || found->second.value.empty() ? nullptr : &found->second;
}

// The one check of every setting, whatever its source. Faults go to log,
// each "WHERE: what is wrong"; the engine only when there is none.
std::optional<UpstreamConfig> CheckedConfig(const Given& given, std::vector<std::string>& log) {
  std::size_t faults = 0;
  const auto fault = [&](const std::string& where, const std::string& what) {
    log.push_back(where + what);
    ++faults;
  };
  UpstreamConfig config;
  bool kindKnown = true;
  if (const Sourced* kind = Find(given, "kind")) {
    // Never quoted back: it may be a key put on the wrong line.
    if (const std::optional<UpstreamKind> known = UpstreamKindOfName(kind->value)) {
      config.kind = *known;
    } else {
      kindKnown = false;
      fault(kind->where, "kind must be \"libretranslate\", \"deepl\" or \"openai\"");
    }
  }
  const std::string kindName(UpstreamKindName(config.kind));
  if (const Sourced* url = Find(given, "url")) {
    UpstreamAddress address;
    std::string why;
    if (!ParseUpstreamAddress(url->value, address, why)) {
      fault(url->where, "url cannot be used: " + why);
    } else {
      config.url = url->value;
    }
    if (config.kind == UpstreamKind::DeepL && address.host == "api.deepl.com" && Find(given, "key") &&
        Find(given, "key")->value.ends_with(":fx"))
      log.push_back(url->where + "a key ending in :fx belongs to " + std::string(kDeepLFreeUrl) +
                    ", not " + std::string(kDeepLProUrl) + ": leave url out, or set it to the free address");
    if (config.kind == UpstreamKind::DeepL && address.host == "api-free.deepl.com" &&
        Find(given, "key") && !Find(given, "key")->value.ends_with(":fx"))
      log.push_back(url->where + "a key not ending in :fx belongs to " + std::string(kDeepLProUrl) +
                    ", not " + std::string(kDeepLFreeUrl) + ": leave url out, or set it to the pro address");
  }
  if (const Sourced* key = Find(given, "key")) config.key = key->value;
  if (const Sourced* model = Find(given, "model")) {
    if (kindKnown && config.kind != UpstreamKind::OpenAI) {
      log.push_back(model->where + "model is for openai only; ignored for " + kindName);
    } else {
      config.model = model->value;
    }
  }
  if (const Sourced* formality = Find(given, "formality")) {
    const std::string& value = formality->value;
    if (value != "less" && value != "more" && value != "prefer_less" && value != "prefer_more") {
      fault(formality->where,
            "formality must be \"less\" (tu) or \"more\" (vous), or \"prefer_less\" or \"prefer_more\"");
    } else if (kindKnown && config.kind != UpstreamKind::DeepL) {
      log.push_back(formality->where + "formality is for deepl only; ignored for " + kindName);
    } else {
      config.formality = value;
    }
  }
  if (const Sourced* budget = Find(given, "budget_ms")) {
    const std::string& value = budget->value;
    std::int64_t ms = -1;
    if (!value.empty() && value.size() <= 6 && value.find_first_not_of("0123456789") == std::string::npos)
      ms = std::stoll(value);
    if (ms < kMinBudgetMs || ms > kMaxBudgetMs) {
      fault(budget->where, "budget_ms must be a whole number of milliseconds from 100 to 60000");
    } else {
      config.budget = std::chrono::milliseconds(ms);
    }
  }
  if (const Sourced* caFile = Find(given, "ca_file")) {
    struct stat status {};
    if (::stat(caFile->value.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
        ::access(caFile->value.c_str(), R_OK) != 0) {
      fault(caFile->where, "ca_file " + caFile->value + " is not a file this user can read");
    } else {
      config.caFile = caFile->value;
    }
  }
  // What each kind needs is judged only once the kind is known.
  if (kindKnown) {
    if (!Find(given, "url") && config.kind != UpstreamKind::DeepL)
      fault(MissingAt(given, "url"), "url is missing: " + kindName + " needs the server's address");
    if (config.kind == UpstreamKind::DeepL && !Find(given, "url") && !Find(given, "key"))
      fault(MissingAt(given, "key"), "key is missing: deepl needs the key of a DeepL account");
    if (config.kind == UpstreamKind::OpenAI && !Find(given, "model"))
      fault(MissingAt(given, "model"), "model is missing: openai needs the model's name");
  }
  if (faults > 0) return std::nullopt;
  return config;
}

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
  Given given;           // the file's values, when it is used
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

  // The file's own faults first: names and types. The values then go through
  // the check the environment's go through.
  Given& given = parsed.given;
  given.missingWhere = At(fileName, upstream->source());
  for (auto&& [name, node] : *upstream) {
    const std::string_view setting = name.str();
    const auto known = std::find_if(kSettings.begin(), kSettings.end(),
                                    [&](const Setting& s) { return s.name == setting; });
    if (known == kSettings.end()) {
      fault(name.source(), "unknown setting" + Quoted(setting) +
                               " in [upstream] (kind, url, key, model, formality, budget_ms, ca_file)");
      continue;
    }
    if (setting == "budget_ms") {
      const toml::value<std::int64_t>* budget = node.as_integer();
      if (budget == nullptr || budget->get() < 0 || budget->get() > 999'999) {
        fault(node.source(), "budget_ms must be a whole number of milliseconds from 100 to 60000");
      } else {
        given.values[known->name] = {std::to_string(budget->get()), At(fileName, node.source())};
      }
      continue;
    }
    const toml::value<std::string>* string = node.as_string();
    if (string == nullptr) {
      fault(node.source(), std::string(setting) + " must be text in quotes");
      continue;
    }
    if (setting == "key") parsed.setsKey = !string->get().empty();
    given.values[known->name] = {string->get(), At(fileName, node.source())};
  }
  if (faults == 0) {
    // A setting given with a fault above is not reported missing as well.
    parsed.settings.upstream = CheckedConfig(given, log);
    if (!parsed.settings.upstream) ++faults;
  }
  if (faults > 0) {
    parsed.settings.upstream.reset();
    log.push_back(std::string(fileName) + ": not used until this is mended");
  }
  return parsed;
}

// The variables that are set, as given values.
Given GivenByEnvironment(const UpstreamLookup& lookup) {
  Given given;
  for (const Setting& setting : kSettings) {
    const char* value = lookup(setting.variable);
    if (value == nullptr || value[0] == '\0') continue;
    given.values[setting.name] = {value, std::string(setting.variable) + ": "};
  }
  return given;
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

UpstreamSettings ReadUpstreamConfig(const UpstreamLookup& lookup) {
  UpstreamSettings settings;
  const Given given = GivenByEnvironment(lookup);
  if (given.values.empty()) return settings;
  settings.upstream = CheckedConfig(given, settings.logLines);
  if (!settings.upstream)
    settings.logLines.push_back("the environment's VOKABINO_UPSTREAM_ settings are not used until "
                                "this is mended; answering with Apertium alone");
  return settings;
}

UpstreamSettings ReadUpstreamSettings(const UpstreamLookup& lookup) {
  UpstreamSettings settings;
  const auto withEnvironment = [&]() {
    UpstreamSettings environment = ReadUpstreamConfig(lookup);
    for (std::string& line : environment.logLines) settings.logLines.push_back(std::move(line));
    settings.upstream = std::move(environment.upstream);
    return settings;
  };
  const std::string path = UpstreamSettingsPath(lookup);
  std::string text;
  mode_t mode = 0;
  if (path.empty() || ReadSettingsFile(path, text, mode, settings.logLines) != Reading::Read)
    return withEnvironment();
  Parsed parsed = ParseSettings(text, path);
  settings.logLines = std::move(parsed.settings.logLines);
  if (parsed.setsKey && (mode & (S_IRGRP | S_IROTH)) != 0) {
    settings.logLines.push_back("warning: " + path +
                                " holds a key that other users of this machine can read; "
                                "run: chmod 600 " +
                                path);
  }
  if (!parsed.settings.upstream) return withEnvironment();

  // Each variable that is set replaces the file's value for its setting, and
  // the whole goes through the check once more.
  Given given = parsed.given;
  const Given environment = GivenByEnvironment(lookup);
  std::string overridden;
  for (const Setting& setting : kSettings) {
    const auto found = environment.values.find(setting.name);
    if (found == environment.values.end()) continue;
    given.values[setting.name] = found->second;
    overridden += (overridden.empty() ? "" : ", ") + std::string(setting.variable);
  }
  if (!overridden.empty()) {
    settings.logLines.push_back(path + ": the environment's " + overridden +
                                (environment.values.size() == 1 ? " replaces the file's value"
                                                                : " replace the file's values"));
  }
  settings.upstream = CheckedConfig(given, settings.logLines);
  if (!settings.upstream)
    settings.logLines.push_back(path + ": with the environment's values the engine cannot be used; "
                                "answering with Apertium alone");
  return settings;
}

}  // namespace vokabino
