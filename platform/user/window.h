#pragma once
// Window classes and windows: creation, destruction, placement, texts, the class and
// window words, subclassing, focus and activation.

#include <string>

#include "platform/gdi/gdi.h"
#include "platform/gdi/icon.h"
#include "platform/user/handles.h"
#include "platform/user/messages.h"
#include "platform/user/styles.h"

namespace w16 {

using HCURSOR = Handle<struct CursorTag>;
constexpr int IDC_ARROW = 32512;

struct WNDCLASS {
  UINT style = 0;
  WNDPROC lpfnWndProc;
  int cbClsExtra = 0;
  int cbWndExtra = 0;
  HINSTANCE hInstance;
  HICON hIcon = nullptr;
  HCURSOR hCursor;
  // A brush, or a system colour index + 1 in the platform's way:
  // reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1).
  HBRUSH hbrBackground = nullptr;
  std::string lpszMenuName;
  std::string lpszClassName;
};

// Class names compare without regard to case. Registering a name that exists fails.
BOOL RegisterClass(const WNDCLASS& wc);
BOOL GetClassInfo(HINSTANCE instance, const std::string& className, WNDCLASS* wc);
BOOL UnregisterClass(const std::string& className, HINSTANCE instance);
int GetClassName(HWND hwnd, std::string* name);

// The program instance (there is one per process) and the class resources.
HINSTANCE GetProgramInstance();
// The program's icon resource `id`, or with no instance one of the platform's IDI_ icons.
HICON LoadIcon(HINSTANCE instance, int id);
HCURSOR LoadCursor(HINSTANCE instance, int id);

constexpr int CW_USEDEFAULT = static_cast<int>(0x8000);

// A child's `menuOrId` is its control id. Null when the class is unknown, the parent is
// not a window, or WM_NCCREATE/WM_CREATE refuse the window.
HWND CreateWindow(const std::string& className, const std::string& text, STYLE style, int x,
                  int y, int width, int height, HWND parent, int menuOrId, HINSTANCE instance,
                  LPARAM createParam = 0);
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_NORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;
// Returns whether the window was visible before.
BOOL ShowWindow(HWND hwnd, int command);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsIconic(HWND hwnd);  // minimized
BOOL EnableWindow(HWND hwnd, BOOL enable);  // returns whether it was disabled before
BOOL IsWindowEnabled(HWND hwnd);

// x, y: screen for a top-level window, the parent's client area for a child.
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL GetWindowRect(HWND hwnd, RECT* rc);  // screen coordinates
BOOL GetClientRect(HWND hwnd, RECT* rc);  // (0, 0, width, height) of the client area
BOOL ClientToScreen(HWND hwnd, POINT* pt);
BOOL ScreenToClient(HWND hwnd, POINT* pt);

// Texts. GetWindowText gives at most size - 1 characters, as a buffer of `size` would.
BOOL SetWindowText(HWND hwnd, const std::string& text);
std::string GetWindowText(HWND hwnd, int size);
int GetWindowTextLength(HWND hwnd);

HWND GetParent(HWND hwnd);
constexpr UINT GW_HWNDFIRST = 0;
constexpr UINT GW_HWNDLAST = 1;
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_HWNDPREV = 3;
constexpr UINT GW_OWNER = 4;
constexpr UINT GW_CHILD = 5;
HWND GetWindow(HWND hwnd, UINT relation);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND hwnd);

// Window words: the control id, the extra bytes (cbWndExtra) and the style.
constexpr int GWW_HINSTANCE = -6;
constexpr int GWW_HWNDPARENT = -8;
constexpr int GWW_ID = -12;
constexpr int GWL_WNDPROC = -4;
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
WORD GetWindowWord(HWND hwnd, int index);
WORD SetWindowWord(HWND hwnd, int index, WORD value);
LONG GetWindowLong(HWND hwnd, int index);
LONG SetWindowLong(HWND hwnd, int index, LONG value);
// GWL_WNDPROC: installs `proc` and returns the one it replaces (subclassing); an empty
// procedure for a bad window or index.
WNDPROC SetWindowLong(HWND hwnd, int index, WNDPROC proc);
WNDPROC GetWindowProc(HWND hwnd);
LRESULT CallWindowProc(const WNDPROC& proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Focus and activation.
HWND SetFocus(HWND hwnd);  // returns the window that had the focus
HWND GetFocus();
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
BOOL IsChild(HWND parent, HWND hwnd);

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXDLGFRAME = 7;
constexpr int SM_CYDLGFRAME = 8;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CYMENU = 15;
constexpr int SM_CXFULLSCREEN = 16;
constexpr int SM_CYFULLSCREEN = 17;
constexpr int SM_CXSIZE = 30;
constexpr int SM_CYSIZE = 31;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;
int GetSystemMetrics(int index);

}  // namespace w16
