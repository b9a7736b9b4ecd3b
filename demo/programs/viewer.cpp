// The photo viewer on the demo disc: a small program of the disc's own that the launcher
// starts. It shows what it would show and ends when the user closes it.

#include "platform/user/message_box.h"

int main() {
  w16::MessageBox(w16::HWND(), "Showing the 12 photos of this disc.\r\n\r\nPress OK to close the viewer.",
                  "Photo viewer", w16::MB_OK | w16::MB_ICONINFORMATION);
  return 0;
}
