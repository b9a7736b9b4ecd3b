/*
 * Switches the tests to the headless screen, and gives them queued callbacks and key presses.
 */
#include "window_test_support.h"

#include <stdlib.h>

#include "platform/user/host_input.h"
#include "platform/user/posted_task.h"

namespace window_tests {

namespace {
// The tests draw on the headless screen whatever display the machine has.
const bool headless = (::setenv("W16_UI", "headless", 1), true);
}  // namespace

void DrainMessages() {
  w16::MSG msg;
  // The bound of 1000 ends the loop even when handling one message queues another without end.
  for (int i = 0; i < 1000 && w16::PeekMessage(&msg, nullptr, 0, 0, w16::PM_REMOVE); ++i) {
    if (!w16::IsDialogMessage(w16::GetActiveWindow(), &msg)) {
      w16::TranslateMessage(&msg);
      w16::DispatchMessage(&msg);
    }
  }
}

void WhenRunning(std::function<void()> action) { w16::PostTask(std::move(action)); }

void PressKey(int virtualKey, char character, unsigned modifiers) {
  // The unsigned cast keeps a character above 0x7F from turning negative.
  w16::PostKeyPress(virtualKey, static_cast<std::uint8_t>(character), modifiers);
  DrainMessages();
}

}  // namespace window_tests
