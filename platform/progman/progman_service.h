#pragma once
// The Program Manager service: the DDE server for service and topic "PROGMAN" that keeps
// program groups and realises them as desktop menu entries.

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gdi/types.h"
#include "platform/progman/program_group.h"

namespace w16::progman {

class ProgmanState {
 public:
  // Carries out one execute's commands from the client process `client`: all of them when
  // the text parses whole (DDE_FACK, or DDE_FNOTPROCESSED when one of them could not be
  // done), none when it does not (DDE_FNOTPROCESSED). Traced as progman-execute.
  WORD Execute(std::string_view data, DWORD client = 0);

  // The group that a client's AddItem goes to. Each client has its own: an installer sends
  // every command in a conversation of its own, and installers running together never
  // add to each other's groups.
  std::optional<std::string> ActiveGroup(DWORD client = 0) const;
  // Clients with a session open (an active group, until their ExitProgman).
  std::size_t Sessions() const { return sessions_.size(); }

 private:
  using Clock = std::chrono::steady_clock;
  struct Session {
    std::optional<std::string> active;
    Clock::time_point lastUse;
  };

  // The groups, read from their files at the first execute and kept here after.
  std::map<std::string, ProgramGroup>& Groups();
  ProgramGroup* Find(std::string_view title);
  std::vector<ProgramGroup> All() const;
  void ForgetGoneClients();

  std::map<std::string, ProgramGroup> groups_;  // by TitleKey
  bool loaded_ = false;
  std::map<DWORD, Session> sessions_;
};

// Serves PROGMAN for this process's root. Started on demand (idleExit), it ends once no
// client has come for the idle time (W16_PROGMAN_IDLE_MS, one minute by default); by hand
// or from the service manager it serves until it is stopped. The process's exit code (1
// when the service cannot start, for instance because another server holds it).
int RunProgmanService(bool idleExit);

}  // namespace w16::progman
