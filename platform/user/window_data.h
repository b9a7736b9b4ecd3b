#pragma once
// What the window services keep for each window, and the table that finds it by handle.
// Internal to platform/user.

#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/surface.h"
#include "platform/user/window.h"

namespace w16 {

struct DialogState;
struct ControlState;

struct Window {
  HWND handle;
  HWND parent;  // null for a top-level window
  HWND owner;   // top-level windows: the owner, kept above it and disabled under a modal
  std::string className;
  WNDCLASS cls;  // copied from the class at creation
  WNDPROC proc;
  STYLE style = 0;
  STYLE exStyle = 0;
  RECT rect;  // window rectangle: screen (top-level) or parent client (child) coordinates
  std::string text;
  int id = 0;
  int templateId = 0;  // the dialog template the window was made from, 0 for none
  HMENU systemMenu;
  std::vector<std::uint8_t> extra;  // cbWndExtra bytes
  std::vector<HWND> children;       // z-order, first on top... in creation (tab) order
  HFONT font = nullptr;
  struct ScrollState {
    int min = 0, max = 0, pos = 0;
    bool disabled = false;  // drawn grey, without a thumb
  } vscroll;

  // Painting: the part of the client area to repaint, and whether frame and background
  // need it too.
  RECT update;
  bool erase = false;
  bool ncPaint = false;
  bool look3d = false;  // painted with the bevelled 3D look
  bool noActivate = false;  // a popup that never takes the activation (a dropped list)
  bool iconic = false;      // minimized to the host's icon
  bool maximized = false;   // filling the screen; `restored` is where it goes back to
  RECT restored;

  bool destroying = false;
  std::unique_ptr<Surface> surface;  // top-level windows: the whole window's pixels
  bool surfaceChanged = false;
  std::unique_ptr<DialogState> dialog;
  std::shared_ptr<ControlState> control;  // the state of a standard control

  bool IsChild() const { return (style & WS_CHILD) != 0; }
  ~Window();
};

Window* FindWindowData(HWND hwnd);
// All windows, top-level ones in creation order (their children through `children`).
const std::vector<HWND>& TopLevelWindows();
Window& AddWindow(std::unique_ptr<Window> window);
void RemoveWindowData(HWND hwnd);

// The top-level window a window belongs to (itself for a top-level one).
Window* TopLevelOf(Window* w);
// Offset of the window's top-left corner in its top-level window's surface.
POINT SurfaceOffset(const Window& w);

}  // namespace w16
