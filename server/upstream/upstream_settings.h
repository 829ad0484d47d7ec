#pragma once
// The service's settings file, naming the neural engine asked before Apertium:
//
//   [upstream]
//   kind = "deepl"        # "libretranslate" (the default), "deepl" or "openai"
//   url = "https://api-free.deepl.com"   # required but for deepl
//   key = "..."           # required for deepl without a url, optional elsewhere
//   model = "llama3.2"    # openai only, and required there
//   formality = "less"    # deepl only: "less" (tu) or "more" (vous)
//   budget_ms = 2500      # whole milliseconds, 100 to 60000
//
// A file that cannot be used never stops the service: its faults go to the
// log and the service answers with Apertium (or with the engine the
// environment names). Log lines never hold a key, whatever the file holds.
//
// Threading: plain functions of their arguments, the file and the lookup; any
// thread may call them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/upstream/upstream.h"

namespace vokabino {

struct UpstreamSettings {
  std::optional<UpstreamConfig> upstream;  // nullopt: Apertium alone
  // For the service's log, one line each, without a line end. Faults start
  // with "FILE:LINE: " (the first line is 1).
  std::vector<std::string> logLines;
};

// The settings file: $XDG_CONFIG_HOME/vokabino/translate.toml, or
// $HOME/.config/vokabino/translate.toml when XDG_CONFIG_HOME is unset, empty
// or relative (the base directory rules ignore a relative one); empty when
// neither gives a folder.
std::string UpstreamSettingsPath(const UpstreamLookup& lookup);

// The engine a settings text names. Any fault (not TOML, an unknown table or
// setting, a value of the wrong type, an unknown kind or formality, url, key
// or model missing where the kind needs it, a budget outside 100 to 60000 ms)
// gets a log line naming fileName and the line, and leaves upstream nullopt;
// so does a text without an [upstream] table, silently. fileName only names
// the file in the log.
UpstreamSettings ParseUpstreamSettings(std::string_view toml, std::string_view fileName);

// The engine to ask: the settings file at UpstreamSettingsPath (when there is
// one) with the environment on top, each of ReadUpstreamConfig's variables
// replacing the file's value for it. With no file, or one that is not used,
// the result is ReadUpstreamConfig(lookup) exactly. A missing file logs
// nothing; one that cannot be read logs why. A file that sets a key while
// users other than its owner may read it gets a warning suggesting chmod 600.
UpstreamSettings ReadUpstreamSettings(const UpstreamLookup& lookup);

}  // namespace vokabino
