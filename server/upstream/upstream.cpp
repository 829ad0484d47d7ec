/*
 * Talks to one of three kinds of online translator: LibreTranslate, DeepL or an OpenAI-style chat
 * server, as the configuration's kind says. UpstreamUrl settles the address. BuildUpstreamRequest
 * gives that kind's path, headers and JSON body, with earlier lines as optional context.
 * UpstreamFrenchOfAnswer digs the French out of that kind's answer. TranslateWithUpstream joins
 * them around PostToUpstream, turning each transport fault, non-200 status, missing French or
 * thrown exception into an UpstreamFailure with a one-line problem. CountsAsOutage picks out which
 * of those failures are outages.
 */
#include "server/upstream/upstream.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "text/line_cleaning.h"
#include "text/codepage.h"

namespace vokabino {

namespace {

// Sent as the system turn of chat requests only; the other kinds take no instruction.
constexpr std::string_view kSubtitleInstruction =
    "You translate film subtitles from English into French. Reply with the French "
    "translation of the line to translate and nothing else: no notes, no quotes, no "
    "explanations. Earlier lines, when given, are context only: keep names and tu or "
    "vous as they were, but do not translate them. Keep the register of spoken French.";

// A subtitle line's French is a few dozen tokens; this leaves room for a short
// reasoning block and stops a model that rambles.
constexpr int kMaxAnswerTokens = 256;

// Trims ASCII white space only, so a UTF-8 no-break space at either end stays.
std::string TrimmedUtf8(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return std::string(text);
}

// What a chat model said, as the line's French: without any reasoning block
// (<think>...</think>, or an unclosed one up to the end), trimmed, without one
// pair of quotes around the whole (straight, curly or French guillemets).
std::string ChatReplyAsLine(std::string content) {
  // Removes reasoning blocks one at a time, and close + 8 is the end of the eight-byte "</think>".
  // With no close, the rest goes too, so "<think>plan" yields an empty reply.
  for (;;) {
    const std::size_t open = content.find("<think>");
    if (open == std::string::npos) break;
    const std::size_t close = content.find("</think>", open);
    content.erase(open, close == std::string::npos ? std::string::npos
                                                   : close + 8 - open);
  }
  std::string line = TrimmedUtf8(content);
  static const std::pair<std::string_view, std::string_view> kQuotes[] = {
      {"\"", "\""},
      {"\xE2\x80\x9C", "\xE2\x80\x9D"},  // “ ”
      {"\xC2\xAB", "\xC2\xBB"},          // « »
  };
  // Only the first matching pair is removed, and the inside is trimmed again. The size check stops
  // a lone quote from counting as both ends.
  for (const auto& [open, close] : kQuotes) {
    if (line.size() >= open.size() + close.size() && line.starts_with(open) &&
        line.ends_with(close)) {
      line = TrimmedUtf8(std::string_view(line).substr(open.size(),
                                                      line.size() - open.size() - close.size()));
      break;
    }
  }
  return line;
}

// A parse failure or a top level that is no object becomes a null value, which callers test with
// is_object.
nlohmann::json ParsedObject(std::string_view answer) {
  nlohmann::json parsed = nlohmann::json::parse(answer, nullptr, false);
  return parsed.is_object() ? parsed : nlohmann::json();
}

std::string Dumped(const nlohmann::ordered_json& body) {
  // A key or a line with bytes that are not UTF-8 is replaced, not thrown.
  return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// lowerNeedle must already be lower case, since only text is lowered.
bool ContainsNoCase(std::string_view text, std::string_view lowerNeedle) {
  return AsciiLowered(text).find(lowerNeedle) != std::string::npos;
}

// Checked in order: 456, then 401 and 403 (a DeepL body naming a wrong endpoint is told apart),
// then 429, 404 and 5xx. Any other status, redirects included, is Other.
UpstreamFailure FailureOfStatus(UpstreamKind kind, int status, std::string_view body) {
  if (status == 456) return UpstreamFailure::QuotaUsed;
  if (status == 401 || status == 403) {
    // DeepL: {"message":"Wrong endpoint. Use https://api-free.deepl.com"}.
    if (kind == UpstreamKind::DeepL && ContainsNoCase(body, "wrong endpoint"))
      return UpstreamFailure::WrongEndpoint;
    return UpstreamFailure::Refused;
  }
  if (status == 429) return UpstreamFailure::Throttled;
  // For chat servers a 404 whose body mentions "model" means the model is missing; for the other
  // kinds every 404 means no route.
  if (status == 404) {
    // A missing model is a 404 whose body names the model; a route that is
    // not there answers "404 page not found", "File Not Found" or the like.
    return kind == UpstreamKind::OpenAI && ContainsNoCase(body, "model") ? UpstreamFailure::NotFound
                                                                        : UpstreamFailure::NoRoute;
  }
  if (status >= 500 && status <= 599) return UpstreamFailure::ServerError;
  return UpstreamFailure::Other;
}

// Unreachable and None both fall through to Unreachable; TranslateWithUpstream tests for None
// before calling.
UpstreamFailure FailureOfFault(ExchangeFault fault) {
  switch (fault) {
    case ExchangeFault::TimedOut:
      return UpstreamFailure::TimedOut;
    case ExchangeFault::BadAnswer:
      return UpstreamFailure::BadAnswer;
    case ExchangeFault::Stopped:
      return UpstreamFailure::Stopped;
    case ExchangeFault::Unreachable:
    case ExchangeFault::None:
      break;
  }
  return UpstreamFailure::Unreachable;
}

std::string SecondsOf(std::chrono::milliseconds duration) {
  // Rounds to tenths: 2 450 ms gives 25 tenths, "2.5 s", and 1 949 ms gives 19 tenths, "1.9 s".
  const long long tenths = (duration.count() + 50) / 100;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s";
}

// What a status says, past its number, when it says more than "failed".
std::string StatusDetail(UpstreamFailure failure, const HttpExchange& exchange) {
  switch (failure) {
    case UpstreamFailure::QuotaUsed:
      return " (the quota for this key is used up)";
    case UpstreamFailure::WrongEndpoint:
      return " (the key belongs to the other address)";
    case UpstreamFailure::NoRoute:
      return " (no such route)";
    case UpstreamFailure::NotFound:
      return " (no such model)";
    case UpstreamFailure::Other:
      // Among Other statuses only a 3xx gets a detail, naming the Location through UrlForLog.
      if (exchange.status >= 300 && exchange.status <= 399)
        return " (a redirect to " + UrlForLog(exchange.location) + ", not followed)";
      break;
    default:
      break;
  }
  return "";
}

}  // namespace

// Falls back to "libretranslate" after the switch, as UpstreamEngineTitle falls back to
// "LibreTranslate".
std::string_view UpstreamKindName(UpstreamKind kind) {
  switch (kind) {
    case UpstreamKind::DeepL:
      return "deepl";
    case UpstreamKind::OpenAI:
      return "openai";
    case UpstreamKind::LibreTranslate:
      break;
  }
  return "libretranslate";
}

// Case-insensitive: "DEEPL" gives DeepL, and an unknown name gives nullopt.
std::optional<UpstreamKind> UpstreamKindOfName(std::string_view name) {
  for (UpstreamKind kind : {UpstreamKind::LibreTranslate, UpstreamKind::DeepL, UpstreamKind::OpenAI})
    if (UpstreamKindName(kind) == AsciiLowered(name)) return kind;
  return std::nullopt;
}

std::string UpstreamEngineTitle(UpstreamKind kind, std::string_view model) {
  switch (kind) {
    case UpstreamKind::DeepL:
      return "DeepL";
    case UpstreamKind::OpenAI:
      return model.empty() ? "the model" : "the model " + std::string(model);
    case UpstreamKind::LibreTranslate:
      break;
  }
  return "LibreTranslate";
}

std::string DeepLUrlForKey(std::string_view key) {
  // Keys ending in ":fx" go to kDeepLFreeUrl, all others to kDeepLProUrl.
  return std::string(key.ends_with(":fx") ? kDeepLFreeUrl : kDeepLProUrl);
}

std::string UpstreamUrl(const UpstreamConfig& config) {
  // DeepL without a URL takes it from its key. Otherwise LibreTranslate and DeepL URLs are used as
  // written, and only chat URLs are reshaped.
  if (config.kind == UpstreamKind::DeepL && config.url.empty()) return DeepLUrlForKey(config.key);
  if (config.kind != UpstreamKind::OpenAI) return config.url;
  UpstreamAddress address;
  std::string fault;
  // A URL that cannot be parsed is returned as written, so the parse in the callers reports its
  // fault.
  if (!ParseUpstreamAddress(config.url, address, fault)) return config.url;
  // As users write it: Ollama's own address without "/v1", or the whole
  // route pasted from a server's documentation.
  std::string path = address.path;
  // The suffix test ignores case. A path ending in "/chat/completions" loses it, and an empty path
  // becomes "/v1", so a bare host and port gains "/v1".
  if (AsciiLowered(path).ends_with("/chat/completions"))
    path.resize(path.size() - std::string_view("/chat/completions").size());
  if (path.empty()) path = "/v1";
  std::string url = address.scheme + "://";
  if (!address.userInfo.empty()) url += address.userInfo + "@";
  url += address.origin.substr(address.scheme.size() + 3) + path;
  if (!address.query.empty()) url += "?" + address.query;
  return url;
}

std::string UpstreamRequestBody(const Text& line, std::string_view apiKey) {
  // Members in the order servers document them, which readers of logs expect.
  nlohmann::ordered_json body = {
      {"q", Cp1252ToUtf8(line)}, {"source", "en"}, {"target", "fr"}, {"format", "text"}};
  // The key goes in as "api_key" only when set.
  if (!apiKey.empty()) body["api_key"] = std::string(apiKey);
  return Dumped(body);
}

// The context lines shape DeepL and chat requests; LibreTranslate's body ignores them.
UpstreamRequest BuildUpstreamRequest(const UpstreamConfig& config, const Text& line,
                                     const std::vector<Text>& context) {
  UpstreamRequest request;
  switch (config.kind) {
    case UpstreamKind::LibreTranslate:
      request.path = "/translate";
      request.body = UpstreamRequestBody(line, config.key);
      break;
    case UpstreamKind::DeepL: {
      request.path = "/v2/translate";
      request.headers.emplace_back("Authorization", "DeepL-Auth-Key " + config.key);
      nlohmann::ordered_json body = {{"text", nlohmann::ordered_json::array({Cp1252ToUtf8(line)})},
                                     {"source_lang", "EN"},
                                     {"target_lang", "FR"}};
      // Earlier lines are joined by newlines into one "context" string, and "formality" is sent
      // only when set.
      if (!context.empty()) {
        std::string earlier;
        for (const Text& text : context) earlier += (earlier.empty() ? "" : "\n") + Cp1252ToUtf8(text);
        body["context"] = earlier;
      }
      if (!config.formality.empty()) body["formality"] = config.formality;
      request.body = Dumped(body);
      break;
    }
    case UpstreamKind::OpenAI: {
      request.path = "/chat/completions";
      if (!config.key.empty()) request.headers.emplace_back("Authorization", "Bearer " + config.key);
      // One user turn after the instruction, whatever the context: strict
      // chat templates refuse two user turns in a row. The earlier lines go
      // inside it, so the model keeps names and tu or vous as it chose them.
      std::string content;
      // With context, content reads "Earlier lines, for context only:", each line, a blank line,
      // "Line to translate:", then the line; without it, just the line.
      if (!context.empty()) {
        content = "Earlier lines, for context only:\n";
        for (const Text& earlier : context) content += Cp1252ToUtf8(earlier) + "\n";
        content += "\nLine to translate:\n";
      }
      content += Cp1252ToUtf8(line);
      nlohmann::ordered_json messages = nlohmann::ordered_json::array();
      messages.push_back({{"role", "system"}, {"content", std::string(kSubtitleInstruction)}});
      messages.push_back({{"role", "user"}, {"content", content}});
      // temperature 0 and max_tokens set to kMaxAnswerTokens go with every chat request, along
      // with the configured model.
      nlohmann::ordered_json body = {{"model", config.model},
                                     {"temperature", 0},
                                     {"max_tokens", kMaxAnswerTokens},
                                     {"messages", messages}};
      request.body = Dumped(body);
      break;
    }
  }
  return request;
}

std::optional<std::string> UpstreamTranslatedText(std::string_view answer) {
  // The LibreTranslate reading of an answer, the same as UpstreamFrenchOfAnswer with that kind.
  return UpstreamFrenchOfAnswer(UpstreamKind::LibreTranslate, answer);
}

std::optional<std::string> UpstreamFrenchOfAnswer(UpstreamKind kind, std::string_view answer) {
  // A parse error is "discarded", not an object, and invalid UTF-8 or a lone
  // surrogate is a parse error.
  const nlohmann::json parsed = ParsedObject(answer);
  if (!parsed.is_object()) return std::nullopt;
  // LibreTranslate holds the French in "translatedText", DeepL in translations[0].text and chat
  // servers in choices[0].message.content. Each step checks the type, so a missing or wrongly
  // typed member yields nullopt.
  const nlohmann::json* french = nullptr;
  switch (kind) {
    case UpstreamKind::LibreTranslate:
      if (auto it = parsed.find("translatedText"); it != parsed.end()) french = &*it;
      break;
    case UpstreamKind::DeepL:
      if (auto it = parsed.find("translations");
          it != parsed.end() && it->is_array() && !it->empty() && (*it)[0].is_object())
        if (auto text = (*it)[0].find("text"); text != (*it)[0].end()) french = &*text;
      break;
    case UpstreamKind::OpenAI:
      if (auto it = parsed.find("choices");
          it != parsed.end() && it->is_array() && !it->empty() && (*it)[0].is_object())
        if (auto message = (*it)[0].find("message");
            message != (*it)[0].end() && message->is_object())
          if (auto content = message->find("content"); content != message->end()) french = &*content;
      break;
  }
  if (french == nullptr || !french->is_string()) return std::nullopt;
  std::string text = french->get<std::string>();
  // Only chat replies lose reasoning blocks and enclosing quotes.
  return kind == UpstreamKind::OpenAI ? ChatReplyAsLine(std::move(text)) : text;
}

bool CountsAsOutage(UpstreamFailure failure) {
  // Refusals, quota, missing routes or models, bad answers and stops are not outages.
  return failure == UpstreamFailure::Unreachable || failure == UpstreamFailure::TimedOut ||
         failure == UpstreamFailure::Throttled || failure == UpstreamFailure::ServerError;
}

std::shared_ptr<UpstreamClient> MakeUpstreamClientFor(const UpstreamConfig& config,
                                                      UpstreamResolver resolver) {
  UpstreamClientOptions options;
  std::string fault;
  // Null when the URL cannot be parsed; TranslateWithUpstream reports a null client as
  // Unreachable.
  if (!ParseUpstreamAddress(UpstreamUrl(config), options.address, fault)) return nullptr;
  options.caFile = config.caFile;
  options.resolver = std::move(resolver);
  return MakeUpstreamClient(std::move(options));
}

UpstreamOutcome TranslateWithUpstream(UpstreamClient* client, const UpstreamConfig& config,
                                      const Text& line, const std::vector<Text>& context) {
  // Taken first, so took covers the whole attempt and PostToUpstream's deadline counts from here.
  const auto started = std::chrono::steady_clock::now();
  UpstreamOutcome outcome;
  // fail clears french, records took and returns a copy of outcome. The status set so far is kept,
  // so a non-200 failure still carries its status.
  const auto fail = [&](UpstreamFailure failure, std::string problem) {
    outcome.failure = failure;
    outcome.problem = std::move(problem);
    outcome.french.reset();
    outcome.took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);
    return outcome;
  };
  const std::string kind(UpstreamKindName(config.kind));
  // Nothing may leave a request's thread: whatever is thrown becomes a failure.
  try {
    UpstreamAddress address;
    std::string fault;
    // The URL is parsed again here for the path and query of the target.
    if (!ParseUpstreamAddress(UpstreamUrl(config), address, fault))
      return fail(UpstreamFailure::Unreachable, kind + ": the url cannot be used: " + fault);
    if (client == nullptr)
      return fail(UpstreamFailure::Unreachable, kind + ": no client for its url");
    const UpstreamRequest request = BuildUpstreamRequest(config, line, context);
    // The target is the URL's path, the kind's route, then any query, such as
    // "/v1/chat/completions?x=1".
    std::string target = address.path + request.path;
    if (!address.query.empty()) target += "?" + address.query;
    const HttpExchange exchange =
        PostToUpstream(*client, target, request.headers, request.body, started + config.timeout);
    if (exchange.fault != ExchangeFault::None) {
      const UpstreamFailure failure = FailureOfFault(exchange.fault);
      // A time-out reads "deepl: no answer within 5.0 s (...)"; other faults carry the exchange's
      // own problem.
      return fail(failure, failure == UpstreamFailure::TimedOut
                               ? kind + ": no answer within " + SecondsOf(config.timeout) + " (" +
                                     exchange.problem + ")"
                               : kind + ": " + exchange.problem);
    }
    outcome.status = exchange.status;
    if (exchange.status != 200) {
      const UpstreamFailure failure = FailureOfStatus(config.kind, exchange.status, exchange.body);
      return fail(failure, kind + " answered status " + std::to_string(exchange.status) +
                               StatusDetail(failure, exchange));
    }
    const std::optional<std::string> translated = UpstreamFrenchOfAnswer(config.kind, exchange.body);
    if (!translated) return fail(UpstreamFailure::BadAnswer, kind + " answer has no French in it");
    const std::string tidy = TidyTranslation(*translated);
    // An empty translation fails only when the line holds something besides spaces.
    if (tidy.empty() && line.find_first_not_of(' ') != Text::npos)
      return fail(UpstreamFailure::BadAnswer, kind + " gave an empty translation");
    outcome.french = Utf8ToCp1252(tidy);
  } catch (const std::exception& error) {
    // Any std::exception inside the attempt becomes Other, with its message.
    return fail(UpstreamFailure::Other, kind + ": the request failed (" + error.what() + ")");
  }
  // Only success reaches here; each failure recorded its time in fail.
  outcome.took = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - started);
  return outcome;
}

// Builds a client for this one call. A throw while building leaves it null, which the other
// overload reports as Unreachable.
UpstreamOutcome TranslateWithUpstream(const UpstreamConfig& config, const Text& line,
                                      const std::vector<Text>& context) {
  std::shared_ptr<UpstreamClient> client;
  try {
    client = MakeUpstreamClientFor(config);
  } catch (const std::exception&) {
    client = nullptr;
  }
  return TranslateWithUpstream(client.get(), config, line, context);
}

}  // namespace vokabino
