/*
 * Turns a finished load run into a verdict and a text report, and picks trouble lines out of the
 * service's log. JudgeLoad walks plan and results side by side: malformed requests are checked
 * against the outcomes their plan allows, well-formed ones against the shape of a translation and
 * against the first right answer for the same line. Faults of each sort go into a FaultList so the
 * report stays short. It then adds run-wide faults: the service ending, the time limit and, while
 * the service runs, descriptors, threads and memory against a bound. FormatLoadReport prints run
 * and verdict; PASS means no faults.
 */
#include "tests/server/load/load_verdict.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

namespace vokabino {
namespace {

// At most this many examples per fault sort reach the report; the rest are only counted.
constexpr std::size_t kExamplesPerFault = 10;

// Letters, digits, '-', '.', '_' and '~' may stand unescaped in a translation; everything else
// needs a percent escape.
bool IsUnreserved(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

// Lowercase hex is rejected, so a translation escaped as %c3 counts as badly escaped.
bool IsUpperHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // Nearest rank with rounding on a sorted copy: with 200 values, 0.50 gives index 100 (99.5 +
  // 0.5), 0.99 gives 197 (197.01 + 0.5, truncated) and 1.0 the largest. An empty list gives 0.
  const auto index =
      static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}

// Printable ASCII, shortened: for lines of a report.
std::string Shown(const std::string& text, std::size_t limit = 60) {
  std::string shown;
  // Bytes outside 32..126 become '?' whether char is signed or not, so random blobs cannot break a
  // report line.
  for (char c : text.substr(0, limit)) shown += (c >= ' ' && c < 0x7F) ? c : '?';
  if (text.size() > limit) shown += "...";
  return shown;
}

std::string OutcomeLabel(const ExchangeResult& result) {
  // The same label keys the outcome tallies and the fault lines.
  return result.outcome == ExchangeOutcome::Answered
             ? std::to_string(result.status)
             : std::string(ExchangeOutcomeName(result.outcome));
}

bool MalformedAnswerIsRight(const PlannedRequest& request, const ExchangeResult& result) {
  // LetGo always passes, since the client never read. A reply must carry a planned status, and a
  // close without reply passes only where the plan allows it. Garbled replies, time-outs and
  // failed connects never pass.
  switch (result.outcome) {
    case ExchangeOutcome::LetGo:
      return true;
    case ExchangeOutcome::Answered:
      return std::find(request.statuses.begin(), request.statuses.end(), result.status) !=
             request.statuses.end();
    case ExchangeOutcome::ClosedWithoutReply:
      return request.closeIsRight;
    default:
      return false;
  }
}

// Faults of one sort: the first few in full, then how many more.
struct FaultList {
  std::string what;
  std::vector<std::string> examples;
  std::size_t count = 0;
  void Add(std::string example) {
    // Every fault is counted but only the first ten are kept; with 25 faults AppendTo gives ten
    // lines and "15 more".
    if (++count <= kExamplesPerFault) examples.push_back(std::move(example));
  }
  void AppendTo(std::vector<std::string>& faults) const {
    for (const std::string& example : examples) faults.push_back(what + ": " + example);
    if (count > examples.size())
      faults.push_back(what + ": " + std::to_string(count - examples.size()) + " more");
  }
};

std::string Megabytes(std::int64_t kilobytes) {
  // Negative kilobytes mean no reading, such as a peak still at its initial -1.
  if (kilobytes < 0) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(kilobytes) / 1024.0);
  return text;
}

std::string MemoryLine(const char* when, const ServiceUsage& sample) {
  return std::string("  ") + when + ": service " + Megabytes(sample.serviceKb) + " (Pss " +
         Megabytes(sample.serviceProportionalKb) + ", " + std::to_string(sample.threads) +
         " threads, " + std::to_string(sample.descriptors) + " descriptors), pipelines " +
         Megabytes(sample.pipelinesKb) + " in " + std::to_string(sample.pipelineProcesses) +
         " processes (Pss " + Megabytes(sample.pipelinesProportionalKb) + ")\n";
}

}  // namespace

std::int64_t ServiceMemoryLimitKb(std::int64_t beforeKb, const MemoryBound& bound) {
  // Linear in the memory before the run: factor 1.5 and slack 10240 KB on 20000 KB before give
  // 30000 + 10240 = 40240 KB. The product is truncated before the slack is added.
  return static_cast<std::int64_t>(bound.factor * static_cast<double>(beforeKb)) + bound.slackKb;
}

