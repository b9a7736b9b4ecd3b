/*
 * Drives a private X server from outside with command line tools and turns their output into
 * rectangles and surfaces. The X helpers go through RunX, which names the server in DISPLAY, and a
 * failed search or screenshot comes back as an empty result. Processor use is measured apart from
 * X, as the difference between two readings of the process's counters in /proc.
 */
#include "display/x_tools.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "support/temp_dir.h"

namespace display_test {

CommandResult RunX(const XServer& x, std::vector<std::string> argv) { return RunCommand(argv, {x.Env()}); }

std::optional<w16::RECT> FindXWindow(const XServer& x, const std::string& namePattern) {
  std::istringstream ids(RunX(x, {"xdotool", "search", "--name", namePattern}).out);
  std::string id;
  if (!std::getline(ids, id) || id.empty()) return std::nullopt;
  w16::RECT r{};
  std::istringstream lines(RunX(x, {"xdotool", "getwindowgeometry", "--shell", id}).out);
  for (std::string line; std::getline(lines, line);) {
    const int value = std::atoi(line.c_str() + line.find('=') + 1);
    if (line.rfind("X=", 0) == 0) r.left = value;
    if (line.rfind("Y=", 0) == 0) r.top = value;
    if (line.rfind("WIDTH=", 0) == 0) r.right = value;
    if (line.rfind("HEIGHT=", 0) == 0) r.bottom = value;
  }
  // Until here right and bottom hold width and height: X=40 with WIDTH=200 becomes right = 240
  // below.
  if (r.right <= 0 || r.bottom <= 0) return std::nullopt;
  r.right += r.left;
  r.bottom += r.top;
  return r;
}

w16::Surface XScreenshot(const XServer& x, const std::string& pngPath) {
  w16::Surface shot;
  RunX(x, {"import", "-window", "root", pngPath});
  w16::ReadPng(pngPath, shot);
  return shot;
}

void XClick(const XServer& x, w16::POINT at, int count) {
  RunX(x, {"xdotool", "mousemove", std::to_string(at.x), std::to_string(at.y), "click", "--repeat",
           std::to_string(count), "--delay", "80", "1"});
}

long CpuTicks(pid_t pid) {
  const std::string text = testing_support::ReadFile("/proc/" + std::to_string(pid) + "/stat");
  // The fields after the command name, which is in parentheses and may hold blanks.
  const std::size_t nameEnd = text.rfind(')');
  if (nameEnd == std::string::npos) return 0;
  std::istringstream fields(text.substr(nameEnd + 1));
  std::string field;
  long ticks = 0;
  // Counting starts at 3 because the state, the third field of the stat line, follows the name.
  for (int i = 3; fields >> field && i <= 15; ++i) {
    if (i >= 14) ticks += std::stol(field);  // user and system time
  }
  return ticks;
}

double CpuShareOver(pid_t pid, int seconds) {
  const long before = CpuTicks(pid);
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  // At 100 ticks a second, 4 ticks over 5 seconds give 4 / 500 = 0.008.
  return static_cast<double>(CpuTicks(pid) - before) / (seconds * sysconf(_SC_CLK_TCK));
}

}  // namespace display_test
