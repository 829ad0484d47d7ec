// A short load run against the real service (1,000 requests, 16
// at once, one in ten malformed), and the judge of such runs on made-up results,
// so that a run that goes wrong cannot pass unseen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/server/load/load_plan.h"
#include "tests/server/load/load_run.h"
#include "tests/server/load/load_verdict.h"
#include "service_process.h"

// GCC says a sanitizer is on through __SANITIZE_*__, clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VOKABINO_SANITIZED_BUILD 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
// Reached only when the GCC macros are absent and the compiler offers __has_feature; in either
// branch the macro is what widens the memory slack in the load test below.
#define VOKABINO_SANITIZED_BUILD 1
#endif
#endif

namespace vokabino {
namespace {

using namespace testing_support;

// The plan's mix must come back as 900 well-formed and 100 malformed requests answered right, with
// each kind in kMalformedKinds seen exactly ten times.
TEST(ServiceUnderLoad, AnswersEveryRequestOfTheMixRightAndKeepsItsMemory) {
  ServiceProcess service;
  // StartService launches the service on a port the system chooses and reads that port back from
  // its log, so the log is the only useful output when this fails.
  ASSERT_TRUE(StartService(service)) << ServiceLog(service);
  LoadPlanOptions planOptions;
  planOptions.requests = 1000;
  // The plan is built for this run's port, so it must be made after the service is up.
  const std::vector<PlannedRequest> plan = PlanLoad(planOptions, service.port);
  LoadOptions options;
  options.timeLimit = std::chrono::seconds(120);
  // The service's pid lets the run sample the service's memory, descriptors, threads and pipeline
  // processes before and after; the verdict and the pipeline check below compare those samples.
  const LoadRun run = RunLoad(plan, service.port, service.pid, options);
  // With the default bound the verdict test below accepts after ≤ 2 × before + 20 MB: 6000 kB
  // before allows up to 32480 kB after.
  MemoryBound bound;
#ifdef VOKABINO_SANITIZED_BUILD
  // AddressSanitizer holds freed memory back in quarantine (256 MB by
  // default) and ThreadSanitizer keeps shadow memory and histories growing as
  // it goes, so resident memory says nothing about leaks there; AddressSanitizer's
  // own leak check at the service's exit does.
  bound.slackKb = 512 * 1024;
#endif
  const LoadVerdict verdict = JudgeLoad(plan, run, bound);
  // One report is built and attached to every expectation, so any single failure prints the whole
  // run.
  const std::string report = FormatLoadReport(run, verdict, bound);

  EXPECT_TRUE(verdict.faults.empty()) << report;
  EXPECT_EQ(verdict.sent, 1000u) << report;
  EXPECT_EQ(verdict.wellFormedRight, 900u) << report;
  EXPECT_EQ(verdict.malformedRight, 100u) << report;
  // Outcome labels have the form "kind name: outcome" (for example "binary blob: closed"), so
  // summing every label that starts with the name and a colon totals one kind across all of its
  // statuses.
  for (const RequestKind kind : kMalformedKinds) {
    std::size_t seen = 0;
    for (const auto& [label, count] : verdict.outcomes)
      if (label.starts_with(std::string(RequestKindName(kind)) + ":")) seen += count;
    EXPECT_EQ(seen, 10u) << RequestKindName(kind) << "\n" << report;
  }
  // Equal counts mean the run left no pipeline stage behind and lost none.
  EXPECT_EQ(run.after.pipelineProcesses, run.before.pipelineProcesses) << report;
  // Zero means a normal exit after SIGTERM; StopService also joins the log reader, so the log read
  // next is complete.
  EXPECT_EQ(StopService(service), 0);
  // No pipeline died or stalled on the way, even if the retry hid it.
  const std::vector<std::string> trouble = TroubleInServiceLog(ServiceLog(service), 5);
  // front() is evaluated only when the expectation fails, which is only when the list is
  // non-empty.
  EXPECT_TRUE(trouble.empty()) << trouble.front();
}

// A reply with a status and body; the fixed 3 ms gives the judge a timing without any real
// exchange.
ExchangeResult Answer(int status, std::string body) {
  ExchangeResult result;
  result.outcome = ExchangeOutcome::Answered;
  result.status = status;
  result.body = std::move(body);
  result.elapsed = std::chrono::milliseconds(3);
  return result;
}

// A result with no status or body, for the outcomes that carry none.
ExchangeResult Outcome(ExchangeOutcome outcome) {
  ExchangeResult result;
  result.outcome = outcome;
  return result;
}

// A good run must pass with no faults; each case then spoils one thing in a copy and must produce
// exactly one fault whose text names it.
TEST(LoadVerdict, EachWayARunCanGoWrongIsAFault) {
  // Two well-formed requests for one line, one bad password, one binary blob.
  std::vector<PlannedRequest> plan(4);
  // Both requests ask for the same line, so their answers must agree; the "other line's answer"
  // case breaks exactly that.
  plan[0].line = plan[1].line = "I am tired.";
  plan[2].kind = RequestKind::BadPassword;
  plan[2].statuses = {403};
  plan[3].kind = RequestKind::BinaryBlob;
  plan[3].statuses = {400};
  // For the blob a close without reply counts as right, whereas the same outcome on the
  // bad-password request is a fault.
  plan[3].closeIsRight = true;
  const std::string right = "<translation>Je%20suis%20fatigu%E9.</translation>";

  LoadRun good;
  good.results = {Answer(200, right), Answer(200, right), Answer(403, "wrong password\n"),
                  Outcome(ExchangeOutcome::ClosedWithoutReply)};
  good.seconds = 1;
  good.before.serviceKb = 6000;
  // 6000 × 2 + 20480 = 32480 kB is the largest growth allowed, so the "leak" case adding 1 kB
  // crosses it.
  good.after.serviceKb = 6000 * 2 + 20 * 1024;  // exactly at the bound
  // Descriptors and threads pass only when unchanged; the spoils raise them by one to 13 and 11.
  good.before.descriptors = good.after.descriptors = 12;
  good.before.threads = good.after.threads = 10;
  const LoadVerdict passed = JudgeLoad(plan, good, MemoryBound{});
  // As above, front() is evaluated only on failure, when faults is non-empty.
  EXPECT_TRUE(passed.faults.empty()) << passed.faults.front();
  EXPECT_EQ(passed.outcomes.at("well-formed: 200"), 2u);
  EXPECT_EQ(passed.outcomes.at("binary blob: closed"), 1u);

  struct Case {
    const char* what;
    void (*spoil)(LoadRun&);
    const char* fault;  // part of the fault line expected
  };
  // Each spoil touches a single result or sample, so any second fault would mean the judge
  // double-counts.
  const Case cases[] = {
      {"503", [](LoadRun& r) { r.results[0] = Answer(503, "translation failed\n"); }, "status 503"},
      {"no reply", [](LoadRun& r) { r.results[1] = Outcome(ExchangeOutcome::TimedOut); },
       "timed out"},
      {"garbled", [](LoadRun& r) { r.results[1] = Outcome(ExchangeOutcome::GarbledReply); },
       "garbled reply"},
      {"no markers", [](LoadRun& r) { r.results[0] = Answer(200, "Je suis fatigu\xE9."); },
       "body not <translation>"},
      {"empty", [](LoadRun& r) { r.results[0] = Answer(200, "<translation></translation>"); },
       "empty translation"},
      {"raw bytes",
       [](LoadRun& r) { r.results[0] = Answer(200, "<translation>Je suis</translation>"); },
       "badly escaped"},
      {"other line's answer",
       [](LoadRun& r) { r.results[1] = Answer(200, "<translation>Bonjour</translation>"); },
       "different translations"},
      {"malformed served",
       [](LoadRun& r) { r.results[2] = Answer(200, "<translation>x</translation>"); },
       "bad password got 200"},
      {"malformed unanswered",
       [](LoadRun& r) { r.results[2] = Outcome(ExchangeOutcome::ClosedWithoutReply); },
       "bad password got closed"},
      {"leak", [](LoadRun& r) { r.after.serviceKb += 1; }, "service memory grew"},
      {"descriptor leak", [](LoadRun& r) { r.after.descriptors = 13; }, "descriptors grew"},
      {"thread leak", [](LoadRun& r) { r.after.threads = 11; }, "threads went from 10 to 11"},
      {"crash", [](LoadRun& r) { r.serviceEnded = "killed by signal 11"; }, "signal 11"},
      {"out of time",
       [](LoadRun& r) {
         // Reaching the limit is reported only through the request left unsent, hence the fault "1
         // requests not sent".
         r.timeLimitReached = true;
         r.results[3] = Outcome(ExchangeOutcome::NotSent);
       },
       "1 requests not sent"},
  };
  for (const Case& c : cases) {
    // A fresh copy per case keeps the spoils from piling up.
    LoadRun spoiled = good;
    c.spoil(spoiled);
    const LoadVerdict verdict = JudgeLoad(plan, spoiled, MemoryBound{});
    ASSERT_EQ(verdict.faults.size(), 1u) << c.what;
    EXPECT_NE(verdict.faults[0].find(c.fault), std::string::npos)
        << c.what << ": " << verdict.faults[0];
  }
}

// The ready line and the 200 line contain "503" as a time, so only a 503 status and a stage that
// died may count as trouble.
TEST(LoadVerdict, TroubleInTheServiceLogIsFoundAndOnlyTrouble) {
  const std::string log =
      "vokabino-translate: ready on http://127.0.0.1:4242/ (Apertium warm, 503 ms after start)\n"
      "vokabino-translate: 127.0.0.1 GET 200 apertium text=11B 503.0ms\n"
      "vokabino-translate: 127.0.0.1 GET 503 9.1ms (translation failed)\n"
      "vokabino-translate: eng-spa: stage lt-proc died; restarted\n";
  const std::vector<std::string> trouble = TroubleInServiceLog(log, 5);
  // Exactly two: the two lines that merely mention 503 must not be picked up.
  ASSERT_EQ(trouble.size(), 2u) << log;
  EXPECT_NE(trouble[0].find("GET 503 "), std::string::npos) << trouble[0];
  EXPECT_NE(trouble[1].find(" died"), std::string::npos) << trouble[1];
}

}  // namespace
}  // namespace vokabino
