#include "platform/trace/process_trace.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/trace/trace.h"

namespace w16 {

namespace {

void TraceExit(int code, void*) { Trace("exit", {TraceField::Number("code", code)}); }

// The program and its arguments as the host started it (NUL-separated in /proc).
void TraceStart() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  const std::string cmdline = all.str();
  std::string program, args;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= cmdline.size(); ++i) {
    if (i < cmdline.size() && cmdline[i] != '\0') continue;
    if (i == start && i == cmdline.size()) break;
    const std::string part = cmdline.substr(start, i - start);
    if (start == 0) program = part;
    else args += (args.empty() ? "" : " ") + part;
    start = i + 1;
  }
  Trace("start", {TraceField::Text("program", program), TraceField::Text("args", args)});
}

}  // namespace

void TraceProcessStartAndExit() {
  static bool done = false;
  if (done || !TraceEnabled()) return;
  done = true;
  TraceStart();
  // on_exit hands the exit code over, whether main returns or exit() is called.
  ::on_exit(TraceExit, nullptr);
}

}  // namespace w16
