/*
 * Asks a LibreTranslate-style server for a line's French. The configuration comes from an
 * environment lookup. The URL is split into an origin for the HTTP client and a path prefix that
 * "/translate" is appended to, and a JSON body goes out by POST. TranslateWithUpstream stops at
 * the first failure, leaving french unset and problem set. On success the answer's string is
 * tidied and converted back to Windows-1252.
 */
#include "server/upstream.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "server/apertium_stream.h"
#include "text/codepage.h"

namespace vokabino {

std::optional<UpstreamConfig> ReadUpstreamConfig(const UpstreamLookup& lookup) {
  const char* url = lookup("VOKABINO_UPSTREAM_URL");
  // A missing URL and an empty one both count as unset; the key stays empty when absent.
  if (url == nullptr || *url == '\0') return std::nullopt;
  UpstreamConfig config;
  config.url = url;
  if (const char* key = lookup("VOKABINO_UPSTREAM_API_KEY"); key != nullptr) config.apiKey = key;
  return config;
}

UpstreamAddress SplitUpstreamUrl(std::string_view url) {
  UpstreamAddress address;
  std::string scheme = "http";
  if (const std::size_t at = url.find("://"); at != std::string_view::npos) {
    scheme = std::string(url.substr(0, at));
    url.remove_prefix(at + 3);
  }
  const std::size_t slash = url.find('/');
  const std::string_view host = url.substr(0, slash);
  // Text beginning with "/" after the scheme has no host, so the origin stays empty, which the
  // caller reports.
  if (host.empty()) return address;
  address.origin = scheme + "://" + std::string(host);
  if (slash != std::string_view::npos) {
    std::string_view path = url.substr(slash);
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    address.pathPrefix = std::string(path);
  }
  return address;
}

// The line is converted to UTF-8 before it goes into the JSON.
std::string UpstreamRequestBody(const Text& line, std::string_view apiKey) {
  // Members in the order servers document them, which readers of logs expect.
  nlohmann::ordered_json body = {
      {"q", Cp1252ToUtf8(line)}, {"source", "en"}, {"target", "fr"}, {"format", "text"}};
  if (!apiKey.empty()) body["api_key"] = std::string(apiKey);
  // A key from the environment may hold bytes that are not UTF-8: replaced, not thrown.
  return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<std::string> UpstreamTranslatedText(std::string_view answer) {
  // With false, parsing throws nothing, and a parse error gives a discarded value.
  const nlohmann::json parsed = nlohmann::json::parse(answer, nullptr, false);
  if (!parsed.is_object()) return std::nullopt;  // a parse error is "discarded", not an object
  const auto member = parsed.find("translatedText");
  if (member == parsed.end() || !member->is_string()) return std::nullopt;
  return member->get<std::string>();
}

UpstreamOutcome TranslateWithUpstream(const UpstreamConfig& config, const Text& line) {
  UpstreamOutcome outcome;
  const UpstreamAddress address = SplitUpstreamUrl(config.url);
  if (address.origin.empty()) {
    outcome.problem = "upstream URL has no host";
    return outcome;
  }
  httplib::Client client(address.origin);
  if (!client.is_valid()) {
    outcome.problem = "upstream URL not usable: " + address.origin;
    return outcome;
  }
  // The timeout is split into whole seconds and remaining microseconds for httplib's setters: 2
  // 500 ms gives 2 s and 500 000 µs.
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(config.timeout);
  const auto micros =
      std::chrono::duration_cast<std::chrono::microseconds>(config.timeout - seconds);
  client.set_connection_timeout(seconds.count(), micros.count());
  client.set_read_timeout(seconds.count(), micros.count());
  client.set_write_timeout(seconds.count(), micros.count());
  const httplib::Result result = client.Post(address.pathPrefix + "/translate",
                                             UpstreamRequestBody(line, config.apiKey),
                                             "application/json");
  // No result means the exchange itself failed, named by httplib's error string.
  if (!result) {
    outcome.problem = "upstream: " + httplib::to_string(result.error());
    return outcome;
  }
  if (result->status != 200) {
    outcome.problem = "upstream answered status " + std::to_string(result->status);
    return outcome;
  }
  const std::optional<std::string> translated = UpstreamTranslatedText(result->body);
  if (!translated) {
    outcome.problem = "upstream answer has no translatedText";
    return outcome;
  }
  const std::string tidy = TidyTranslation(*translated);
  // An empty translation fails only when the line holds something besides spaces; an all-space
  // line may translate to nothing.
  if (tidy.empty() && line.find_first_not_of(' ') != Text::npos) {
    outcome.problem = "upstream gave an empty translation";
    return outcome;
  }
  outcome.french = Utf8ToCp1252(tidy);
  return outcome;
}

}  // namespace vokabino
