// Window and dialog objects: set-up, handler binding, the default closing by OK and
// Cancel, can-close, class registration, the application's loop and its failure report;
// and the 3D look that CTL3D switches on.

#include <gtest/gtest.h>

#include "platform/ctl3d/ctl3d.h"
#include "platform/framework/application.h"
#include "platform/user/control_actions.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"
#include "platform/user/painting.h"
#include "window_test_support.h"

namespace {

using namespace w16;
using window_tests::DrainMessages;
using window_tests::WhenRunning;

// Takes dialogs through their whole life: made, pressed, refused a close, run modally or as an
// application's main window, and painted flat or gray. A dialog made with Create is driven
// directly by the test, while Execute, Run and the error box hold the caller, so their answer is
// queued with WhenRunning beforehand and given from inside the loop. MainDialog counts what the
// framework asks of it. Window classes and the CTL3D registration outlast a single dialog, so the
// order of steps within a test matters.
constexpr int kMain = 202;

class MainDialog : public DialogObject {
 public:
  explicit MainDialog(int templateId = kMain) : DialogObject(nullptr, templateId) {}
  std::string ClassName() const override { return "FrameworkMain"; }
  void GetWindowClass(WNDCLASS& wc) override {
    DialogObject::GetWindowClass(wc);
    ++classRequests;
  }
  // The base set-up runs first; the label is read after it, which shows that the controls and
  // their texts exist by then.
  void SetupWindow() override {
    DialogObject::SetupWindow();
    ++setups;
    labelAtSetup = GetDlgItemText(Handle(), 105, 256);
  }
  // Asked by the default closing; false keeps the dialog open.
  bool CanClose() override { return closable; }

