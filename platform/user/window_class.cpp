/*
 * Keeps the process-wide list of window classes and finds them by name, ignoring case.
 * Registration, creation and GetClassInfo look names up through FindClass, which calls
 * RegisterSystemClasses before it searches. A window carries its own copy of its class, so erasing
 * an entry here leaves existing windows with the procedure and sizes they started with.
 */
#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/user/system_classes.h"
#include "platform/user/window_data.h"

namespace w16 {

namespace {

std::vector<WNDCLASS>& Classes() {
  static std::vector<WNDCLASS> classes;
  return classes;
}

bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

// The pointer leads into the vector, so it holds only until a class is added or erased; copy what
// is needed before running code that may register one.
const WNDCLASS* FindClass(const std::string& name) {
  RegisterSystemClasses();
  for (const auto& c : Classes())
    if (SameName(c.lpszClassName, name)) return &c;
  return nullptr;
}

BOOL RegisterClass(const WNDCLASS& wc) {
  if (wc.lpszClassName.empty() || !wc.lpfnWndProc || wc.cbWndExtra < 0 || wc.cbWndExtra > 4096)
    return FALSE;
  if (FindClass(wc.lpszClassName)) return FALSE;
  Classes().push_back(wc);
  return TRUE;
}

BOOL GetClassInfo(HINSTANCE, const std::string& className, WNDCLASS* wc) {
  const WNDCLASS* c = FindClass(className);
  if (!c) return FALSE;
  if (wc) *wc = *c;
  return TRUE;
}

BOOL UnregisterClass(const std::string& className, HINSTANCE) {
  auto& classes = Classes();
  auto it = std::find_if(classes.begin(), classes.end(),
                         [&](const WNDCLASS& c) { return SameName(c.lpszClassName, className); });
  if (it == classes.end()) return FALSE;
  classes.erase(it);
  return TRUE;
}

int GetClassName(HWND hwnd, std::string* name) {
  Window* w = FindWindowData(hwnd);
  if (!w) return 0;
  // Read from the window's copy, so the name is still found after UnregisterClass.
  if (name) *name = w->cls.lpszClassName;
  return static_cast<int>(w->cls.lpszClassName.size());
}

HINSTANCE GetProgramInstance() { return HINSTANCE(1); }

HCURSOR LoadCursor(HINSTANCE, int id) {
  // The host's pointer is shown; the arrow is the one cursor there is.
  return id == IDC_ARROW ? HCURSOR(1) : HCURSOR();
}

}  // namespace w16
