#pragma once
// Helpers for tests that run inside the private X session of with_x.sh.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "platform/ui_toolkit.h"

namespace vokabino {

// Runs a shell command in the background (xdotool scripts that answer a
// modal requester while the test is blocked inside it).
inline void RunInBackground(const std::string& command) {
  const std::string line = "(" + command + ") >/dev/null 2>&1 &";
  [[maybe_unused]] int rc = std::system(line.c_str());
}

inline int RunCommand(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str());
}

// Pumps the toolkit until done() holds or the time runs out. The limit is for a
// loaded two-core machine; it costs nothing when done() comes early.
inline bool PumpUntil(UiToolkit& toolkit, const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::milliseconds(30000)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    toolkit.ProcessOneEvent();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return done();
}

inline void Pump(UiToolkit& toolkit, std::chrono::milliseconds duration) {
  PumpUntil(toolkit, [] { return false; }, duration);
}

// What a shell command prints (stdout and stderr), for messages of failed waits.
inline std::string CommandOutput(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
  }
  return out;
}

// The windows xdotool finds by name, visible or not, and the active one: what a
// failed activation leaves to look at.
inline std::string WindowsNamed(const std::string& pattern) {
  return CommandOutput("echo named: $(xdotool search --name '" + pattern +
                       "'); echo visible: $(xdotool search --onlyvisible --name '" + pattern +
                       "'); echo active: $(xdotool getactivewindow)");
}

// Asks the window manager to activate the first visible window whose name
// matches the xdotool pattern, pumping the toolkit meanwhile, until it is the
// active window. A request made while the window is still being mapped is lost,
// so it is repeated every 200 ms.
inline bool ActivateWindow(UiToolkit& toolkit, const std::string& pattern,
                           std::chrono::milliseconds limit = std::chrono::milliseconds(30000)) {
  const std::string command = "id=$(xdotool search --onlyvisible --name '" + pattern +
                              "' | head -n1); [ -n \"$id\" ] && xdotool windowactivate \"$id\" && "
                              "sleep 0.05 && [ \"$(xdotool getactivewindow)\" = \"$id\" ]";
  auto next = std::chrono::steady_clock::now();
  return PumpUntil(
      toolkit,
      [&] {
        if (std::chrono::steady_clock::now() < next) return false;
        next = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        return RunCommand(command) == 0;
      },
      limit);
}

}  // namespace vokabino