std::string WellFormedAnswerProblem(const ExchangeResult& result) {
  // An empty result means right; otherwise the first problem found.
  if (result.outcome != ExchangeOutcome::Answered)
    return std::string(ExchangeOutcomeName(result.outcome));
  if (result.status != 200) return "status " + std::to_string(result.status);
  const std::string_view open = "<translation>";
  const std::string_view close = "</translation>";
  const std::string_view body = result.body;
  // The size test makes sure the length passed to substr below cannot go negative.
  if (!body.starts_with(open) || !body.ends_with(close) || body.size() < open.size() + close.size())
    return "body not <translation>...</translation>: " + Shown(result.body);
  const std::string_view inside =
      body.substr(open.size(), body.size() - open.size() - close.size());
  if (inside.empty()) return "empty translation";
  // Only unreserved characters and %XX escapes in uppercase hex may appear: "caf%C3%A9" passes;
  // "caf%c3%a9", "a b" and a trailing "%4" do not.
  for (std::size_t i = 0; i < inside.size(); ++i) {
    if (IsUnreserved(inside[i])) continue;
    if (inside[i] == '%' && i + 2 < inside.size() && IsUpperHexDigit(inside[i + 1]) &&
        IsUpperHexDigit(inside[i + 2])) {
      i += 2;
      continue;
    }
    return "badly escaped translation: " + Shown(result.body);
  }
  return {};
}

LoadVerdict JudgeLoad(const std::vector<PlannedRequest>& plan, const LoadRun& run,
                      const MemoryBound& bound) {
  LoadVerdict verdict;
  FaultList wrongWellFormed{"well-formed request not answered right", {}, 0};
  FaultList wrongMalformed{"malformed request answered wrongly", {}, 0};
  FaultList inconsistent{"same line, different translations", {}, 0};
  std::unordered_map<Text, const std::string*> firstAnswer;
  std::vector<double> latencies;
  // Bounded by both sizes, so results shorter than the plan are never read past their end.
  for (std::size_t i = 0; i < plan.size() && i < run.results.size(); ++i) {
    const PlannedRequest& request = plan[i];
    const ExchangeResult& result = run.results[i];
    // Unsent requests count nowhere, neither as sent nor as faults.
    if (result.outcome == ExchangeOutcome::NotSent) continue;
    ++verdict.sent;
    // Keys join kind and label, such as "bad password: 403".
    ++verdict.outcomes[std::string(RequestKindName(request.kind)) + ": " + OutcomeLabel(result)];
    const std::string where = std::to_string(i) + ": ";
    if (request.kind != RequestKind::WellFormed) {
      ++verdict.malformed;
      if (MalformedAnswerIsRight(request, result)) {
        ++verdict.malformedRight;
      } else {
        wrongMalformed.Add(where + std::string(RequestKindName(request.kind)) + " got " +
                           OutcomeLabel(result) + " (sent " + Shown(request.bytes, 50) + ")");
      }
      continue;
    }
    ++verdict.wellFormed;
    if (const std::string problem = WellFormedAnswerProblem(result); !problem.empty()) {
      wrongWellFormed.Add(where + "\"" + Shown(request.line) + "\": " + problem);
      continue;
    }
    ++verdict.wellFormedRight;
    // Latency comes only from right answers, converted from microseconds to milliseconds.
    latencies.push_back(static_cast<double>(result.elapsed.count()) / 1000.0);
    // The first right body per line is kept by pointer into run.results, which outlives this loop;
    // later right answers for that line must match it byte for byte.
    const auto [known, isNew] = firstAnswer.emplace(request.line, &result.body);
    if (!isNew && *known->second != result.body) {
      inconsistent.Add(where + "\"" + Shown(request.line) + "\": " + Shown(*known->second, 80) +
                       " then " + Shown(result.body, 80));
    }
  }
  // Counts every well-formed line in the plan, including lines never sent.
  std::unordered_map<Text, bool> asked;
  for (const PlannedRequest& request : plan)
    if (request.kind == RequestKind::WellFormed) asked[request.line] = true;
  verdict.distinctLines = asked.size();
  // A run of zero seconds reports zero instead of dividing by zero.
  verdict.requestsPerSecond = run.seconds > 0 ? static_cast<double>(verdict.sent) / run.seconds : 0;
  verdict.p50Ms = Percentile(latencies, 0.50);
  verdict.p99Ms = Percentile(latencies, 0.99);
  verdict.maxMs = Percentile(latencies, 1.0);

  std::vector<std::string>& faults = verdict.faults;
  if (!run.serviceEnded.empty())
    faults.push_back("the service ended during the run: " + run.serviceEnded);
  if (run.timeLimitReached)
    faults.push_back("time limit reached with " + std::to_string(plan.size() - verdict.sent) +
                     " requests not sent");
  wrongWellFormed.AppendTo(faults);
  wrongMalformed.AppendTo(faults);
  inconsistent.AppendTo(faults);
  // The after sample exists only if the service still ran, so these checks are skipped once it has
  // ended.
  if (run.serviceEnded.empty()) {
    const std::int64_t limit = ServiceMemoryLimitKb(run.before.serviceKb, bound);
    // Fewer descriptors after the run pass, but any change in the thread count is a fault.
    if (run.after.descriptors > run.before.descriptors)
      faults.push_back("the service's open descriptors grew from " +
                       std::to_string(run.before.descriptors) + " to " +
                       std::to_string(run.after.descriptors));
    if (run.after.threads != run.before.threads)
      faults.push_back("the service's threads went from " + std::to_string(run.before.threads) +
                       " to " + std::to_string(run.after.threads));
    // A negative reading on either side is its own fault, not a comparison against the bound.
    if (run.before.serviceKb < 0 || run.after.serviceKb < 0) {
      faults.push_back("the service's memory could not be read");
    } else if (run.after.serviceKb > limit) {
      faults.push_back("service memory grew from " + Megabytes(run.before.serviceKb) + " to " +
                       Megabytes(run.after.serviceKb) + ", beyond the bound of " +
                       Megabytes(limit));
    }
  }
  return verdict;
}

