// The help window's own look: a title of its menu bar is shown selected while its menu is
// open, and the Search dialog's buttons hold their labels and focus boxes.

#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/help/help_menu_title.h"
#include "platform/help/help_viewer_ids.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/painting.h"

namespace {

using namespace w16;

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
  SendMessage(title, BM_SETSTATE, FALSE, 0);
  EXPECT_EQ(corner(), GetSysColor(COLOR_MENU));
  DestroyWindow(title);
}

// With the focus on a button, its label and dotted focus box keep clear of its bevel: no
// black pixel lies within 2 pixels of the inner edge (the border is black, the shadow
// dark gray and the light edge white).
TEST(HelpSearchDialog, ButtonLabelsAndFocusBoxesFitInside) {
  HWND dialog = CreateDialog(GetProgramInstance(), IDD_HELP_SEARCH, nullptr, {});
  ASSERT_TRUE(dialog);
  for (int id : {IDC_SEARCH_SHOW, IDCANCEL, IDOK}) {
    SCOPED_TRACE(id);
    HWND button = GetDlgItem(dialog, id);
    SetFocus(button);
    UpdateWindow(dialog);
    RECT rc;
    GetClientRect(button, &rc);
    HDC dc = GetDC(button);
    int crowding = 0;
    for (int y = 3; y < rc.bottom - 3; ++y)
      for (int x : {2, 3, static_cast<int>(rc.right) - 5, static_cast<int>(rc.right) - 4})
        crowding += GetPixel(dc, x, y) == RGB(0, 0, 0);
    ReleaseDC(button, dc);
    EXPECT_EQ(crowding, 0);
  }
  DestroyWindow(dialog);
}

}  // namespace
