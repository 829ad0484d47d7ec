#pragma once
// An optional neural translator in front of Apertium, of one of three kinds,
// each asked exactly as its public API documents it:
// - libretranslate: POST {url}/translate, JSON {q, source "en", target "fr",
//   format "text", api_key when set}; the French is "translatedText".
// - deepl: POST {url}/v2/translate, header "Authorization: DeepL-Auth-Key KEY",
//   JSON {"text":[LINE],"source_lang":"EN","target_lang":"FR"} plus
//   "context" (the earlier lines, which DeepL reads but does not translate)
//   and "formality" when set; the French is translations[0].text. With no
//   url, a key ending in ":fx" goes to the free endpoint, any other to the
//   pro one.
// - openai: any OpenAI-compatible chat endpoint, POST {url}/chat/completions
//   where a url with no path gets "/v1" and a pasted "/chat/completions" is
//   taken off; model, temperature 0, max_tokens, a system message asking for
//   the French of one film subtitle line and nothing else, then one user
//   message holding the earlier lines as context and the line, so the turns
//   alternate as strict chat templates want; "Authorization: Bearer KEY" when
//   a key is set. The French is choices[0].message.content, trimmed, without
//   any <think>...</think> block or surrounding quotes.
// Whatever goes wrong there, the caller falls back to Apertium.
//
// Requests go through the engine's one kept client (upstream_client.h): every
// answer bounded to 64 KiB and to one deadline, config.timeout after the
// start. Over https the server's certificate is verified against the system's
// CA store (and ca_file), with its host name. Keys never appear in any text
// this module returns, and URLs appear only as UrlForLog shows them.
//
// Threading: any thread may call anything here; one client serves many
// threads at once.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/upstream/upstream_address.h"
#include "server/upstream/upstream_client.h"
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
  std::string formality;  // deepl only: empty, "less"/"prefer_less" (tu) or "more"/"prefer_more" (vous)
  std::string caFile;     // a PEM file of authorities trusted beside the system's; empty for none
  // How long a pause waits for this engine before Apertium answers instead.
  std::chrono::milliseconds budget{2'500};
  // The whole request, look-up to last byte: an answer later than the budget
  // but within this still reaches the cache for the next pause.
  std::chrono::milliseconds timeout{10'000};
};

// Looks up one environment variable; null or empty means unset.
using UpstreamLookup = std::function<const char*(const char* name)>;

// The URL requests go to: the configured one (for openai, with "/v1" when it
// has no path and without a pasted "/chat/completions"), or for deepl with
// none the free endpoint ("https://api-free.deepl.com") for a key ending in
// ":fx" and the pro one ("https://api.deepl.com") for any other.
std::string UpstreamUrl(const UpstreamConfig& config);

// DeepL's two addresses, and the one a key belongs to.
inline constexpr std::string_view kDeepLFreeUrl = "https://api-free.deepl.com";
inline constexpr std::string_view kDeepLProUrl = "https://api.deepl.com";
std::string DeepLUrlForKey(std::string_view key);

// One request, ready to send: the path after the URL's own, the headers and
// the JSON body (UTF-8).
struct UpstreamRequest {
  std::string path;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
};
// line and context are Windows-1252; context (deepl and openai) are the
// lines asked before this one, oldest first, sent so names and tu/vous stay
// the same.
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
  Unreachable,    // no connection (refused, no route, name unknown, TLS refused)
  TimedOut,       // no whole answer before the request's deadline, look-up included
  Refused,        // 401 or 403: the key
  WrongEndpoint,  // deepl: the key belongs to the other address (free or pro)
  QuotaUsed,      // deepl 456: the key's quota for the period is used up
  Throttled,      // 429
  ServerError,    // 5xx
  NotFound,       // 404 naming the model (openai): the model is not there
  NoRoute,        // 404 otherwise: the url does not lead to this kind of service
  BadAnswer,      // not the answer the API documents: no French, empty French,
                  // larger than 64 KiB, compressed, not HTTP
  Stopped,        // the service is stopping
  Other,          // any other status, redirects included (never followed)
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

// The engine's kept client, for UpstreamUrl(config) and config.caFile; null
// when that URL cannot be used (TranslateWithUpstream then says why).
std::shared_ptr<UpstreamClient> MakeUpstreamClientFor(const UpstreamConfig& config,
                                                      UpstreamResolver resolver = ResolveWithSystem);

// Asks the upstream server through client, all of it within config.timeout.
UpstreamOutcome TranslateWithUpstream(UpstreamClient* client, const UpstreamConfig& config,
                                      const Text& line, const std::vector<Text>& context = {});
// The same through a client of its own, made for this one request.
UpstreamOutcome TranslateWithUpstream(const UpstreamConfig& config, const Text& line,
                                      const std::vector<Text>& context = {});

}  // namespace vokabino
