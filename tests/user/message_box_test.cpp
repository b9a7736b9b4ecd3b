// MessageBox: the buttons each flag value gives, what Esc answers, and the owner.

#include <gtest/gtest.h>

#include <vector>

#include "platform/display/display.h"
#include "platform/display/virtual_keys.h"
#include "platform/user/control_actions.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"
#include "window_test_support.h"

namespace {

using namespace w16;
using window_tests::WhenRunning;

// Opens real message boxes and answers them from inside. MessageBox does not return until its box
// is answered, so each test first queues a callback with WhenRunning; this finds the box as the
// active window, notes what it shows in the test's locals and clicks a button. The locals are
// checked after the call returns, and a callback that clicked nothing would leave the test
// waiting. Button ids are gathered in sibling order, so the expected lists fix the order as well
// as the set.
std::vector<int> ButtonIds(HWND box) {
  std::vector<int> ids;
  for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    std::string cls;
    GetClassName(c, &cls);
    if (cls == "BUTTON") ids.push_back(GetDlgCtrlID(c));
  }
  return ids;
}

struct FlagCase {
  UINT flags;
  std::vector<int> buttons;
  // Must be one of the buttons, as it is both the one clicked and the result expected.
  int press;
};

class MessageBoxFlags : public testing::TestWithParam<FlagCase> {};

TEST_P(MessageBoxFlags, ShowsItsButtonsAndReturnsThePressedOne) {
  std::vector<int> seen;
  WhenRunning([&] {
    HWND box = GetActiveWindow();
    seen = ButtonIds(box);
    ClickButton(GetDlgItem(box, GetParam().press));
  });
  EXPECT_EQ(MessageBox(nullptr, "Text", "Caption", GetParam().flags), GetParam().press);
  EXPECT_EQ(seen, GetParam().buttons);
}

// Retry/Cancel and Yes/No stand twice so that each of their buttons is pressed once; the icon
// flags add no button to the lists.
const FlagCase kFlags[] = {
    {MB_OK | MB_ICONEXCLAMATION, {IDOK}, IDOK},
    {MB_RETRYCANCEL | MB_ICONEXCLAMATION, {IDRETRY, IDCANCEL}, IDRETRY},
    {MB_RETRYCANCEL | MB_ICONEXCLAMATION, {IDRETRY, IDCANCEL}, IDCANCEL},
    {MB_YESNO | MB_ICONQUESTION, {IDYES, IDNO}, IDYES},
    {MB_YESNO | MB_ICONSTOP, {IDYES, IDNO}, IDNO},
    {MB_OK | MB_ICONINFORMATION, {IDOK}, IDOK},
    {MB_OKCANCEL, {IDOK, IDCANCEL}, IDCANCEL},
    {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}, IDIGNORE},
    {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}, IDNO},
};

INSTANTIATE_TEST_SUITE_P(Flags, MessageBoxFlags, testing::ValuesIn(kFlags));

struct EscapeCase {
  UINT flags;
  int answer;
};

class MessageBoxEscape : public testing::TestWithParam<EscapeCase> {};

// Esc answers Cancel where there is one, OK where OK is alone, and nothing otherwise.
TEST_P(MessageBoxEscape, Answers) {
  WhenRunning([] {
    HWND box = GetActiveWindow();
    // The handle is taken before the key, since Esc may close the box; the lookup of Yes then
    // finds nothing and no second click is made.
    window_tests::PressKey(VK_ESCAPE, 0x1B);
    // A box that Esc leaves open is answered with Yes.
    if (HWND yes = GetDlgItem(box, IDYES)) ClickButton(yes);
  });
  EXPECT_EQ(MessageBox(nullptr, "Esc?", "Caption", GetParam().flags), GetParam().answer);
}

// Yes in the last row comes from the fallback click: had Esc closed that box, the answer would
// have been another.
const EscapeCase kEscapes[] = {{MB_OK, IDOK}, {MB_RETRYCANCEL, IDCANCEL}, {MB_YESNO, IDYES}};

