// Making a dialog and its controls from a template.

#include <algorithm>

#include "platform/gdi/fonts.h"
#include "platform/user/dialog_look.h"
#include "platform/user/dialog_state.h"
#include "platform/user/painting.h"
#include "platform/user/frame_metrics.h"
#include "platform/user/system_classes.h"
#include "platform/user/window_create.h"
#include "platform/user/window_data.h"

namespace w16 {

DialogState::~DialogState() {
  if (font) DeleteObject(font);
}

DialogState* FindDialogState(HWND hwnd) {
  Window* w = FindWindowData(hwnd);
  return w ? w->dialog.get() : nullptr;
}

namespace {

// Position and size are converted each on its own, so that controls of the same size in
// dialog units come out the same size in pixels wherever they stand.
RECT Pixels(SIZE base, int x, int y, int cx, int cy) {
  RECT origin{x, y, cx, cy};
  MapDialogRect(base, &origin);
  return {origin.left, origin.top, origin.left + origin.right, origin.top + origin.bottom};
}

// The window rectangle around the template's client rectangle; a dialog with an owner is
// placed relative to the owner's client area, as the platform does.
RECT DialogWindowRect(const DialogTemplate& t, SIZE base, HWND owner, STYLE style, STYLE exStyle) {
  RECT client = Pixels(base, t.x, t.y, t.cx, t.cy);
  if (owner && !(t.style & DS_ABSALIGN)) {
    POINT origin{0, 0};
    ClientToScreen(owner, &origin);
    OffsetRect(&client, origin.x, origin.y);
  }
  RECT in = NonClientInsets(style | ((exStyle & WS_EX_DLGMODALFRAME) ? DS_MODALFRAME : 0));
  return {client.left - in.left, client.top - in.top, client.right + in.right, client.bottom + in.bottom};
}

bool CreateItem(HWND dialog, const DialogItemTemplate& item, SIZE base, HFONT font, HINSTANCE instance) {
  RECT rc = Pixels(base, item.x, item.y, item.cx, item.cy);
  WindowCreation c;
  c.className = item.className;
  c.text = item.text;
  c.style = item.style | WS_CHILD;
  c.x = rc.left;
  c.y = rc.top;
  c.width = rc.right - rc.left;
  c.height = rc.bottom - rc.top;
  c.parent = dialog;
  c.menuOrId = item.id;
  c.instance = instance;
  HWND control = CreateWindowEx(c);
  if (!control) return false;
  SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return true;
}

}  // namespace

HWND CreateDialogIndirect(HINSTANCE instance, const DialogTemplate& t, HWND parent, DLGPROC proc, LPARAM param) {
  if (parent && !IsWindow(parent)) return nullptr;
  auto state = std::make_unique<DialogState>();
  state->proc = std::move(proc);
  if (!t.fontName.empty() && t.pointSize > 0) state->font = CreatePointFont(t.fontName, t.pointSize);
  HFONT font = state->font ? state->font : GetSystemFont();
  state->baseUnits = GetFontDialogBaseUnits(font);

  const STYLE style = t.style & ~WS_VISIBLE;
  const STYLE exStyle = (t.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0;
  HWND owner = parent ? TopLevelOf(FindWindowData(parent))->handle : HWND();
  RECT rect = DialogWindowRect(t, state->baseUnits, parent, style, exStyle);

  WindowCreation c;
  c.className = t.className.empty() ? kDialogClass : t.className;
  c.text = t.caption;
  c.style = style;
  c.exStyle = exStyle;
  c.x = rect.left;
  c.y = rect.top;
  c.width = rect.right - rect.left;
  c.height = rect.bottom - rect.top;
  c.parent = (style & WS_CHILD) ? parent : owner;
  c.instance = instance;
  c.templateId = t.id;
  HWND dialog = CreateWindowEx(c);
  if (!dialog) return nullptr;
  Window* w = FindWindowData(dialog);
  w->dialog = std::move(state);
  w->font = font;
  w->look3d = w->look3d || AutomaticDialogLook3D();

  for (const auto& item : t.items) {
    if (!CreateItem(dialog, item, w->dialog->baseUnits, font, instance)) {
      DestroyWindow(dialog);
      return nullptr;
    }
    if (!(w = FindWindowData(dialog))) return nullptr;
  }
  RememberDefaultButton(dialog);
  HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
  if (DialogState* s = FindDialogState(dialog); s && s->proc) {
    if (s->proc(dialog, WM_INITDIALOG, first.value, param) && IsWindow(first)) FocusDialogControl(first);
  }
  if (!IsWindow(dialog)) return nullptr;
  if (DialogState* s = FindDialogState(dialog); s && !s->savedFocus) s->savedFocus = first;
  if (t.style & WS_VISIBLE) {
    ShowWindow(dialog, SW_SHOWNORMAL);
    // A dialog made visible appears whole at once, also when its maker goes straight on to
    // long work (setup's copy dialog) and lets few or no messages through.
    UpdateWindow(dialog);
  }
  return dialog;
}

HWND CreateDialog(HINSTANCE instance, int templateId, HWND parent, DLGPROC proc, LPARAM param) {
  const DialogTemplate* t = FindDialogTemplate(templateId);
  return t ? CreateDialogIndirect(instance, *t, parent, std::move(proc), param) : HWND();
}

BOOL MapDialogRect(HWND dialog, RECT* rc) {
  DialogState* s = FindDialogState(dialog);
  if (!s || !rc) return FALSE;
  MapDialogRect(s->baseUnits, rc);
  return TRUE;
}

}  // namespace w16
