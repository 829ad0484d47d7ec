#include "server/upstream/upstream.h"

#include <httplib.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "text/line_cleaning.h"
#include "text/codepage.h"

namespace vokabino {

namespace {

// Where Debian's ca-certificates puts the system's CA store, one PEM file.
constexpr const char* kCaBundle = "/etc/ssl/certs/ca-certificates.crt";

constexpr std::string_view kSubtitleInstruction =
    "You translate film subtitles from English into French. Reply with the French "
    "translation of the user's line and nothing else: no notes, no quotes, no "
    "explanations. Keep the register of spoken French.";

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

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

nlohmann::json ParsedObject(std::string_view answer) {
  nlohmann::json parsed = nlohmann::json::parse(answer, nullptr, false);
  return parsed.is_object() ? parsed : nlohmann::json();
}

std::string Dumped(const nlohmann::ordered_json& body) {
  // A key or a line with bytes that are not UTF-8 is replaced, not thrown.
  return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

UpstreamFailure FailureOfStatus(int status) {
  if (status == 401 || status == 403) return UpstreamFailure::Refused;
  if (status == 429) return UpstreamFailure::Throttled;
  if (status == 404) return UpstreamFailure::NotFound;
  if (status >= 500 && status <= 599) return UpstreamFailure::ServerError;
  return UpstreamFailure::Other;
}

// The client's error in words a user can act on.
std::string ErrorText(httplib::Error error) {
  switch (error) {
    case httplib::Error::Connection:
      return "could not connect";
    case httplib::Error::ConnectionTimeout:
      return "no connection within the time-out";
    case httplib::Error::Read:
      return "no answer within the time-out";
    case httplib::Error::Write:
      return "could not send the request";
    case httplib::Error::SSLConnection:
      return "the secure connection failed";
    case httplib::Error::SSLLoadingCerts:
      return "the system's certificates could not be loaded (is ca-certificates installed?)";
    case httplib::Error::SSLServerVerification:
      return "the server's certificate could not be verified";
    default:
      return httplib::to_string(error);
  }
}

UpstreamFailure FailureOfError(httplib::Error error) {
  switch (error) {
    case httplib::Error::Read:
    case httplib::Error::Write:
    case httplib::Error::ConnectionTimeout:
      return UpstreamFailure::TimedOut;
    default:
      return UpstreamFailure::Unreachable;
  }
}

}  // namespace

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

std::optional<UpstreamKind> UpstreamKindOfName(std::string_view name) {
  for (UpstreamKind kind : {UpstreamKind::LibreTranslate, UpstreamKind::DeepL, UpstreamKind::OpenAI})
    if (UpstreamKindName(kind) == name) return kind;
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

std::optional<UpstreamConfig> ReadUpstreamConfig(const UpstreamLookup& lookup) {
  const auto value = [&](const char* name) -> std::string {
    const char* found = lookup(name);
    return found == nullptr ? std::string() : std::string(found);
  };
  UpstreamConfig config;
  if (const std::string kind = value("VOKABINO_UPSTREAM_KIND"); !kind.empty()) {
    const std::optional<UpstreamKind> known = UpstreamKindOfName(kind);
    if (!known) return std::nullopt;
    config.kind = *known;
  }
  config.url = value("VOKABINO_UPSTREAM_URL");
  if (config.url.empty() && config.kind != UpstreamKind::DeepL) return std::nullopt;
  config.key = value("VOKABINO_UPSTREAM_API_KEY");
  if (config.kind == UpstreamKind::DeepL && config.url.empty() && config.key.empty())
    return std::nullopt;
  config.model = value("VOKABINO_UPSTREAM_MODEL");
  config.formality = value("VOKABINO_UPSTREAM_FORMALITY");
  if (const std::string budget = value("VOKABINO_UPSTREAM_BUDGET_MS"); !budget.empty()) {
    char* end = nullptr;
    const long ms = std::strtol(budget.c_str(), &end, 10);
    if (end != nullptr && *end == '\0' && ms >= 100 && ms <= 60'000)
      config.budget = std::chrono::milliseconds(ms);
  }
  return config;
}

std::string UpstreamUrl(const UpstreamConfig& config) {
  if (!config.url.empty() || config.kind != UpstreamKind::DeepL) return config.url;
  return config.key.ends_with(":fx") ? "https://api-free.deepl.com" : "https://api.deepl.com";
}

UpstreamAddress SplitUpstreamUrl(std::string_view url) {
  UpstreamAddress address;
  std::string scheme = "http";
  if (const std::size_t at = url.find("://"); at != std::string_view::npos) {
    scheme = LowerAscii(url.substr(0, at));
    url.remove_prefix(at + 3);
  }
  const std::size_t slash = url.find('/');
  const std::string_view host = url.substr(0, slash);
  if (host.empty()) return address;
  address.origin = scheme + "://" + std::string(host);
  if (slash != std::string_view::npos) {
    std::string_view path = url.substr(slash);
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    address.pathPrefix = std::string(path);
  }
  return address;
}

bool KeyTravelsInClear(std::string_view url) {
  const UpstreamAddress address = SplitUpstreamUrl(url);
  if (!address.origin.starts_with("http://")) return false;
  std::string host = LowerAscii(std::string_view(address.origin).substr(7));
  if (host.starts_with("[")) {
    host = host.substr(1, host.find(']') == std::string::npos ? std::string::npos
                                                              : host.find(']') - 1);
  } else if (const std::size_t colon = host.rfind(':'); colon != std::string::npos) {
    host.erase(colon);
  }
  if (host == "localhost" || host == "::1") return false;
  return !host.starts_with("127.");
}

std::string UpstreamRequestBody(const Text& line, std::string_view apiKey) {
  // Members in the order servers document them, which readers of logs expect.
  nlohmann::ordered_json body = {
      {"q", Cp1252ToUtf8(line)}, {"source", "en"}, {"target", "fr"}, {"format", "text"}};
  if (!apiKey.empty()) body["api_key"] = std::string(apiKey);
  return Dumped(body);
}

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
      if (!config.formality.empty()) body["formality"] = config.formality;
      request.body = Dumped(body);
      break;
    }
    case UpstreamKind::OpenAI: {
      request.path = "/chat/completions";
      if (!config.key.empty()) request.headers.emplace_back("Authorization", "Bearer " + config.key);
      nlohmann::ordered_json messages = nlohmann::ordered_json::array();
      messages.push_back({{"role", "system"}, {"content", std::string(kSubtitleInstruction)}});
      // Earlier lines go as earlier turns, so the model keeps names and tu or
      // vous as it chose them; only the last line is to be translated.
      for (const Text& earlier : context)
        messages.push_back({{"role", "user"}, {"content", Cp1252ToUtf8(earlier)}});
      messages.push_back({{"role", "user"}, {"content", Cp1252ToUtf8(line)}});
      nlohmann::ordered_json body = {
          {"model", config.model}, {"temperature", 0}, {"messages", messages}};
      request.body = Dumped(body);
      break;
    }
  }
  return request;
}

std::optional<std::string> UpstreamTranslatedText(std::string_view answer) {
  return UpstreamFrenchOfAnswer(UpstreamKind::LibreTranslate, answer);
}

std::optional<std::string> UpstreamFrenchOfAnswer(UpstreamKind kind, std::string_view answer) {
  // A parse error is "discarded", not an object, and invalid UTF-8 or a lone
  // surrogate is a parse error.
  const nlohmann::json parsed = ParsedObject(answer);
  if (!parsed.is_object()) return std::nullopt;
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
  return kind == UpstreamKind::OpenAI ? ChatReplyAsLine(std::move(text)) : text;
}

bool CountsAsOutage(UpstreamFailure failure) {
  return failure == UpstreamFailure::Unreachable || failure == UpstreamFailure::TimedOut ||
         failure == UpstreamFailure::Throttled || failure == UpstreamFailure::ServerError;
}

UpstreamOutcome TranslateWithUpstream(const UpstreamConfig& config, const Text& line,
                                      const std::vector<Text>& context) {
  const auto started = std::chrono::steady_clock::now();
  UpstreamOutcome outcome;
  const auto fail = [&](UpstreamFailure failure, std::string problem) {
    outcome.failure = failure;
    outcome.problem = std::move(problem);
    outcome.took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);
    return outcome;
  };
  const std::string kind(UpstreamKindName(config.kind));
  const UpstreamAddress address = SplitUpstreamUrl(UpstreamUrl(config));
  if (address.origin.empty()) return fail(UpstreamFailure::Unreachable, kind + ": the URL has no host");
  httplib::Client client(address.origin);
  if (!client.is_valid())
    return fail(UpstreamFailure::Unreachable, kind + ": the URL is not usable: " + address.origin);
  // Over https: the server proves who it is with a certificate the system's
  // CA store vouches for, for the host name asked.
  client.set_ca_cert_path(kCaBundle);
  client.enable_server_certificate_verification(true);
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(config.timeout);
  const auto micros =
      std::chrono::duration_cast<std::chrono::microseconds>(config.timeout - seconds);
  client.set_connection_timeout(seconds.count(), micros.count());
  client.set_read_timeout(seconds.count(), micros.count());
  client.set_write_timeout(seconds.count(), micros.count());

  const UpstreamRequest request = BuildUpstreamRequest(config, line, context);
  httplib::Headers headers;
  for (const auto& [name, value] : request.headers) headers.emplace(name, value);
  const httplib::Result result =
      client.Post(address.pathPrefix + request.path, headers, request.body, "application/json");
  if (!result) {
    const httplib::Error error = result.error();
    return fail(FailureOfError(error), kind + ": " + ErrorText(error));
  }
  outcome.status = result->status;
  if (result->status != 200)
    return fail(FailureOfStatus(result->status),
                kind + " answered status " + std::to_string(result->status));
  const std::optional<std::string> translated = UpstreamFrenchOfAnswer(config.kind, result->body);
  if (!translated) return fail(UpstreamFailure::BadAnswer, kind + " answer has no French in it");
  const std::string tidy = TidyTranslation(*translated);
  if (tidy.empty() && line.find_first_not_of(' ') != Text::npos)
    return fail(UpstreamFailure::BadAnswer, kind + " gave an empty translation");
  outcome.french = Utf8ToCp1252(tidy);
  outcome.took = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - started);
  return outcome;
}

}  // namespace vokabino
