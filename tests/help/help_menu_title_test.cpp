// A title of the help window's menu bar is shown selected while its menu is open.

#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/help/help_menu_title.h"
#include "platform/user/message_queue.h"
#include "platform/user/painting.h"

namespace {

using namespace w16;

// Initialized before main runs, so the headless setting is in the environment before the test
// makes its window.
const bool headless = (::setenv("W16_UI", "headless", 1), true);

TEST(HelpMenuTitle, SelectedWhileItsMenuIsOpen) {
  WNDCLASS wc;
  wc.lpszClassName = "HelpMenuTitle";
  wc.lpfnWndProc = HelpMenuTitleProc;
  wc.cbWndExtra = kHelpMenuTitleExtra;
  RegisterClass(wc);
  HWND title = CreateWindow("HelpMenuTitle", "&File", WS_POPUP | WS_VISIBLE, 0, 0, 80, 18, nullptr, 0,
                            GetProgramInstance());
  ASSERT_TRUE(title);
  // UpdateWindow comes first because a state change may only mark the title for repainting;
  // reading the pixel without it could give the old colour. The DC is released on each call, so
  // the lambda can be used repeatedly.
  const auto corner = [title] {
    UpdateWindow(title);
    HDC dc = GetDC(title);
    const COLORREF c = GetPixel(dc, 1, 1);
    ReleaseDC(title, dc);
    return c;
  };
  EXPECT_EQ(corner(), GetSysColor(COLOR_MENU));
  SendMessage(title, BM_SETSTATE, TRUE, 0);
  EXPECT_EQ(corner(), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(SendMessage(title, BM_GETSTATE, 0, 0), 1);
  // Clearing the state must bring the menu colour back, not just stop further highlighting.
  SendMessage(title, BM_SETSTATE, FALSE, 0);
  EXPECT_EQ(corner(), GetSysColor(COLOR_MENU));
  DestroyWindow(title);
}

}  // namespace
