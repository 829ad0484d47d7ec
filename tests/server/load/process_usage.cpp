#include "tests/server/load/process_usage.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

namespace vokabino {
namespace {

// A small /proc file whole, or nullopt. Plain read(2), never a stream: a process
// that ends between the open and the read makes read fail with ESRCH, which
// std::filebuf turns into an exception (and an exception on the load run's
// watcher thread once ended the whole test with std::terminate).
std::optional<std::string> ReadProcFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  close(fd);
  return text;
}

// The number after "name:" in a /proc file of "name: value [kB]" lines, or -1.
std::int64_t NumberField(const std::string& path, const std::string& name) {
  const std::optional<std::string> text = ReadProcFile(path);
  if (!text) return -1;
  const std::string key = name + ":";
  for (std::size_t at = 0; at < text->size();) {
    const std::size_t end = std::min(text->find('\n', at), text->size());
    if (text->compare(at, key.size(), key) == 0)
      return std::strtoll(text->c_str() + at + key.size(), nullptr, 10);
    at = end + 1;
  }
  return -1;
}

}  // namespace

std::int64_t ResidentKilobytes(pid_t pid) {
  return NumberField("/proc/" + std::to_string(pid) + "/status", "VmRSS");
}

std::int64_t ProportionalKilobytes(pid_t pid) {
  return NumberField("/proc/" + std::to_string(pid) + "/smaps_rollup", "Pss");
}

int OpenDescriptors(pid_t pid) {
  DIR* fds = opendir(("/proc/" + std::to_string(pid) + "/fd").c_str());
  if (fds == nullptr) return -1;
  int count = 0;
  while (dirent* entry = readdir(fds))
    if (entry->d_name[0] != '.') ++count;
  closedir(fds);
  return count;
}

int ThreadCount(pid_t pid) {
  return static_cast<int>(NumberField("/proc/" + std::to_string(pid) + "/status", "Threads"));
}

std::vector<pid_t> ChildPids(pid_t parent) {
  std::vector<pid_t> children;
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return children;
  while (dirent* entry = readdir(proc)) {
    const pid_t pid = std::atoi(entry->d_name);
    if (pid <= 0) continue;
    const std::string text =
        ReadProcFile("/proc/" + std::string(entry->d_name) + "/stat").value_or("");
    // "pid (comm) state ppid ...": comm may hold spaces, so read after the last ")".
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(text.substr(close + 1));
    std::string state;
    pid_t ppid = 0;
    rest >> state >> ppid;
    if (ppid == parent && state != "Z") children.push_back(pid);
  }
  closedir(proc);
  std::sort(children.begin(), children.end());
  return children;
}

std::vector<pid_t> DescendantPids(pid_t root) {
  std::vector<pid_t> found;
  std::vector<pid_t> toVisit = {root};
  while (!toVisit.empty()) {
    const pid_t parent = toVisit.back();
    toVisit.pop_back();
    for (const pid_t child : ChildPids(parent)) {
      found.push_back(child);
      toVisit.push_back(child);
    }
  }
  return found;
}

ServiceUsage SampleServiceUsage(pid_t service, bool withProportional) {
  ServiceUsage sample;
  sample.serviceKb = ResidentKilobytes(service);
  sample.descriptors = OpenDescriptors(service);
  sample.threads = ThreadCount(service);
  if (withProportional) {
    sample.serviceProportionalKb = ProportionalKilobytes(service);
    sample.pipelinesProportionalKb = 0;
  }
  for (const pid_t stage : DescendantPids(service)) {
    const std::int64_t resident = ResidentKilobytes(stage);
    if (resident < 0) continue;  // ended between the listing and now
    sample.pipelinesKb += resident;
    ++sample.pipelineProcesses;
    if (withProportional) {
      const std::int64_t proportional = ProportionalKilobytes(stage);
      if (proportional > 0) sample.pipelinesProportionalKb += proportional;
    }
  }
  return sample;
}

}  // namespace vokabino
