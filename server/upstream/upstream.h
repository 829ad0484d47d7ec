#pragma once
// An optional neural translator in front of Apertium, of one of three kinds,
// each asked exactly as its public API documents it:
// - libretranslate: POST {url}/translate, JSON {q, source "en", target "fr",
//   format "text", api_key when set}; the French is "translatedText".
// - deepl: POST {url}/v2/translate, header "Authorization: DeepL-Auth-Key KEY",
//   JSON {"text":[LINE],"source_lang":"EN","target_lang":"FR"} plus
//   "formality" ("less" or "more") when set; the French is translations[0].text.
//   With no url, a key ending in ":fx" goes to the free endpoint, any other to
//   the pro one.
// - openai: any OpenAI-compatible chat endpoint, POST {url}/chat/completions
//   with model, temperature 0, a system message asking for the French of one
//   film subtitle line and nothing else, the line as the user message (after
//   the lines given as context), and "Authorization: Bearer KEY" when a key is
//   set; the French is choices[0].message.content, trimmed, without any
//   <think>...</think> block or surrounding quotes.
// Whatever goes wrong there, the caller falls back to Apertium.
//
// Over https the server's certificate is verified against the system's CA
// store, with its host name. Keys never appear in any text this module returns.
//
// Threading: TranslateWithUpstream opens its own connection; any thread may call.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "text/text.h"

namespace vokabino {

enum class UpstreamKind { LibreTranslate, DeepL, OpenAI };

// "libretranslate", "deepl", "openai": the names of the settings file and the log.
std::string_view UpstreamKindName(UpstreamKind kind);
// The kind of a name as above; nullopt for any other.
std::optional<UpstreamKind> UpstreamKindOfName(std::string_view name);
// How people call it in a sentence: "LibreTranslate", "DeepL", "the model llama3.2".
std::string UpstreamEngineTitle(UpstreamKind kind, std::string_view model);

struct UpstreamConfig {
  UpstreamKind kind = UpstreamKind::LibreTranslate;
  std::string url;        // as configured ("http://127.0.0.1:5000"); may be empty for deepl
  std::string key;        // empty for none
  std::string model;      // openai only
  std::string formality;  // deepl only: empty, "less" (tu) or "more" (vous)
  // How long a pause waits for this engine before Apertium answers instead.
  std::chrono::milliseconds budget{2'500};
  // Connect, and each read and write: an answer later than the budget but
  // within this still reaches the cache for the next pause.
  std::chrono::milliseconds timeout{10'000};
};

// Looks up one environment variable; null or empty means unset.
using UpstreamLookup = std::function<const char*(const char* name)>;

// From the environment alone: VOKABINO_UPSTREAM_URL (required, except for
// deepl), VOKABINO_UPSTREAM_API_KEY, VOKABINO_UPSTREAM_KIND (default
// libretranslate), VOKABINO_UPSTREAM_MODEL, VOKABINO_UPSTREAM_FORMALITY and
// VOKABINO_UPSTREAM_BUDGET_MS; nullopt when no upstream is named.
std::optional<UpstreamConfig> ReadUpstreamConfig(const UpstreamLookup& lookup);

// The URL requests go to: the configured one, or for deepl with none the free
// endpoint ("https://api-free.deepl.com") for a key ending in ":fx" and the
// pro one ("https://api.deepl.com") for any other.
std::string UpstreamUrl(const UpstreamConfig& config);

// The two halves of a URL: "scheme://host[:port]" and the path it ends with
// (without a trailing "/"; empty for none). A URL without "://" is taken as
// http. origin is empty when there is no host.
struct UpstreamAddress {
  std::string origin;
  std::string pathPrefix;
};
UpstreamAddress SplitUpstreamUrl(std::string_view url);

// True when the URL is plain http to a host other than this machine's
// loopback (127.0.0.0/8, ::1, localhost): a key sent there can be read on the way.
bool KeyTravelsInClear(std::string_view url);

// One request, ready to send: the path after the URL's own, the headers and
// the JSON body (UTF-8).
struct UpstreamRequest {
  std::string path;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
};
// line and context are Windows-1252; context (openai only) are the lines
// asked before this one, oldest first, sent so names and tu/vous stay the same.
UpstreamRequest BuildUpstreamRequest(const UpstreamConfig& config, const Text& line,
                                     const std::vector<Text>& context = {});

// The French of an answer body of the given kind, UTF-8; nullopt when the body
// is not what the API documents (malformed JSON, invalid UTF-8, a member
// missing or not a string).
std::optional<std::string> UpstreamFrenchOfAnswer(UpstreamKind kind, std::string_view answer);

// The body of the libretranslate kind, kept for its existing callers.
std::string UpstreamRequestBody(const Text& line, std::string_view apiKey);
std::optional<std::string> UpstreamTranslatedText(std::string_view answer);

enum class UpstreamFailure {
  None,
  Unreachable,  // no connection (refused, no route, name unknown, TLS refused)
  TimedOut,     // no answer within the timeout
  Refused,      // 401 or 403: the key
  Throttled,    // 429
  ServerError,  // 5xx
  NotFound,     // 404 (for openai: the model is not there)
  BadAnswer,    // 200 without the French where the API puts it, or empty French
  Other,        // any other status
};

// The failures that count towards skipping the upstream for a while: it is
// down, slow or overloaded, not misconfigured.
bool CountsAsOutage(UpstreamFailure failure);

struct UpstreamOutcome {
  std::optional<Text> french;  // Windows-1252; nullopt on any failure
  UpstreamFailure failure = UpstreamFailure::None;
  int status = 0;              // the HTTP status, 0 when none came
  std::string problem;         // one line when it failed, never holding the key
  std::chrono::milliseconds took{0};
};

// Asks the upstream server, waiting at most config.timeout for each step.
UpstreamOutcome TranslateWithUpstream(const UpstreamConfig& config, const Text& line,
                                      const std::vector<Text>& context = {});

}  // namespace vokabino
