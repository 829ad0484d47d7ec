#pragma once
// The service's settings file, naming the neural engine asked before Apertium:
//
//   [upstream]
//   kind = "deepl"        # "libretranslate" (the default), "deepl" or "openai"
//   url = "https://api-free.deepl.com"   # required but for deepl
//   key = "..."           # required for deepl without a url, optional elsewhere
//   model = "llama3.2"    # openai only, and required there
//   formality = "less"    # deepl only: "less" (tu) or "more" (vous), or
//                         # "prefer_less"/"prefer_more"
//   budget_ms = 2500      # whole milliseconds, 100 to 60000
//   ca_file = "/etc/ssl/home-ca.pem"  # optional: authorities trusted beside the system's
//
// The environment variables VOKABINO_UPSTREAM_KIND, _URL, _API_KEY, _MODEL,
// _FORMALITY, _BUDGET_MS and _CA_FILE name the same settings. File and
// environment values go through one check: a kind named without regard to
// case, a url of scheme http or https with a host and a port from 1 to 65535,
// a model for openai, a known formality, a budget in range, a readable
// ca_file. A fault never stops the service: it goes to the log as
// "FILE:LINE: what is wrong" or "VARIABLE: what is wrong", and the service
// answers with Apertium. Log lines never hold a key, whatever the file holds.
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
// setting, a value of the wrong type, or any the check above finds) gets a
// log line naming fileName and the line, and leaves upstream nullopt; so does
// a text without an [upstream] table, silently. fileName only names the file
// in the log.
UpstreamSettings ParseUpstreamSettings(std::string_view toml, std::string_view fileName);

// The engine the environment alone names, checked as above; none, silently,
// when no VOKABINO_UPSTREAM_ variable is set.
UpstreamSettings ReadUpstreamConfig(const UpstreamLookup& lookup);

// The engine to ask: the settings file at UpstreamSettingsPath (when there is
// one) with the environment on top, each variable replacing the file's value
// for its setting, the whole checked again. With no file, or one that is not
// used, the result is ReadUpstreamConfig(lookup) exactly. A missing file logs
// nothing; one that cannot be read logs why. A file that sets a key while
// users other than its owner may read it gets a warning suggesting chmod 600.
UpstreamSettings ReadUpstreamSettings(const UpstreamLookup& lookup);

}  // namespace vokabino
