#pragma once
// The Program Manager groups and items of the script, sent as DDE commands to the service
// "PROGMAN", one conversation per command. Every failure is silent.

#include <cstdint>
#include <functional>
#include <string>

#include "installer/install_state.h"

// Reads [ProgManGroups] and [ProgManItems] of state.scriptPath and sends their commands.
void CreateProgmanIcons(const InstallState& state);

// Each composes its command text and sends it; true when the execute was issued. A null
// text is written as empty.
bool ProgmanCreateGroup(const char* title, const char* groupFile);
bool ProgmanShowGroup(const char* title, std::int16_t showCommand);
bool ProgmanAddItem(const char* commandLine, const char* name, const char* iconPath,
                    std::int16_t iconIndex);
bool ProgmanExit(std::int16_t saveGroups);

// Where a failed command is noted besides the trace (the unattended installation's log):
// the command text and why ("no service", "no answer", "refused", "no DDE").
void NoteProgmanFailures(std::function<void(const std::string& command, const char* reason)> note);