INSTANTIATE_TEST_SUITE_P(Flags, MessageBoxEscape, testing::ValuesIn(kEscapes));

// Both programs break lines with CR LF or LF CR; either order is one line break.
TEST(MessageBoxText, EitherOrderOfCarriageReturnAndLineFeedBreaksOneLine) {
  for (const char* text : {"One\r\nTwo", "One\n\rTwo", "One\nTwo", "One\rTwo"}) {
    std::string shown;
    WhenRunning([&shown] {
      // The box's text is the control with id -1.
      shown = GetDlgItemText(GetActiveWindow(), -1, 256);
      ClickButton(GetDlgItem(GetActiveWindow(), IDOK));
    });
    MessageBox(nullptr, text, "Caption", MB_OK);
    EXPECT_EQ(shown, "One\nTwo");
  }
}

// A box stays on the screen whatever its text: lines wrap at blanks, and a word longer
// than a line (a path) is broken between characters; no character is lost.
TEST(MessageBoxText, LongLinesWrapAndTheBoxStaysOnTheScreen) {
  // 207 characters without a blank, so it can only be broken inside the word.
  const std::string path = "D:\\" + std::string(200, 'P') + ".EXE";
  std::string words;
  for (int i = 0; i < 40; ++i) words += "word ";
  for (const std::string& line : {path, words, "Unable to execute the command:\r\n" + path + " /X"}) {
    RECT box{}, text{};
    std::string shown;
    WhenRunning([&] {
      HWND active = GetActiveWindow();
      GetWindowRect(active, &box);
      for (HWND c = GetWindow(active, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        std::string cls;
        GetClassName(c, &cls);
        // A static without text is passed over, so that it cannot replace the rectangle and text
        // already noted.
        if (cls != "STATIC" || GetWindowText(c, 1024).empty()) continue;
        GetWindowRect(c, &text);
        shown = GetWindowText(c, 1024);
      }
      ClickButton(GetDlgItem(active, IDOK));
    });
    MessageBox(nullptr, line, "Tuvo", MB_OK | MB_ICONEXCLAMATION);
    const SIZE screen = Display().ScreenSize();
    EXPECT_GE(box.left, 0) << line;
    EXPECT_LE(box.right, screen.cx) << line;
    // The text may take five eighths of the screen's width: 400 pixels of 640.
    EXPECT_LE(text.right - text.left, screen.cx * 5 / 8) << line;
    // Wrapping adds line feeds, so they are taken out here, and the line's own breaks below.
    // Blanks stay in both, so one lost at a wrap would show as a difference.
    std::erase(shown, '\n');
    std::string joined = line;
    std::erase(joined, '\r');
    std::erase(joined, '\n');
    EXPECT_EQ(shown, joined);
  }
}

TEST(MessageBoxOwner, IsDisabledWhileTheBoxIsOpen) {
  HWND owner = CreateDialog(GetProgramInstance(), 201, nullptr, {});
  window_tests::DrainMessages();
  // Starts as true, so the check below fails unless the callback really saw the owner disabled.
  bool ownerEnabled = true;
  HWND boxOwner;
  WhenRunning([&] {
    ownerEnabled = IsWindowEnabled(owner);
    boxOwner = GetWindow(GetActiveWindow(), GW_OWNER);
    ClickButton(GetDlgItem(GetActiveWindow(), IDOK));
  });
  EXPECT_EQ(MessageBox(owner, "Owned", "Caption", MB_OK), IDOK);
  EXPECT_FALSE(ownerEnabled);
  EXPECT_EQ(boxOwner, owner);
  EXPECT_TRUE(IsWindowEnabled(owner));
  // Closing the box hands the activation back to the owner.
  EXPECT_EQ(GetActiveWindow(), owner);
  DestroyWindow(owner);
}

}  // namespace
