/*
 * Looks a service name up in a fixed table, without regard to case, and starts the w16 program
 * detached with the command listed beside it. The result tells only that a process was started,
 * not that it already answers, so a caller has to wait for its socket.
 */
#include "platform/dde/service_starter.h"

#include <unistd.h>

#include <string>
#include <vector>

#include "platform/dde/w16_program.h"
#include "platform/kernel/profile_document.h"
#include "platform/kernel/process_start.h"
#include "platform/trace/trace.h"

namespace w16 {

namespace {

struct KnownService {
  const char* service;
  const char* command;  // the w16 command that serves it until idle
};

constexpr KnownService kKnown[] = {{"PROGMAN", "progman"}};

}  // namespace

bool StartServiceProgram(std::string_view service) {
  for (const KnownService& known : kKnown) {
    if (!EqualNoCase(service, known.service)) continue;
    const std::string program = W16ProgramPath();
    const StartedProcess started =
        program.empty() ? StartedProcess{} : StartDetached({program, known.command}, "/");
    Trace("dde-start-service", {TraceField::Text("service", service), TraceField::Text("program", program),
                                TraceField::Number("ok", started.pid > 0)});
    // Closing the descriptor does not end the process; it only keeps this one from leaking it.
    if (started.pidfd >= 0) ::close(started.pidfd);
    return started.pid > 0;
  }
  return false;
}

}  // namespace w16