  int setups = 0;
  int classRequests = 0;
  bool closable = true;
  std::string labelAtSetup;
};

void Press(HWND dialog, int id) { ClickButton(GetDlgItem(dialog, id)); }

TEST(DialogObject, SetUpOnceWithItsControlsAndClosedByOk) {
  MainDialog d;
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(d.setups, 1);
  EXPECT_EQ(d.labelAtSetup, "Label");
  std::string cls;
  GetClassName(d.Handle(), &cls);
  EXPECT_EQ(cls, "FrameworkMain");
  // Kept apart because the dialog's own handle is empty once it has closed.
  const HWND h = d.Handle();
  Press(h, IDOK);
  EXPECT_FALSE(IsWindow(h));
  EXPECT_FALSE(d.Handle());
  // The class exists from the first dialog on and is not asked for again.
  MainDialog second;
  ASSERT_TRUE(second.Create());
  // Only the second dialog is checked: whether the first one registers the class depends on the
  // tests run before it.
  EXPECT_EQ(second.classRequests, 0);
}

TEST(DialogObject, BoundHandlersReplaceTheDefault) {
  MainDialog d;
  int oks = 0;
  // This handler does not call the default, so OK only counts and the dialog stays open.
  d.OnCommand(IDOK, [&oks](Message&) { ++oks; });
  ASSERT_TRUE(d.Create());
  Press(d.Handle(), IDOK);
  EXPECT_EQ(oks, 1);
  EXPECT_TRUE(IsWindow(d.Handle()));
  // Cancel has no handler here, so it takes the default way and meets CanClose.
  d.closable = false;
  Press(d.Handle(), IDCANCEL);
  EXPECT_TRUE(IsWindow(d.Handle()));
  d.closable = true;
  SendMessage(d.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
  DrainMessages();
  EXPECT_FALSE(IsWindow(d.Handle()));
}

TEST(DialogObject, MessageHandlersSeeTheirMessageAndCanFallBackToTheDefault) {
  MainDialog d;
  std::vector<WPARAM> seen;
  d.OnMessage(WM_SYSCOMMAND, [&](Message& m) {
    seen.push_back(m.wParam);
    // 100 stops here; SC_CLOSE goes on to the default and closes the dialog.
    if (m.wParam != 100) d.DefaultProcessing(m);
  });
  ASSERT_TRUE(d.Create());
  SendMessage(d.Handle(), WM_SYSCOMMAND, 100, 0);
  EXPECT_TRUE(IsWindow(d.Handle()));
  SendMessage(d.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
  DrainMessages();
  EXPECT_EQ(seen, (std::vector<WPARAM>{100, SC_CLOSE}));
  EXPECT_FALSE(IsWindow(d.Handle()));
}

TEST(DialogObject, ModalRunEndsWithTheButtonPressed) {
  MainDialog about;
  WhenRunning([] { Press(GetActiveWindow(), IDCANCEL); });
  EXPECT_EQ(about.Execute(), IDCANCEL);
  EXPECT_FALSE(about.Handle());
}

TEST(Application, RunEndsWhenTheMainWindowCloses) {
  Application app("Test");
  // The application owns the dialog from here on, so the test reaches it through MainWindow.
  app.SetMainWindow(std::make_unique<MainDialog>());
  WhenRunning([&app] {
    EXPECT_TRUE(IsWindowVisible(app.MainWindow()->Handle()));
    Press(app.MainWindow()->Handle(), IDCANCEL);
  });
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(Application::Current(), &app);
}

TEST(Application, AWindowThatCannotBeMadeIsReported) {
  Application app("Test");
  // No dialog can be made from this template number, which brings up the error box.
  MainDialog missing(4242);
  std::string question;
  WhenRunning([&question] {
    question = GetWindowText(GetActiveWindow(), 64) + ": " + GetDlgItemText(GetActiveWindow(), -1, 64);
    Press(GetActiveWindow(), IDYES);
  });
  EXPECT_FALSE(app.MakeWindow(missing));
  // The caption and the added colon and blank are 19 characters; the text after them is left open.
  EXPECT_EQ(question.substr(0, 19), "Application Error: ");
}

TEST(ApplicationDeathTest, NoEndsTheProgram) {
  Application app("Test");
  MainDialog missing(4242);
  // The statement runs in a child process, so the answer is queued inside it. An exit status keeps
  // only the low 8 bits, hence the mask on the expected code.
  EXPECT_EXIT(
      {
        WhenRunning([] { Press(GetActiveWindow(), IDNO); });
        app.MakeWindow(missing);
      },
      testing::ExitedWithCode(kInvalidWindowError & 0xFF), "");
}

COLORREF BackgroundOf(HWND dialog) {
  ShowWindow(dialog, SW_SHOW);
  // Paints at once; without it the pixel could be read before the background is drawn.
  UpdateWindow(dialog);
  HDC dc = GetDC(dialog);
  const COLORREF c = GetPixel(dc, 1, 1);
  ReleaseDC(dialog, dc);
  return c;
}

TEST(Ctl3d, GivesDialogsTheGrayLookOnlyWhileRegistered) {
  HDC none = nullptr;
  EXPECT_EQ(Ctl3dCtlColorEx(WM_CTLCOLOR, reinterpret_cast<WPARAM>(none), MAKELPARAM(0, CTLCOLOR_STATIC)), nullptr);
  MainDialog flat;
  ASSERT_TRUE(flat.Create());
  EXPECT_EQ(BackgroundOf(flat.Handle()), GetSysColor(COLOR_WINDOW));

  ASSERT_TRUE(Ctl3dRegister(GetProgramInstance()));
  ASSERT_TRUE(Ctl3dAutoSubclass(GetProgramInstance()));
  MainDialog gray;
  ASSERT_TRUE(gray.Create());
  EXPECT_EQ(BackgroundOf(gray.Handle()), GetSysColor(COLOR_BTNFACE));
  HDC dc = GetDC(gray.Handle());
  // The high word of lParam names the kind of control: a static gets the gray brush and a gray
  // text background in the DC, an edit gets null.
  EXPECT_EQ(Ctl3dCtlColorEx(WM_CTLCOLOR, reinterpret_cast<WPARAM>(dc), MAKELPARAM(0, CTLCOLOR_STATIC)),
            GetSysColorBrush(COLOR_BTNFACE));
  EXPECT_EQ(GetBkColor(dc), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(Ctl3dCtlColorEx(WM_CTLCOLOR, reinterpret_cast<WPARAM>(dc), MAKELPARAM(0, CTLCOLOR_EDIT)), nullptr);
  EXPECT_EQ(Ctl3dCtlColorEx(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0), nullptr);
  ReleaseDC(gray.Handle(), dc);

  // An existing flat dialog turns gray with Ctl3dSubclassDlg.
  EXPECT_TRUE(Ctl3dSubclassDlg(flat.Handle(), CTL3D_ALL));
  // This dialog was already painted flat, so the gray pixel also shows that it was painted anew.
  EXPECT_EQ(BackgroundOf(flat.Handle()), GetSysColor(COLOR_BTNFACE));

  ASSERT_TRUE(Ctl3dUnregister(GetProgramInstance()));
  // The first call ended the registration, so a second one has nothing to end.
  EXPECT_FALSE(Ctl3dUnregister(GetProgramInstance()));
  MainDialog again;
  ASSERT_TRUE(again.Create());
  EXPECT_EQ(BackgroundOf(again.Handle()), GetSysColor(COLOR_WINDOW));
}

}  // namespace
