// The slide show on the demo disc, the disc's second program.

#include "platform/user/message_box.h"

int main() {
  const int answer = w16::MessageBox(w16::HWND(), "Slide show of this disc's photos.\r\n\r\nStart again from the first slide?",
                                     "Slide show", w16::MB_YESNO | w16::MB_ICONQUESTION);
  return answer == w16::IDYES ? 0 : 1;
}
