#pragma once
// A control object whose window a dialog template makes under a window class of the
// control's own. The object is made first and waits in PendingControls; the class's
// procedure, BindingWindowProc, hands the window to it at the window's first message.

#include <vector>

#include "platform/framework/window_object.h"

class TemplateControl : public w16::WindowObject {
 public:
  TemplateControl(w16::WindowObject* parent, int controlId);
  // A control whose window never came is taken out of the list, so no window binds to a
  // destroyed object.
  ~TemplateControl() override;

  int ControlId() const { return controlId_; }

 private:
  int controlId_;
};

// The controls made but not yet bound to their window, in the order they were made. Not
// owning: leaving the list destroys nothing.
std::vector<TemplateControl*>& PendingControls();

// The window procedure of a template control's class: finds the first pending control
// with the window's id, subclasses the window to that object and passes it this first
// message. A window whose id matches no pending control gets the default processing.
w16::LRESULT BindingWindowProc(w16::HWND hwnd, w16::UINT message, w16::WPARAM wParam, w16::LPARAM lParam);
