#pragma once
// What the service does with one query, apart from HTTP: check it, then answer
// from the cache, the upstream server (when configured) or Apertium.
//
// Threading: AnswerTranslationQuery may run on many threads at once; the cache
// and the Apertium engine hold their own locks, the rest is read-only while the
// service runs.
#include <optional>
#include <string>
#include <string_view>

#include "server/apertium_translator.h"
#include "server/http/http_service.h"
#include "server/http/service_reply.h"
#include "server/translation_cache.h"
#include "server/upstream/upstream_guard.h"

namespace vokabino {

struct TranslationService {
  ApertiumEngine apertium;
  TranslationCache cache;
  std::optional<UpstreamGuard> upstream;  // a neural engine asked first, when one is set
};

// Answers the raw query (what follows "?" in the request target). Refusals come
// from CheckTranslationQuery, with the reason as the body's one line. A line of
// white space gets an empty translation. The upstream, when set, is asked
// first within its time budget (see upstream_guard.h); its late answers join
// the cache before each lookup. When every engine fails the status is 503. Only
// non-empty translations are cached.
ServiceReply AnswerTranslationQuery(TranslationService& service, std::string_view rawQuery);

// The listener's answerer for service, which must outlive the serving.
inline QueryAnswerer AnswererOf(TranslationService& service) {
  return [&service](std::string_view rawQuery) { return AnswerTranslationQuery(service, rawQuery); };
}

}  // namespace vokabino