std::string FormatLoadReport(const LoadRun& run, const LoadVerdict& verdict,
                             const MemoryBound& bound) {
  char line[256];
  std::string report;
  std::snprintf(line, sizeof line,
                "requests: %zu sent in %.1f s, %.0f requests/s\n"
                "well-formed: %zu, %zu answered right, %zu distinct lines asked for\n"
                "malformed: %zu, %zu answered as they should be\n"
                "latency of well-formed requests: p50 %.2f ms, p99 %.2f ms, max %.2f ms\n",
                verdict.sent, run.seconds, verdict.requestsPerSecond, verdict.wellFormed,
                verdict.wellFormedRight, verdict.distinctLines, verdict.malformed,
                verdict.malformedRight, verdict.p50Ms, verdict.p99Ms, verdict.maxMs);
  report += line;
  report += "outcomes:\n";
  for (const auto& [label, count] : verdict.outcomes)
    report += "  " + label + ": " + std::to_string(count) + "\n";
  report += "resident memory (VmRSS; Pss shares out what processes hold in common):\n";
  report += MemoryLine("before", run.before);
  report += MemoryLine("middle", run.middle);
  // The trailing space in "after " lines its figures up with "before" and "middle".
  report += MemoryLine("after ", run.after);
  report += "  peak:   service " + Megabytes(run.peakServiceKb) + ", pipelines " +
            Megabytes(run.peakPipelinesKb) + "\n";
  std::snprintf(line, sizeof line, "  bound:  service after <= %.1f x before + ", bound.factor);
  // Uses the same formula JudgeLoad applied, so the printed limit is the one checked.
  report += line + Megabytes(bound.slackKb) + " = " +
            Megabytes(ServiceMemoryLimitKb(run.before.serviceKb, bound)) + "\n";
  // PASS depends only on the fault list; counts and latencies above never fail a run by
  // themselves.
  if (verdict.faults.empty()) {
    report += "verdict: PASS\n";
  } else {
    report += "verdict: FAIL\n";
    for (const std::string& fault : verdict.faults) report += "  " + fault + "\n";
  }
  return report;
}

// A request's log line, "vokabino-translate: PEER METHOD STATUS ...", with status 503.
// Only that word counts: "503" elsewhere ("... 503 ms after start") is no status.
bool AnsweredWith503(std::string_view line) {
  const std::string_view prefix = "vokabino-translate: ";
  if (!line.starts_with(prefix)) return false;
  line.remove_prefix(prefix.size());
  for (int word = 0; word < 2; ++word) {
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos) return false;
    line.remove_prefix(space + 1);
  }
  return line.starts_with("503 ") || line == "503";
}

std::vector<std::string> TroubleInServiceLog(const std::string& log, std::size_t limit) {
  std::vector<std::string> trouble;
  std::size_t start = 0;
  // Stops once limit lines are found, so a limit of 0 returns nothing; a last line with no newline
  // is still examined.
  while (start < log.size() && trouble.size() < limit) {
    std::size_t end = log.find('\n', start);
    if (end == std::string::npos) end = log.size();
    const std::string_view line(log.data() + start, end - start);
    // The first three are plain substring tests anywhere in the line, unlike the 503 test, which
    // needs the request log prefix.
    if (line.find(" died") != std::string_view::npos ||
        line.find(" timed out") != std::string_view::npos ||
        line.find("restart failed") != std::string_view::npos ||
        AnsweredWith503(line))
      trouble.emplace_back(line);
    // After the last line start becomes size + 1, which ends the loop.
    start = end + 1;
  }
  return trouble;
}

}  // namespace vokabino
