#pragma once
// Helpers of the window tests: the headless screen, letting queued messages through, and
// acting from inside a modal loop.

#include <functional>

#include "platform/user/dialog.h"

namespace window_tests {

// Handles every message that is waiting now (not the ones they queue in turn).
void DrainMessages();
// Runs `action` from the loop that will next take messages (a modal run's).
void WhenRunning(std::function<void()> action);
// Queues a key press for the focus window as the keyboard would.
void PressKey(int virtualKey, char character = 0, unsigned modifiers = 0);

}  // namespace window_tests
