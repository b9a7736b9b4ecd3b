/*
 * Pairs windows made by a dialog template with control objects made beforehand. Construction lists
 * an object, and a window's first message takes the first match off the list and redirects the
 * window to it. Destruction unlists an object still waiting.
 */
#include "installer/template_control.h"

#include <algorithm>

namespace {
// Room for the controls of every dialog the program shows at once.
constexpr std::size_t kInitialRoom = 100;
}

std::vector<TemplateControl*>& PendingControls() {
  static std::vector<TemplateControl*> pending = [] {
    std::vector<TemplateControl*> list;
    list.reserve(kInitialRoom);
    return list;
  }();
  return pending;
}

TemplateControl::TemplateControl(w16::WindowObject* parent, int controlId)
    : w16::WindowObject(parent, ""), controlId_(controlId) {
  PendingControls().push_back(this);
}

TemplateControl::~TemplateControl() { std::erase(PendingControls(), this); }

w16::LRESULT BindingWindowProc(w16::HWND hwnd, w16::UINT message, w16::WPARAM wParam, w16::LPARAM lParam) {
  const int id = w16::GetWindowWord(hwnd, w16::GWW_ID);
  auto& pending = PendingControls();
  const auto it = std::find_if(pending.begin(), pending.end(), [id](TemplateControl* c) { return c->ControlId() == id; });
  if (it == pending.end()) return w16::DefWindowProc(hwnd, message, wParam, lParam);
  TemplateControl* control = *it;
  pending.erase(it);
  const w16::WNDPROC proc = control->Procedure();
  // Later messages go straight to proc; this one has already been dispatched here, so it must be
  // passed on by hand.
  w16::SetWindowLong(hwnd, w16::GWL_WNDPROC, proc);
  return proc(hwnd, message, wParam, lParam);
}
