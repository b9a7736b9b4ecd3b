// Dialogs from templates: items and their texts, list and combo messages, the dialog
// keyboard, the single-line edit's rule, and modal runs over a disabled owner.

#include <gtest/gtest.h>

#include <vector>

#include "platform/display/display.h"
#include "platform/display/input_event.h"
#include "platform/display/virtual_keys.h"
#include "platform/gdi/fonts.h"
#include "platform/gdi/sys_colors.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"
#include "window_test_support.h"

namespace {

using namespace w16;
using window_tests::DrainMessages;
using window_tests::PressKey;
using window_tests::WhenRunning;

constexpr int kForm = 200;
constexpr int kBare = 201;
constexpr int kSizes = 203;

// A modeless dialog that records the commands it is sent.
class FormTest : public testing::Test {
 protected:
  void SetUp() override {
    dialog = CreateDialog(GetProgramInstance(), kForm, nullptr, [this](HWND, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
      if (m == WM_COMMAND) commands.push_back({LOWORD(static_cast<DWORD>(wp)), HIWORD(static_cast<DWORD>(lp))});
      return m == WM_COMMAND;
    });
    ASSERT_TRUE(dialog);
    DrainMessages();
  }
  void TearDown() override {
    DestroyWindow(dialog);
    DrainMessages();
  }
  bool Commanded(int id, WORD code) const {
    for (const auto& c : commands)
      if (c.first == id && c.second == code) return true;
    return false;
  }
  int FocusId() const { return GetDlgCtrlID(GetFocus()); }

