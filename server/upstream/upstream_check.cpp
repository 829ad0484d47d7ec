/*
 * Turns the outcome of one test request into a single sentence and a works flag for the check
 * command. A French answer counts as working only when it came within config.budget. Each failure
 * kind maps to its own hint, and URLs are shown through UrlForLog so user info and query stay out
 * of the text.
 */
#include "server/upstream/upstream_check.h"

namespace vokabino {

// Rounds to the nearest tenth: 2450 ms gives (2450+50)/100 = 25 tenths, shown as "2.5 s", while
// 2449 ms gives 24, shown as "2.4 s".
std::string SecondsText(std::chrono::milliseconds duration) {
  const long long tenths = (duration.count() + 50) / 100;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s";
}

// The status suffix is built once but only some messages use it; TimedOut and Unreachable leave it
// out.
UpstreamVerdict JudgeUpstreamTry(const UpstreamConfig& config, const UpstreamOutcome& outcome) {
  const std::string engine = UpstreamEngineTitle(config.kind, config.model);
  const std::string url = UrlForLog(UpstreamUrl(config));
  const std::string status = " (status " + std::to_string(outcome.status) + ")";
  UpstreamVerdict verdict;
  if (outcome.french) {
    // A late answer still fails the check, because a pause would already have shown Apertium's
    // French.
    if (outcome.took > config.budget) {
      verdict.verdict = "no answer within " + SecondsText(config.budget) + ": " + engine +
                        " took " + SecondsText(outcome.took) +
                        ", so pauses get Apertium's French first (raise budget_ms?)";
      return verdict;
    }
    verdict.works = true;
    verdict.verdict = engine + " answered in " + std::to_string(outcome.took.count()) + " ms";
    return verdict;
  }
  switch (outcome.failure) {
    case UpstreamFailure::TimedOut:
      verdict.verdict = "no answer within " + SecondsText(config.budget) + " from " + url;
      break;
    case UpstreamFailure::Refused:
      verdict.verdict = "the key was refused" + status + ": check key in the settings";
      break;
    case UpstreamFailure::NotFound:
      verdict.verdict = engine + " is not available at " + url + status +
                        ": check model in the settings (for Ollama: ollama pull " + config.model +
                        ")";
      break;
    case UpstreamFailure::NoRoute:
      verdict.verdict =
          url + " has no " + std::string(UpstreamKindName(config.kind)) + " service" + status +
          (config.kind == UpstreamKind::OpenAI
               ? ": check url in the settings (the server's address, e.g. http://127.0.0.1:11434 "
                 "for Ollama; /v1 is added when it has no path)"
               : ": check url in the settings");
      break;
    case UpstreamFailure::QuotaUsed:
      verdict.verdict = "DeepL's quota for this key is used up" + status +
                        ": Apertium answers until it is renewed (see your DeepL account)";
      break;
    // The hint names the address that DeepLUrlForKey picks from the key, never the key itself.
    case UpstreamFailure::WrongEndpoint:
      verdict.verdict = "DeepL says the key belongs to its other address" + status +
                        ": this key's is " + DeepLUrlForKey(config.key) +
                        "; leave url out of the settings to have it chosen";
      break;
    case UpstreamFailure::Unreachable:
      verdict.verdict = "no connection to " + url + " (" + outcome.problem + ")";
      break;
    case UpstreamFailure::Throttled:
      verdict.verdict = engine + " says too many requests" + status + ": try again later";
      break;
    case UpstreamFailure::ServerError:
      verdict.verdict = engine + " failed" + status;
      break;
    case UpstreamFailure::BadAnswer:
      verdict.verdict = engine + " answered without a translation (" + outcome.problem +
                        "): is url the right kind of service?";
      break;
    case UpstreamFailure::Other:
      verdict.verdict = engine + " answered" + status + " (" + outcome.problem + ")";
      break;
    // Stopped and None share the generic sentence with the status, since neither has a hint of its
    // own.
    case UpstreamFailure::Stopped:
    case UpstreamFailure::None:
      verdict.verdict = engine + " answered" + status;
      break;
  }
  return verdict;
}

}  // namespace vokabino
