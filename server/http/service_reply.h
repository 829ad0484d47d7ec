#pragma once
// What the service answers to one request, and what the log line says of it.
#include <cstddef>
#include <string>

namespace vokabino {

struct ServiceReply {
  int status = 200;
  std::string body;    // the whole reply body
  std::string engine;  // which answered: "cache", the upstream's kind ("deepl", "openai",
                       // "libretranslate"), "apertium", "none" (blank line) or empty on error
  std::string note;    // one line for the log: the reason of a refusal, or what failed
                       // on the way to an answer; empty when nothing did
  std::size_t textBytes = 0;  // length of the decoded line, when there was one
};

}  // namespace vokabino
