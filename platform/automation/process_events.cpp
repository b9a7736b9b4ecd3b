#include "platform/automation/process_events.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/automation/script_player.h"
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

void AnnounceProcess() {
  static bool done = false;
  if (done) return;
  done = true;
  if (TraceEnabled()) {
    TraceStart();
    // on_exit hands the exit code over, whether main returns or exit() is called.
    ::on_exit(TraceExit, nullptr);
  }
  StartScriptPlayer();
}

namespace {

// Every program linked with w16 announces itself before main; the library's link options
// pull this file in by the symbol below, whatever the program calls.
const bool announced = (AnnounceProcess(), true);

}  // namespace

}  // namespace w16

extern "C" const bool w16_announce_process = w16::announced;
