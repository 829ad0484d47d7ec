/*
 * Runs the translation service binary as a child in its own process group and gathers its standard
 * error on a background thread into a shared log guarded by a mutex. StartService must come first:
 * it learns the port from the "ready on" line, and StopService, the log readers and the destructor
 * then rely on the pid and thread it leaves. StopService asks for a clean exit with SIGTERM and
 * reaps; the destructor kills the whole group of anything still running. Smaller helpers send raw
 * bytes over loopback, read a process's name, build a client config and manage a scratch
 * directory.
 */
#include "service_process.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

extern char** environ;

namespace vokabino::testing_support {
namespace {

using Clock = std::chrono::steady_clock;

// Polls waitpid every 10 ms; false when the deadline passes or waitpid fails, and status is filled
// only when the child was reaped.
bool ExitedWithin(pid_t pid, std::chrono::milliseconds within, int& status) {
  const auto deadline = Clock::now() + within;
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return true;
    if (done < 0) return false;
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace

// pid stays above zero only while the child is unreaped; the start and stop paths set it to -1
// once they reap.
ServiceProcess::~ServiceProcess() {
  if (pid > 0) {
    // The whole group: pipeline stages left behind by a service that died
    // would hold its standard error open and the log reader with it.
    kill(-pid, SIGKILL);
    kill(pid, SIGKILL);
    // Reaping first matters: the reader thread below ends only at end of file, once every holder
    // of the pipe's write end has gone.
    waitpid(pid, nullptr, 0);
  }
  if (logReader.joinable()) logReader.join();
}

bool StartService(ServiceProcess& service, const std::vector<std::string>& environment,
                  std::chrono::seconds readyWithin) {
  int errPipe[2];
  // O_CLOEXEC keeps the read end out of the child; dup2 gives the copy on standard error no such
  // flag, so that copy survives exec.
  if (pipe2(errPipe, O_CLOEXEC) != 0) return false;
  std::vector<std::string> env;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    // Upstream variables from the test's own environment are dropped, and the caller's entries are
    // appended after, so only a test can turn an upstream on.
    if (std::strncmp(*entry, "VOKABINO_UPSTREAM", 17) != 0) env.emplace_back(*entry);
  }
  env.insert(env.end(), environment.begin(), environment.end());
  std::vector<char*> envp;
  // Everything exec needs is built before fork, since the child of a threaded process should do
  // little more than exec; envp and argv point into env, program and extra, which live until exec.
  for (std::string& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string program = service.program.empty() ? VOKABINO_TRANSLATE_PATH : service.program;
  std::string portArg = "--port";
  std::string zero = "0";
  std::vector<std::string> extra = service.arguments;
  // Port 0 lets the system choose; the real port is read from the log.
  std::vector<char*> argv = {program.data(), portArg.data(), zero.data()};
  for (std::string& argument : extra) argv.push_back(argument.data());
  argv.push_back(nullptr);

  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);  // its own group, so that a test can end it with its stages
    dup2(errPipe[1], STDERR_FILENO);
    execve(argv[0], argv.data(), envp.data());
    // If exec fails the child exits with 127 and the wait loop below returns false.
    _exit(127);
  }
  // The parent drops its write end so the reader sees end of file once the service and its stages
  // close theirs.
  close(errPipe[1]);
  if (pid < 0) {
    close(errPipe[0]);
    return false;
  }
  service.pid = pid;
  const int readEnd = errPipe[0];
  // The thread holds service by reference, so service must outlive it; StopService or the
  // destructor joins it.
  service.logReader = std::thread([&service, readEnd] {
    char buffer[4096];
    for (;;) {
      const ssize_t got = read(readEnd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      std::lock_guard<std::mutex> guard(service.logLock);
      service.log.append(buffer, static_cast<std::size_t>(got));
    }
    close(readEnd);
  });

  const std::string marker = "ready on http://127.0.0.1:";
  const auto deadline = Clock::now() + readyWithin;
  while (Clock::now() < deadline) {
    {
      std::lock_guard<std::mutex> guard(service.logLock);
      const std::size_t at = service.log.find(marker);
      if (at != std::string::npos) {
        // atoi reads the digits after the marker's colon and stops at the slash that follows.
        service.port = std::atoi(service.log.c_str() + at + marker.size());
        return service.port > 0;
      }
    }
    int status = 0;
    // A child that exits before saying it is ready is reaped here and pid cleared, so the
    // destructor will not signal a reused pid.
    if (waitpid(pid, &status, WNOHANG) == pid) {
      service.pid = -1;
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // On timeout pid is kept, so the destructor still kills the group.
  return false;
}

int StopService(ServiceProcess& service, std::chrono::seconds within) {
  // -1 when nothing is running, when the child does not exit in time (pid is kept for the
  // destructor), or when it ended by a signal.
  if (service.pid <= 0) return -1;
  kill(service.pid, SIGTERM);
  int status = 0;
  const bool exited = ExitedWithin(service.pid, within, status);
  if (!exited) return -1;
  service.pid = -1;
  if (service.logReader.joinable()) service.logReader.join();
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ServiceLog(ServiceProcess& service) {
  std::lock_guard<std::mutex> guard(service.logLock);
  return service.log;
}

// Returns the log on success or after 30 seconds, whichever comes first, so callers must check the
// log themselves.
std::string LogOnceItHolds(ServiceProcess& service,
                           const std::function<bool(const std::string&)>& holds) {
  const auto deadline = Clock::now() + std::chrono::seconds(30);
  for (;;) {
    std::string log = ServiceLog(service);
    if (holds(log) || Clock::now() > deadline) return log;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

std::string LogOnceItHas(ServiceProcess& service, const std::string& part, std::size_t times) {
  return LogOnceItHolds(service, [&](const std::string& log) {
    std::size_t found = 0;
    // Searching again from at + 1 counts overlapping occurrences too.
    for (std::size_t at = log.find(part); at != std::string::npos; at = log.find(part, at + 1))
      ++found;
    return found >= times;
  });
}


// The name is cut at the first newline; empty when the process is gone.
std::string ProcessName(pid_t pid) {
  // read(2), not a stream: a stream throws when the process ends under the read.
  const int fd = open(("/proc/" + std::to_string(pid) + "/comm").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  char buffer[64];
  const ssize_t got = read(fd, buffer, sizeof buffer);
  close(fd);
  std::string name(buffer, got > 0 ? static_cast<std::size_t>(got) : 0);
  if (const std::size_t end = name.find('\n'); end != std::string::npos) name.resize(end);
  return name;
}

TranslationConfig ClientConfig(const ServiceProcess& service, const std::string& scratchPath) {
  TranslationConfig config;
  config.host = "127.0.0.1:" + std::to_string(service.port);
  config.scratchPath = scratchPath;
  return config;
}

// Returns an empty reply when connect fails; otherwise whatever arrives before end of stream, an
// error or 15 seconds.
std::string RawExchange(int port, const std::string& bytes) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string reply;
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return reply;
  }
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t wrote = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (wrote <= 0) break;  // the service may refuse and close before reading it all
    sent += static_cast<std::size_t>(wrote);
  }
  // Closing the write half tells the service the request is complete while the reply can still be
  // read.
  shutdown(fd, SHUT_WR);
  const auto deadline = Clock::now() + std::chrono::seconds(15);
  char buffer[4096];
  while (Clock::now() < deadline) {
    pollfd ready = {fd, POLLIN, 0};
    if (poll(&ready, 1, 100) <= 0) continue;
    const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
    if (got <= 0) break;
    reply.append(buffer, static_cast<std::size_t>(got));
  }
  close(fd);
  return reply;
}

// When mkdtemp fails path stays empty and the destructor removes nothing.
ScratchDirectory::ScratchDirectory() {
  char pattern[] = "/tmp/vokabino-server-test-XXXXXX";
  if (mkdtemp(pattern) != nullptr) path = pattern;
}

ScratchDirectory::~ScratchDirectory() {
  if (!path.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
}

}  // namespace vokabino::testing_support