  HWND dialog;
  std::vector<std::pair<int, WORD>> commands;
};

TEST_F(FormTest, ControlsComeFromTheTemplateInDialogUnits) {
  EXPECT_TRUE(IsWindowVisible(dialog));
  EXPECT_EQ(GetActiveWindow(), dialog);
  RECT expected{50, 4, 60, 12};  // position, then size
  MapDialogRect(dialog, &expected);
  expected.right += expected.left;
  expected.bottom += expected.top;
  RECT rc;
  GetWindowRect(GetDlgItem(dialog, 101), &rc);
  POINT origin{0, 0};
  ClientToScreen(dialog, &origin);
  OffsetRect(&rc, -origin.x, -origin.y);
  EXPECT_EQ(rc, expected);
  // The first control with a tab stop has the focus.
  EXPECT_EQ(FocusId(), 101);
}

TEST_F(FormTest, ItemTextsKeepTheSizeRule) {
  SetDlgItemText(dialog, 105, std::string(300, 'x'));
  EXPECT_EQ(GetDlgItemText(dialog, 105, 256).size(), 255u);
  EXPECT_EQ(GetDlgItemText(dialog, 105, 81).size(), 80u);
  SetDlgItemText(dialog, 105, "Short");
  EXPECT_EQ(GetDlgItemText(dialog, 105, 256), "Short");
  EXPECT_EQ(GetDlgItemText(dialog, 4242, 256), "");
}

TEST_F(FormTest, ListAndComboKeepTheOrderOfAdding) {
  for (const char* item : {"C:", "A:", "B:"}) SendDlgItemMessage(dialog, 103, CB_ADDSTRING, 0, std::string(item));
  EXPECT_EQ(SendDlgItemMessage(dialog, 103, CB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(GetDlgItemText(dialog, 103, 256), "");  // nothing selected yet
  EXPECT_EQ(SendDlgItemMessage(dialog, 103, CB_SETCURSEL, 1, 0), 1);
  EXPECT_EQ(GetDlgItemText(dialog, 103, 256), "A:");
  EXPECT_EQ(SendDlgItemMessage(dialog, 103, CB_SETCURSEL, 7, 0), CB_ERR);

  EXPECT_EQ(SendDlgItemMessage(dialog, 104, LB_GETCURSEL, 0, 0), LB_ERR);
  EXPECT_EQ(SendDlgItemMessage(dialog, 104, LB_ADDSTRING, 0, std::string("Zeta")), 0);
  EXPECT_EQ(SendDlgItemMessage(dialog, 104, LB_ADDSTRING, 0, std::string("Alpha")), 1);
  SendDlgItemMessage(dialog, 104, LB_SETCURSEL, 1, 0);
  EXPECT_EQ(SendDlgItemMessage(dialog, 104, LB_GETCURSEL, 0, 0), 1);
  std::string text;
  EXPECT_EQ(SendDlgItemMessage(dialog, 104, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(&text)), 4);
  EXPECT_EQ(text, "Zeta");
  EXPECT_EQ(SendDlgItemMessage(dialog, 104, LB_GETTEXT, 9, reinterpret_cast<LPARAM>(&text)), LB_ERR);
}

// An owned dialog's template position counts from the owner's client-area origin.
TEST(OwnedDialog, PlacedFromTheOwnersClientArea) {
  HWND owner = CreateDialog(GetProgramInstance(), kBare, nullptr, {});
  MoveWindow(owner, 100, 80, 300, 200, FALSE);
  HWND owned = CreateDialog(GetProgramInstance(), kForm, owner, {});
  ASSERT_TRUE(owned);
  POINT ownerOrigin{0, 0}, ownedOrigin{0, 0};
  ClientToScreen(owner, &ownerOrigin);
  ClientToScreen(owned, &ownedOrigin);
  RECT offset{10, 10, 0, 0};  // the template's position
  MapDialogRect(owned, &offset);
  EXPECT_EQ(ownedOrigin.x, ownerOrigin.x + offset.left);
  EXPECT_EQ(ownedOrigin.y, ownerOrigin.y + offset.top);
  DestroyWindow(owned);
  DestroyWindow(owner);
}

// A dropped list takes the height its template gave the combo box, however few its items:
// its bottom border lies where the template's height ends.
TEST_F(FormTest, ADroppedListTakesTheTemplatesHeight) {
  for (const char* item : {"A:", "B:"}) SendDlgItemMessage(dialog, 103, CB_ADDSTRING, 0, std::string(item));
  SendDlgItemMessage(dialog, 103, CB_SHOWDROPDOWN, TRUE, 0);
  ASSERT_TRUE(SendDlgItemMessage(dialog, 103, CB_GETDROPPEDSTATE, 0, 0));
  DrainMessages();
  RECT units{50, 36, 40, 50};  // the template's position and size
  MapDialogRect(dialog, &units);
  RECT combo;
  GetWindowRect(GetDlgItem(dialog, 103), &combo);
  const Surface screen = Display().ComposeScreen();
  const int x = combo.left + 4, bottom = combo.top + units.bottom - 1;
  EXPECT_EQ(screen.GetPixel(x, bottom), RGB(0, 0, 0));          // the list's bottom border
  EXPECT_EQ(screen.GetPixel(x, bottom - 2), GetSysColor(COLOR_WINDOW));  // its empty rest
  SendDlgItemMessage(dialog, 103, CB_SHOWDROPDOWN, FALSE, 0);
}

// A list box shows its scroll bar only while its items do not fit; LBS_DISABLENOSCROLL
// keeps the bar (drawn disabled) and so keeps the client width.
TEST_F(FormTest, ListScrollBarOnlyWhenTheItemsDoNotFit) {
  HWND keeping = CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_DISABLENOSCROLL,
                              120, 50, 70, 40, dialog, 106, GetProgramInstance());
  SendMessage(keeping, WM_SETFONT, static_cast<WPARAM>(SendMessage(dialog, WM_GETFONT, 0, 0)), FALSE);
  struct Case {
    HWND list;
    int items;
    bool bar;
  };
  HWND plain = GetDlgItem(dialog, 104);
  const Case cases[] = {{plain, 0, false}, {plain, 2, false}, {plain, 20, true}, {plain, 1, false},
                        {keeping, 2, true}, {keeping, 20, true}};
  for (const Case& c : cases) {
    SendMessage(c.list, LB_RESETCONTENT, 0, 0);
    const std::string item = "Item";
    for (int i = 0; i < c.items; ++i) SendMessage(c.list, LB_ADDSTRING, 0, TextParam(&item));
    DrainMessages();
    RECT window, client;
    GetWindowRect(c.list, &window);
    GetClientRect(c.list, &client);
    const bool bar = GetWindowLong(c.list, GWL_STYLE) & WS_VSCROLL;
    EXPECT_EQ(bar, c.bar) << GetDlgCtrlID(c.list) << " with " << c.items << " items";
    EXPECT_EQ(client.right, window.right - window.left - 2 - (c.bar ? GetSystemMetrics(SM_CXVSCROLL) - 1 : 0));
  }
}

TEST_F(FormTest, TabWalksTheTabStopsBothWaysAndWraps) {
  std::vector<int> forward, backward;
  for (int i = 0; i < 7; ++i) {
    PressKey(VK_TAB, '\t');
    forward.push_back(FocusId());
  }
  EXPECT_EQ(forward, (std::vector<int>{102, 103, 104, 1, 2, 999, 101}));
  for (int i = 0; i < 3; ++i) {
    PressKey(VK_TAB, '\t', kModShift);
    backward.push_back(FocusId());
  }
  EXPECT_EQ(backward, (std::vector<int>{999, 2, 1}));
}

TEST_F(FormTest, EnterPressesTheDefaultButtonAndEscCancel) {
  PressKey(VK_RETURN, '\r');
  EXPECT_TRUE(Commanded(IDOK, BN_CLICKED));
  PressKey(VK_ESCAPE, 0x1B);
  EXPECT_TRUE(Commanded(IDCANCEL, BN_CLICKED));
  // Enter on another push button presses that one.
  SetFocus(GetDlgItem(dialog, 999));
  PressKey(VK_RETURN, '\r');
  EXPECT_TRUE(Commanded(999, BN_CLICKED));
}

// The heavy border is on the push button that Enter would press: the focused one, else
// the dialog's default button.
TEST_F(FormTest, TheDefaultBorderFollowsTheFocusAmongPushButtons) {
  const auto bordered = [this] {
    std::vector<int> ids;
    for (int id : {IDOK, IDCANCEL, 999})
      if ((GetWindowLong(GetDlgItem(dialog, id), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) ids.push_back(id);
    return ids;
  };
  const std::pair<int, std::vector<int>> steps[] = {
      {101, {IDOK}}, {IDCANCEL, {IDCANCEL}}, {999, {999}}, {104, {IDOK}}, {IDOK, {IDOK}}, {IDCANCEL, {IDCANCEL}}};
  for (const auto& [focus, expected] : steps) {
    SetFocus(GetDlgItem(dialog, focus));
    EXPECT_EQ(bordered(), expected) << "focus on " << focus;
  }
  PressKey(VK_TAB, '\t');  // to Help
  EXPECT_EQ(bordered(), std::vector<int>{999});
  PressKey(VK_TAB, '\t');  // to the edit: the border goes home
  EXPECT_EQ(bordered(), std::vector<int>{IDOK});
  PressKey(VK_RETURN, '\r');
  EXPECT_TRUE(Commanded(IDOK, BN_CLICKED));
  EXPECT_FALSE(Commanded(999, BN_CLICKED));
}

// With no default button in the template, the border leaves the push buttons with the
// focus: the button that last had it is not taken for the default.
TEST(DefaultBorder, GoesWithTheFocusWhenTheDialogHasNoDefault) {
  HWND dialog = CreateDialog(GetProgramInstance(), 204, nullptr, {});
  ASSERT_TRUE(dialog);
  const auto bordered = [dialog] {
    std::vector<int> ids;
    for (int id : {1, 2})
      if ((GetWindowLong(GetDlgItem(dialog, id), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) ids.push_back(id);
    return ids;
  };
  const std::pair<int, std::vector<int>> steps[] = {{1, {1}}, {101, {}}, {2, {2}}, {1, {1}}, {101, {}}};
  for (const auto& [focus, expected] : steps) {
    SetFocus(GetDlgItem(dialog, focus));
    EXPECT_EQ(bordered(), expected) << "focus on " << focus;
  }
  DestroyWindow(dialog);
}

TEST_F(FormTest, AltMnemonicPressesOrFocuses) {
  PressKey('H', 'h', kModAlt);
  EXPECT_TRUE(Commanded(999, BN_CLICKED));
  SetFocus(GetDlgItem(dialog, 104));
  PressKey('N', 'n', kModAlt);  // the label "&Name:" gives the focus to the edit after it
  EXPECT_EQ(FocusId(), 101);
}

TEST_F(FormTest, ADisabledDefaultButtonIsNotPressed) {
  EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
  PressKey(VK_RETURN, '\r');
  EXPECT_FALSE(Commanded(IDOK, BN_CLICKED));
}

TEST_F(FormTest, EditWithoutAutoScrollStopsTypingAtTheRightEdge) {
  HWND fixed = GetDlgItem(dialog, 101), scrolling = GetDlgItem(dialog, 102);
  const std::string longText(80, 'W');
  for (HWND edit : {fixed, scrolling}) {
    SetFocus(edit);
    for (char c : longText) PostMessage(edit, WM_CHAR, static_cast<unsigned char>(c), 1);
    DrainMessages();
  }
  const std::string typed = GetWindowText(fixed, 256);
  EXPECT_GT(typed.size(), 0u);
  EXPECT_LT(typed.size(), longText.size());
  EXPECT_TRUE(Commanded(101, EN_MAXTEXT));
  EXPECT_EQ(GetWindowText(scrolling, 256), longText);
  // Text set by the program is kept whole.
  SetWindowText(fixed, longText);
  EXPECT_EQ(GetWindowText(fixed, 256), longText);
}

TEST_F(FormTest, EditKeysAndBackspace) {
  HWND edit = GetDlgItem(dialog, 101);
  SetFocus(edit);
  for (char c : std::string("abc")) PostMessage(edit, WM_CHAR, static_cast<unsigned char>(c), 1);
  PostMessage(edit, WM_KEYDOWN, VK_LEFT, 1);
  PostMessage(edit, WM_CHAR, '\b', 1);
  PostMessage(edit, WM_CHAR, 'X', 1);
  DrainMessages();
  EXPECT_EQ(GetWindowText(edit, 256), "aXc");
  EXPECT_TRUE(Commanded(101, EN_CHANGE));
}

// Size in dialog units is converted apart from position: one height, one pixel height.
TEST(DialogUnits, ControlsOfOneSizeAreOneSizeWhereverTheyStand) {
  HWND dialog = CreateDialog(GetProgramInstance(), kSizes, nullptr, {});
  ASSERT_TRUE(dialog);
  RECT unit{0, 0, 40, 14};
  MapDialogRect(dialog, &unit);
  for (int id : {IDOK, IDCANCEL}) {
    RECT rc;
    GetWindowRect(GetDlgItem(dialog, id), &rc);
    EXPECT_EQ(rc.bottom - rc.top, unit.bottom) << "button " << id;
    EXPECT_EQ(rc.right - rc.left, unit.right) << "button " << id;
  }
  DestroyWindow(dialog);
}

// A filled edit that gets the focus as the dialog opens has its text selected, so that
// typing replaces it, as after Tab.
TEST(DialogOpening, TheFirstEditGetsTheFocusWithItsTextSelected) {
  HWND dialog = CreateDialog(GetProgramInstance(), kSizes, nullptr, [](HWND d, UINT m, WPARAM, LPARAM) -> LRESULT {
    if (m == WM_INITDIALOG) SetDlgItemText(d, 101, "D:\\VIEWER");
    return m == WM_INITDIALOG;
  });
  ASSERT_TRUE(dialog);
  DrainMessages();
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), 101);
  EXPECT_EQ(SendDlgItemMessage(dialog, 101, EM_GETSEL, 0, 0), MAKELPARAM(0, 9));
  DestroyWindow(dialog);
}

TEST(BareDialog, EnterSendsOkWhenThereIsNoButton) {
  std::vector<int> ids;
  HWND dialog = CreateDialog(GetProgramInstance(), kBare, nullptr, [&ids](HWND, UINT m, WPARAM wp, LPARAM) -> LRESULT {
    if (m == WM_COMMAND) ids.push_back(LOWORD(static_cast<DWORD>(wp)));
    return m == WM_COMMAND;
  });
  ASSERT_TRUE(dialog);
  DrainMessages();
  PressKey(VK_RETURN, '\r');
  EXPECT_EQ(ids, std::vector<int>{IDOK});
  DestroyWindow(dialog);
  EXPECT_FALSE(CreateDialog(GetProgramInstance(), 4242, nullptr, {}));
}

TEST(ModalDialog, DisablesItsOwnerAndReturnsTheEndResult) {
  HWND owner = CreateDialog(GetProgramInstance(), kBare, nullptr, {});
  DrainMessages();
  bool ownerEnabledDuringRun = true;
  WhenRunning([&] {
    ownerEnabledDuringRun = IsWindowEnabled(owner);
    EndDialog(GetActiveWindow(), 42);
  });
  EXPECT_EQ(DialogBox(GetProgramInstance(), kForm, owner, {}), 42);
  EXPECT_FALSE(ownerEnabledDuringRun);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(GetActiveWindow(), owner);
  EXPECT_EQ(DialogBox(GetProgramInstance(), 4242, owner, {}), -1);
  DestroyWindow(owner);
}

}  // namespace
