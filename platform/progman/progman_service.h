#pragma once
// The Program Manager service: the DDE server for service and topic "PROGMAN" that keeps
// program groups and realises them as desktop menu entries.

#include <optional>
#include <string>
#include <string_view>

#include "platform/gdi/types.h"

namespace w16::progman {

class ProgmanState {
 public:
  // Carries out one execute's commands: all of them when the text parses whole (DDE_FACK,
  // or DDE_FNOTPROCESSED when one of them could not be done), none when it does not
  // (DDE_FNOTPROCESSED). Traced as progman-execute.
  WORD Execute(std::string_view data);

  bool ExitRequested() const { return exitRequested_; }
  const std::optional<std::string>& ActiveGroup() const { return active_; }

 private:
  std::optional<std::string> active_;  // lasts across conversations, as each command comes in its own
  bool exitRequested_ = false;
};

// Serves until ExitProgman; the process's exit code (1 when the service cannot start,
// for instance because another server holds it).
int RunProgmanService();

}  // namespace w16::progman
