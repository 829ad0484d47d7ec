/*
 * Turns one raw query into a reply: the query is checked, the line cleaned, and the French taken
 * from the cache, else the upstream engine, else Apertium, with engine answers cached. The reply's
 * note gathers each problem met on the way, and its engine field names where the French came from.
 */
#include "server/translation_service.h"

#include "text/line_cleaning.h"
#include "server/http/query_parsing.h"
#include "server/http/reply_coding.h"

namespace vokabino {
namespace {

// Empty notes are dropped; the first goes in alone and later ones after "; ".
void AddNote(ServiceReply& reply, const std::string& note) {
  if (note.empty()) return;
  reply.note += (reply.note.empty() ? "" : "; ") + note;
}

void Answer(ServiceReply& reply, const Text& french, std::string engine) {
  reply.status = 200;
  reply.body = TranslationReplyBody(french);
  reply.engine = std::move(engine);
}

}  // namespace

ServiceReply AnswerTranslationQuery(TranslationService& service, std::string_view rawQuery) {
  ServiceReply reply;
  const QueryParse parse = ParseTranslationQuery(rawQuery);
  // A non-zero verdict status is the refusal, sent with its reason as both body and note.
  if (const QueryVerdict verdict = CheckTranslationQuery(parse); verdict.status != 0) {
    reply.status = verdict.status;
    reply.body = verdict.reason + "\n";
    reply.note = verdict.reason;
    return reply;
  }
  // Counts the text as sent, before cleaning and trimming.
  reply.textBytes = parse.query.text->size();
  const Text line = TrimSpaces(CleanLineForTranslation(*parse.query.text));
  // A blank line is answered empty without touching the cache or either engine.
  if (line.empty()) {
    Answer(reply, Text(), "none");
    return reply;
  }
  if (service.upstream) {
    for (const auto& [english, french] : TakeLateAnswers(*service.upstream))
      RememberTranslation(service.cache, english, french);
  }
  if (std::optional<Text> cached = LookUpTranslation(service.cache, line)) {
    Answer(reply, *cached, "cache");
    return reply;
  }
  // Apertium's French is made while the engine is asked, so that a pause the
  // engine keeps waiting past its budget is answered at the budget.
  std::optional<UpstreamTicket> ticket;
  if (service.upstream) ticket = BeginAskUpstream(*service.upstream, line);
  ApertiumOutcome offline = TranslateWithApertium(service.apertium, line);
  if (ticket) {
    UpstreamAnswer online = AwaitUpstream(*service.upstream, *ticket);
    if (online.french) {
      RememberTranslation(service.cache, line, *online.french);
      Answer(reply, *online.french, std::string(UpstreamKindName(service.upstream->config.kind)));
      return reply;
    }
    // An upstream failure leaves its problem in the note even when Apertium then answers with
    // status 200.
    AddNote(reply, online.problem);
  }
  AddNote(reply, offline.problem);
  if (offline.french) {
    // An empty Apertium result is still sent as the answer but kept out of the cache.
    if (!offline.french->empty()) RememberTranslation(service.cache, line, *offline.french);
    Answer(reply, *offline.french, "apertium");
    return reply;
  }
  reply.status = 503;
  reply.body = "translation failed\n";
  AddNote(reply, "translation failed");
  return reply;
}

}  // namespace vokabino
