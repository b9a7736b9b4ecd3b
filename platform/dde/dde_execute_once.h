#pragma once
// One command sent to a service the way the era's installers did: a DDE instance and a
// conversation of its own, one execute, and both ended again.

#include <string_view>

#include "platform/dde/ddeml.h"

namespace w16 {

enum class ExecuteOutcome { Done, NotDone, NoServer };

// Sends `command` (a NUL is added) to the service on the topic of the same name, waiting
// at most timeoutMs for the answer. NotDone covers a refusal and a time-out alike: either
// way the client does not know the command was carried out.
ExecuteOutcome DdeExecuteOnce(std::string_view service, std::string_view command, DWORD timeoutMs);

}  // namespace w16
