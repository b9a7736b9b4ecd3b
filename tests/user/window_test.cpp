// Window classes, windows, texts, words, subclassing, and the queue with its timers.

#include <gtest/gtest.h>

#include <vector>

#include "platform/display/display.h"
#include "platform/display/virtual_keys.h"
#include "platform/gdi/fonts.h"
#include "platform/gdi/sys_colors.h"
#include "platform/user/host_input.h"
#include "platform/user/menu.h"
#include "platform/user/message_queue.h"
#include "platform/user/painting.h"
#include "platform/user/present_pacer.h"
#include "platform/user/window.h"
#include "window_test_support.h"

namespace {

using namespace w16;

WNDCLASS PlainClass(const char* name) {
  WNDCLASS wc;
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = name;
  wc.cbWndExtra = 8;
  return wc;
}

HWND MakeWindow(const char* cls, const std::string& text = "Hello") {
  return CreateWindow(cls, text, WS_POPUP | WS_CAPTION, 10, 10, 200, 100, nullptr, 0, GetProgramInstance());
}

TEST(WindowClass, RegisteredOnceAndFoundWithoutRegardToCase) {
  ASSERT_TRUE(RegisterClass(PlainClass("ClassOne")));
  EXPECT_FALSE(RegisterClass(PlainClass("CLASSONE")));
  WNDCLASS found;
  ASSERT_TRUE(GetClassInfo(GetProgramInstance(), "classone", &found));
  EXPECT_EQ(found.cbWndExtra, 8);
  EXPECT_FALSE(GetClassInfo(GetProgramInstance(), "NoSuchClass", &found));
  EXPECT_FALSE(CreateWindow("NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, nullptr, 0, GetProgramInstance()));
  EXPECT_TRUE(GetClassInfo(GetProgramInstance(), "button", nullptr));
}

TEST(Window, TextsAreCutToTheRoomGiven) {
  RegisterClass(PlainClass("TextClass"));
  HWND w = MakeWindow("TextClass", "Hello");
  struct Case {
    int size;
    const char* text;
  } cases[] = {{0, ""}, {1, ""}, {4, "Hel"}, {6, "Hello"}, {256, "Hello"}};
  for (const auto& c : cases) EXPECT_EQ(GetWindowText(w, c.size), c.text) << c.size;
  EXPECT_TRUE(SetWindowText(w, "A longer caption"));
  EXPECT_EQ(GetWindowText(w, 256), "A longer caption");
  EXPECT_EQ(GetWindowTextLength(w), 16);
  DestroyWindow(w);
}

TEST(Window, AStaleHandleIsRefusedEverywhere) {
  RegisterClass(PlainClass("StaleClass"));
  HWND w = MakeWindow("StaleClass");
  ASSERT_TRUE(IsWindow(w));
  EXPECT_TRUE(DestroyWindow(w));
  EXPECT_FALSE(IsWindow(w));
  RECT rc;
  EXPECT_FALSE(GetWindowRect(w, &rc));
  EXPECT_FALSE(SetWindowText(w, "x"));
  EXPECT_EQ(GetWindowText(w, 10), "");
  EXPECT_FALSE(ShowWindow(w, SW_SHOW));
  EXPECT_FALSE(PostMessage(w, WM_USER, 0, 0));
  EXPECT_EQ(SendMessage(w, WM_GETTEXTLENGTH, 0, 0), 0);
  EXPECT_FALSE(DestroyWindow(w));
  // A handle made up from nothing is as unknown.
  EXPECT_FALSE(IsWindow(HWND(0x7777)));
}

TEST(Window, WordsAndExtraBytes) {
  RegisterClass(PlainClass("WordClass"));
  HWND parent = MakeWindow("WordClass");
  HWND child = CreateWindow("BUTTON", "OK", WS_CHILD | WS_VISIBLE, 1, 2, 30, 10, parent, 1000, GetProgramInstance());
  EXPECT_EQ(GetWindowWord(child, GWW_ID), 1000);
  EXPECT_EQ(GetDlgCtrlID(child), 1000);
  EXPECT_EQ(GetDlgItem(parent, 1000), child);
  EXPECT_EQ(GetParent(child), parent);
  EXPECT_EQ(SetWindowLong(parent, 4, 0x12345678), 0);
  EXPECT_EQ(GetWindowLong(parent, 4), 0x12345678);
  EXPECT_EQ(GetWindowWord(parent, 6), 0x1234);
  // Past the class's 8 extra bytes nothing is read or written.
  EXPECT_EQ(SetWindowLong(parent, 6, 1), 0);
  EXPECT_EQ(GetWindowLong(parent, 8), 0);
  DestroyWindow(parent);
  EXPECT_FALSE(IsWindow(child));
}

TEST(Window, SubclassingChainsToThePreviousProcedure) {
  RegisterClass(PlainClass("SubClass"));
  HWND w = MakeWindow("SubClass", "base");
  WNDPROC previous;
  previous = SetWindowLong(w, GWL_WNDPROC, [&previous](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (m == WM_GETTEXTLENGTH) return 100 + CallWindowProc(previous, h, m, wp, lp);
    return CallWindowProc(previous, h, m, wp, lp);
  });
  ASSERT_TRUE(previous);
  EXPECT_EQ(GetWindowTextLength(w), 104);
  EXPECT_FALSE(SetWindowLong(w, GWL_STYLE + 1000, WNDPROC(DefWindowProc)));
  DestroyWindow(w);
}

TEST(Window, PlacementAndClientArea) {
  RegisterClass(PlainClass("PlaceClass"));
  HWND w = MakeWindow("PlaceClass");
  ASSERT_TRUE(MoveWindow(w, 20, 30, 200, 100, FALSE));
  RECT rc, client;
  GetWindowRect(w, &rc);
  EXPECT_EQ(rc, (RECT{20, 30, 220, 130}));
  GetClientRect(w, &client);
  // A caption without a frame style still gets the modal frame and the caption bar.
  EXPECT_EQ(client.right, 200 - 2 * GetSystemMetrics(SM_CXDLGFRAME));
  EXPECT_EQ(client.bottom, 100 - 2 * GetSystemMetrics(SM_CYDLGFRAME) - GetSystemMetrics(SM_CYCAPTION));
  POINT pt{0, 0};
  ClientToScreen(w, &pt);
  ScreenToClient(w, &pt);
  EXPECT_EQ(pt, (POINT{0, 0}));
  DestroyWindow(w);
}

// The pixel in the middle of the window's caption bar, once everything is painted.
COLORREF CaptionColor(HWND w) {
  window_tests::DrainMessages();
  RECT rc;
  GetWindowRect(w, &rc);
  HDC dc = GetWindowDC(w);
  const COLORREF c = GetPixel(dc, (rc.right - rc.left) / 2, GetSystemMetrics(SM_CYDLGFRAME) + 1);
  ReleaseDC(w, dc);
  return c;
}

TEST(Window, TheCaptionShowsWhichWindowIsActive) {
  RegisterClass(PlainClass("CaptionClass"));
  HWND first = MakeWindow("CaptionClass", "");
  HWND second = MakeWindow("CaptionClass", "");
  ShowWindow(first, SW_SHOW);
  ShowWindow(second, SW_SHOW);
  EXPECT_EQ(GetActiveWindow(), second);
  EXPECT_EQ(CaptionColor(second), GetSysColor(COLOR_ACTIVECAPTION));
  EXPECT_EQ(CaptionColor(first), GetSysColor(COLOR_INACTIVECAPTION));
  // Hiding the active window hands the activation on.
  ShowWindow(second, SW_HIDE);
  EXPECT_EQ(GetActiveWindow(), first);
  EXPECT_EQ(CaptionColor(first), GetSysColor(COLOR_ACTIVECAPTION));
  DestroyWindow(first);
  DestroyWindow(second);
}

// A caption too long for its bar shows its beginning: a letter followed by more blanks
// than the bar holds is seen at the left end (centred, only blanks would show).
TEST(Window, ALongCaptionIsCutAtTheRightEndOnly) {
  RegisterClass(PlainClass("LongCaptionClass"));
  HWND w = CreateWindow("LongCaptionClass", "M" + std::string(80, ' '), WS_POPUP | WS_CAPTION | WS_VISIBLE, 10, 10, 120,
                        60, nullptr, 0, GetProgramInstance());
  window_tests::DrainMessages();
  HDC dc = GetWindowDC(w);
  const int y0 = GetSystemMetrics(SM_CYDLGFRAME) + 1, y1 = y0 + GetSystemMetrics(SM_CYCAPTION) - 2;
  int firstText = -1;
  for (int x = 0; x < 120 && firstText < 0; ++x)
    for (int y = y0; y < y1; ++y)
      if (GetPixel(dc, x, y) == GetSysColor(COLOR_CAPTIONTEXT)) {
        firstText = x;
        break;
      }
  ReleaseDC(w, dc);
  EXPECT_GE(firstText, 0);
  EXPECT_LT(firstText, 20);
  DestroyWindow(w);
}

// A window with a maximize box fills the screen, its frame just outside it, and is told
// its new size; Restore puts it back where it was.
TEST(Window, MaximizedAndRestored) {
  RegisterClass(PlainClass("MaximizeClass"));
  HWND w = CreateWindow("MaximizeClass", "Big", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX | WS_VISIBLE, 30,
                        40, 200, 100, nullptr, 0, GetProgramInstance());
  RECT before, client, after;
  GetWindowRect(w, &before);
  SendMessage(w, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  GetClientRect(w, &client);
  POINT origin{0, 0};
  ClientToScreen(w, &origin);
  EXPECT_EQ(origin.x, 0);
  EXPECT_EQ(client.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(origin.y + client.bottom, GetSystemMetrics(SM_CYSCREEN));
  EXPECT_EQ(GetMenuState(GetSystemMenu(w, FALSE), SC_MAXIMIZE, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
  SendMessage(w, WM_SYSCOMMAND, SC_RESTORE, 0);
  GetWindowRect(w, &after);
  EXPECT_TRUE(EqualRect(&before, &after));
  EXPECT_EQ(GetMenuState(GetSystemMenu(w, FALSE), SC_MAXIMIZE, MF_BYCOMMAND) & MF_GRAYED, 0u);
  DestroyWindow(w);
}

// The system menu has the entries of the era for the window's style, greyed where they do
// not apply to the window as it is now.
TEST(SystemMenu, EntriesFollowTheStyleAndTheState) {
  RegisterClass(PlainClass("MenuClass"));
  const auto entries = [](HWND w) {
    HMENU menu = GetSystemMenu(w, FALSE);
    std::vector<std::pair<UINT, bool>> seen;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      const UINT id = GetMenuItemID(menu, i);
      if (id) seen.push_back({id, (GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED) != 0});
    }
    return seen;
  };
  using Entries = std::vector<std::pair<UINT, bool>>;
  HWND main = CreateWindow("MenuClass", "Main", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE,
                           10, 10, 200, 100, nullptr, 0, GetProgramInstance());
  HWND plain = CreateWindow("MenuClass", "Plain", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE,
                            10, 10, 200, 100, nullptr, 0, GetProgramInstance());
  const Entries full{{SC_RESTORE, true}, {SC_MOVE, false},  {SC_SIZE, true}, {SC_MINIMIZE, false},
                     {SC_MAXIMIZE, true}, {SC_CLOSE, false}, {SC_TASKLIST, true}};
  EXPECT_EQ(entries(main), full);
  EXPECT_EQ(entries(plain), (Entries{{SC_MOVE, false}, {SC_CLOSE, false}}));

  // Minimized, only Restore and Close apply; Restore brings it back.
  SendMessage(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(IsIconic(main));
  EXPECT_TRUE(IsWindowVisible(main));
  EXPECT_EQ(entries(main), (Entries{{SC_RESTORE, false}, {SC_MOVE, true},  {SC_SIZE, true}, {SC_MINIMIZE, true},
                                    {SC_MAXIMIZE, true}, {SC_CLOSE, false}, {SC_TASKLIST, true}}));
  SendMessage(main, WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_FALSE(IsIconic(main));
  EXPECT_EQ(entries(main), full);
  DestroyWindow(main);
  DestroyWindow(plain);
}

// Move from the system menu: the arrow keys move the window, Enter keeps the place and
// Esc puts it back.
TEST(SystemMenu, MoveFollowsTheArrowKeys) {
  RegisterClass(PlainClass("MoveClass"));
  struct Case {
    std::vector<int> keys;
    POINT at;
  };
  const Case cases[] = {{{VK_LEFT, VK_LEFT, VK_DOWN, VK_RETURN}, {84, 108}},
                        {{VK_RIGHT, VK_UP, VK_ESCAPE}, {100, 100}},
                        {{VK_RETURN}, {100, 100}}};
  for (const Case& c : cases) {
    HWND w = CreateWindow("MoveClass", "Move", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 100, 100, 200, 100,
                          nullptr, 0, GetProgramInstance());
    window_tests::DrainMessages();
    for (int key : c.keys) PostKeyPress(key, 0, 0);
    SendMessage(w, WM_SYSCOMMAND, SC_MOVE, 0);
    RECT rc;
    GetWindowRect(w, &rc);
    EXPECT_EQ((POINT{rc.left, rc.top}), c.at);
    EXPECT_EQ(rc.right - rc.left, 200);
    DestroyWindow(w);
    window_tests::DrainMessages();  // the key releases after Enter or Esc
  }
}

TEST(Queue, PostedMessagesComeInOrderAndQuitEndsTheLoop) {
  RegisterClass(PlainClass("QueueClass"));
  HWND w = MakeWindow("QueueClass");
  PostMessage(w, WM_USER + 1, 1, 0);
  PostMessage(w, WM_USER + 2, 2, 0);
  PostQuitMessage(7);
  MSG msg;
  ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, WM_USER + 1u);
  ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, WM_USER + 2u);
  EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 7u);
  DestroyWindow(w);
  window_tests::DrainMessages();
  EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST(Queue, TimerPostsUntilKilled) {
  RegisterClass(PlainClass("TimerClass"));
  HWND w = MakeWindow("TimerClass");
  ASSERT_EQ(SetTimer(w, 1, 20), 1u);
  const DWORD start = GetTickCount();
  MSG msg;
  int ticks = 0;
  while (ticks < 2 && GetMessage(&msg, nullptr, 0, 0))
    if (msg.message == WM_TIMER && msg.hwnd == w && msg.wParam == 1) ++ticks;
  EXPECT_GE(GetTickCount() - start, 40u);
  EXPECT_TRUE(KillTimer(w, 1));
  EXPECT_FALSE(KillTimer(w, 1));
  EXPECT_EQ(SetTimer(HWND(0x7777), 1, 20), 0u);
  DestroyWindow(w);
}

TEST(Queue, TimerProcedureIsCalledInsteadOfAMessage) {
  int calls = 0;
  const UINT id = SetTimer(nullptr, 0, 10, [&calls](HWND, UINT, UINT, DWORD) { ++calls; });
  MSG msg;
  while (calls == 0 && GetMessage(&msg, nullptr, 0, 0)) DispatchMessage(&msg);
  KillTimer(nullptr, id);
  EXPECT_EQ(calls, 1);
}


// A window that paints its client in `color`.
COLORREF paintColor = RGB(255, 0, 0);
LRESULT ColorProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return DefWindowProc(hwnd, message, wParam, lParam);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT rc;
  GetClientRect(hwnd, &rc);
  HBRUSH brush = CreateSolidBrush(paintColor);
  FillRect(dc, &rc, brush);
  DeleteObject(brush);
  EndPaint(hwnd, &ps);
  return 0;
}

COLORREF OnScreen(HWND hwnd) {
  POINT p{5, 5};
  ClientToScreen(hwnd, &p);
  return Display().ComposeScreen().GetPixel(p.x, p.y);
}

// A loop that lets one message through at a time and never runs dry (a copy loop with
// its user's input waiting): what the paint drew is on the screen after the dispatch.
TEST(Queue, APaintReachesTheScreenWhileTheProgramNeverIdles) {
  WNDCLASS wc = PlainClass("BusyPaintClass");
  wc.lpfnWndProc = ColorProc;
  RegisterClass(wc);
  HWND w = CreateWindow("BusyPaintClass", "Busy", WS_POPUP | WS_VISIBLE, 20, 20, 60, 40, nullptr, 0,
                        GetProgramInstance());
  window_tests::DrainMessages();
  MSG msg;
  PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);  // idle once: the red window is shown
  ASSERT_EQ(OnScreen(w), RGB(255, 0, 0));

  paintColor = RGB(0, 0, 255);
  InvalidateRect(w, nullptr, FALSE);
  // The paint is found waiting, so the queue never runs dry (never idles) here.
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  ASSERT_EQ(msg.message, WM_PAINT);
  DispatchMessage(&msg);
  EXPECT_EQ(OnScreen(w), RGB(0, 0, 255));
  DestroyWindow(w);
  window_tests::DrainMessages();
  paintColor = RGB(255, 0, 0);
}

// The busy hook looks only when the program has nothing left to handle or paint.
TEST(Queue, TheBusyHookComesWhenNothingWaits) {
  RegisterClass(PlainClass("BusyHookClass"));
  HWND w = MakeWindow("BusyHookClass");
  window_tests::DrainMessages();
  int calls = 0;
  SetBusyHook([&calls] { ++calls; });
  MSG msg{w, WM_USER, 0, 0, 0, {}};
  DispatchMessage(&msg);
  EXPECT_EQ(calls, 1);
  PostMessage(w, WM_USER, 0, 0);
  DispatchMessage(&msg);  // another message waits
  EXPECT_EQ(calls, 1);
  window_tests::DrainMessages();
  ShowWindow(w, SW_SHOW);
  InvalidateRect(w, nullptr, TRUE);
  calls = 0;
  DispatchMessage(&msg);  // a paint waits
  EXPECT_EQ(calls, 0);
  UpdateWindow(w);  // painted whole
  EXPECT_EQ(calls, 1);
  SetBusyHook({});
  DestroyWindow(w);
  window_tests::DrainMessages();
}

TEST(PresentPacer, AboutSixtyASecondWithASmallAllowance) {
  const struct {
    const char* what;
    std::vector<std::int64_t> times;
    int taken;
  } cases[] = {
      {"a slow loop presents every time", {0, 100, 200, 300, 400}, 5},
      {"a burst takes the allowance only", {0, 0, 0, 0, 0, 0}, 3},
      {"a fast loop for a second: about 60", [] {
         std::vector<std::int64_t> t;
         for (int ms = 0; ms < 1000; ++ms) t.push_back(ms);
         return t;
       }(), 62},
      {"the allowance comes back with time", {0, 0, 0, 0, 50, 50, 50, 50}, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PresentPacer pacer;
    int taken = 0;
    for (std::int64_t t : c.times) taken += pacer.Take(t);
    EXPECT_EQ(taken, c.taken);
  }
}

// A new DC draws in the system font, also for a window given another font; the control's
// own painting selects the font it was given.
TEST(Painting, ANewDeviceContextHasTheSystemFont) {
  HWND hwnd = CreateWindow("STATIC", "Text", WS_POPUP | WS_VISIBLE, 0, 0, 80, 20, nullptr, 0, GetProgramInstance());
  HFONT small = CreatePointFont("MS Sans Serif", 8);
  SendMessage(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(small), FALSE);
  TEXTMETRIC system, fresh, given;
  GetFontMetrics(GetSystemFont(), &system);
  GetFontMetrics(small, &given);
  ASSERT_NE(system.tmHeight, given.tmHeight);
  for (HDC dc : {GetDC(hwnd), GetWindowDC(hwnd)}) {
    GetTextMetrics(dc, &fresh);
    EXPECT_EQ(fresh.tmHeight, system.tmHeight);
    ReleaseDC(hwnd, dc);
  }
  DestroyWindow(hwnd);
  DeleteObject(small);
}

}  // namespace

TEST(Window, AnAbsurdSizeIsCutAndPaintedWithoutFailing) {
  HWND hwnd = CreateWindow("BUTTON", "Huge", WS_POPUP | WS_VISIBLE, 0, 0, 30000, 30000, nullptr, 0,
                           GetProgramInstance());
  ASSERT_TRUE(hwnd);
  InvalidateRect(hwnd, nullptr, TRUE);
  window_tests::DrainMessages();
  HDC dc = GetDC(hwnd);
  EXPECT_TRUE(dc);
  ReleaseDC(hwnd, dc);
  DestroyWindow(hwnd);
}
