#pragma once
// The launch of the selected entry and the hidden wait for the program's end.

#include <cstdint>
#include <string_view>

#include "platform/framework/window_object.h"

// The launching dialog's timer: stops the timer, hides the dialog, runs the entry's command
// and waits for it; a failed start is reported and the launcher restarted with /E. Then
// the dialog closes, which ends the instance.
void LaunchSelectedEntry(w16::WindowObject& dialog);

// WinExec's result; with 32 or more, only once the started program has no instance left.
std::uint16_t RunAndWait(std::string_view commandLine, unsigned show);

// Handles every waiting message, as the main loop would. A nested call does nothing; a
// quit request ends the launcher at once with exit code 0.
void PumpWaitingMessages();
