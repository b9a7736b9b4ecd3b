#include "platform/automation/process_events.h"

#include "platform/automation/script_player.h"
#include "platform/trace/process_trace.h"

namespace w16 {

void AnnounceProcess() {
  static bool done = false;
  if (done) return;
  done = true;
  TraceProcessStartAndExit();
  StartScriptPlayer();
}

namespace {

// Every program linked with w16 announces itself before main; the library's link options
// pull this file in by the symbol below, whatever the program calls.
const bool announced = (AnnounceProcess(), true);

}  // namespace

}  // namespace w16

extern "C" const bool w16_announce_process = w16::announced;
