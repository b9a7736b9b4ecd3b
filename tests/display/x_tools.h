#pragma once
// The X tools the display tests look and act through: xdotool for windows, the pointer and
// keys, ImageMagick's import for screenshots; and the CPU time a process has used.

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "display/x_server.h"
#include "platform/display/display.h"

namespace display_test {

// Runs an X tool against the server.
CommandResult RunX(const XServer& x, std::vector<std::string> argv);
// The screen rectangle of the first X window whose name matches the pattern.
std::optional<w16::RECT> FindXWindow(const XServer& x, const std::string& namePattern);
// The whole X screen, taken through `pngPath` (an empty surface when it failed).
w16::Surface XScreenshot(const XServer& x, const std::string& pngPath);
// Left clicks at a screen point.
void XClick(const XServer& x, w16::POINT at, int count = 1);

// Clock ticks of user and system time the process has used so far.
long CpuTicks(pid_t pid);
// The share of one core the process uses over `seconds`.
double CpuShareOver(pid_t pid, int seconds);

}  // namespace display_test
