#pragma once
// One WM_PAINT of a control (internal): BeginPaint when made, EndPaint when it goes, with
// the control's client rectangle and its font selected.

#include "platform/user/controls.h"
#include "platform/user/painting.h"

namespace w16 {

class ControlPainter {
 public:
  explicit ControlPainter(HWND hwnd);
  ~ControlPainter();
  ControlPainter(const ControlPainter&) = delete;
  ControlPainter& operator=(const ControlPainter&) = delete;

  // False when there is nothing to paint on; the painting is then skipped.
  explicit operator bool() const { return dc != nullptr && window != nullptr; }
  // Fills the client area with the brush the parent gives for `type` (WM_CTLCOLOR), which
  // also sets the DC's colours.
  void FillBackground(WORD type);

  HWND hwnd;
  HDC dc = nullptr;
  Window* window = nullptr;
  RECT client;

 private:
  PAINTSTRUCT ps_;
};

}  // namespace w16
