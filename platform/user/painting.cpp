#include "platform/user/painting.h"

#include <map>

#include "platform/display/display.h"
#include "platform/user/frame_metrics.h"
#include "platform/user/message_queue.h"
#include "platform/user/paint_scheduler.h"
#include "platform/user/present_pacer.h"

namespace w16 {

namespace {

RECT Intersection(RECT a, const RECT& b) {
  RECT r;
  if (!IntersectRect(&r, &a, &b)) return {};
  return r;
}

// The surface pixels a window may draw on: its own rectangle (client or whole window)
// cut by the client areas of all its parents.
RECT VisibleInSurface(const Window& w, bool wholeWindow) {
  POINT at = SurfaceOffset(w);
  RECT area = wholeWindow ? RECT{0, 0, w.rect.right - w.rect.left, w.rect.bottom - w.rect.top}
                          : ClientArea(w);
  RECT r{at.x + area.left, at.y + area.top, at.x + area.right, at.y + area.bottom};
  for (const Window* p = FindWindowData(w.parent); p; p = FindWindowData(p->parent)) {
    POINT pat = SurfaceOffset(*p);
    RECT client = ClientArea(*p);
    r = Intersection(r, RECT{pat.x + client.left, pat.y + client.top, pat.x + client.right,
                             pat.y + client.bottom});
  }
  return r;
}

struct OpenDC {
  HWND hwnd;
};

std::map<HDC, OpenDC>& OpenDCs() {
  static std::map<HDC, OpenDC> dcs;
  return dcs;
}

HDC MakeDC(HWND hwnd, bool wholeWindow) {
  Window* w = FindWindowData(hwnd);
  Window* top = TopLevelOf(w);
  if (!w || !top || !top->surface) return nullptr;
  POINT at = SurfaceOffset(*w);
  if (!wholeWindow) {
    RECT client = ClientArea(*w);
    at.x += client.left;
    at.y += client.top;
  }
  HDC dc = CreateSurfaceDC(*top->surface, at, VisibleInSurface(*w, wholeWindow));
  // A new DC has the system font, whatever font the window was given: a control that
  // draws in its dialog's font selects that font itself (ControlPainter).
  if (!dc) return nullptr;
  OpenDCs()[dc] = {hwnd};
  top->surfaceChanged = true;
  return dc;
}

}  // namespace

bool IsShown(const Window& w) {
  for (const Window* p = &w; p; p = FindWindowData(p->parent))
    if (!(p->style & WS_VISIBLE)) return false;
  return true;
}

void PaintFrameNow(HWND hwnd) {
  Window* w = FindWindowData(hwnd);
  if (!w || !w->ncPaint || !IsShown(*w)) return;
  w->ncPaint = false;
  SendMessage(hwnd, WM_NCPAINT, 0, 0);
}

void InvalidateWhole(Window& w) {
  w.ncPaint = true;
  InvalidateRect(w.handle, nullptr, TRUE);
}

BOOL InvalidateRect(HWND hwnd, const RECT* rc, BOOL erase) {
  Window* w = FindWindowData(hwnd);
  if (!w) {
    // The platform repaints every window for a null handle.
    if (!hwnd)
      for (HWND top : TopLevelWindows())
        if (Window* t = FindWindowData(top)) InvalidateWhole(*t);
    return !hwnd;
  }
  RECT client = ClientArea(*w);
  RECT whole{0, 0, client.right - client.left, client.bottom - client.top};
  RECT part = rc ? Intersection(*rc, whole) : whole;
  if (IsRectEmpty(&part)) return TRUE;
  UnionRect(&w->update, &w->update, &part);
  w->erase = w->erase || erase;
  // What the parent paints covers its children, so they paint again after it.
  for (HWND c : w->children) {
    Window* child = FindWindowData(c);
    if (!child) continue;
    RECT meet;
    if (IntersectRect(&meet, &child->rect, &part)) {
      child->ncPaint = true;
      InvalidateRect(c, nullptr, TRUE);
    }
  }
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rc) {
  Window* w = FindWindowData(hwnd);
  if (!w) return FALSE;
  if (!rc) ValidateWindow(hwnd);
  return TRUE;
}

void ValidateWindow(HWND hwnd) {
  if (Window* w = FindWindowData(hwnd)) {
    w->update = {};
    w->erase = false;
    w->ncPaint = false;
  }
}

namespace {

void PaintTree(HWND hwnd) {
  Window* w = FindWindowData(hwnd);
  if (!w) return;
  if (IsShown(*w) && (w->ncPaint || !IsRectEmpty(&w->update))) {
    SendMessage(hwnd, WM_PAINT, 0, 0);
    ValidateWindow(hwnd);
  }
  for (HWND c : std::vector<HWND>(w->children)) PaintTree(c);
}

}  // namespace

BOOL UpdateWindow(HWND hwnd) {
  Window* w = FindWindowData(hwnd);
  if (!w) return FALSE;
  const bool topLevel = TopLevelOf(w) == w;
  PaintTree(hwnd);
  // A control repainted in the middle of a step is not a moment the script may look at:
  // the step's other changes (its bar, say) are still to come.
  if (topLevel)
    WorkCheckpoint();
  else
    PresentPaced();
  return TRUE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
  Window* w = FindWindowData(hwnd);
  if (!w || !ps) return nullptr;
  if (w->ncPaint) {
    w->ncPaint = false;
    SendMessage(hwnd, WM_NCPAINT, 0, 0);
    if (!(w = FindWindowData(hwnd))) return nullptr;
  }
  RECT update = w->update;
  const bool erase = w->erase;
  w->update = {};
  w->erase = false;
  HDC dc = MakeDC(hwnd, false);
  if (!dc) return nullptr;
  IntersectClipRect(dc, update.left, update.top, update.right, update.bottom);
  ps->hdc = dc;
  ps->rcPaint = update;
  ps->fErase = erase ? !SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) : FALSE;
  return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
  if (!ps) return FALSE;
  return ReleaseDC(hwnd, ps->hdc);
}

HDC GetDC(HWND hwnd) { return MakeDC(hwnd, false); }
HDC GetWindowDC(HWND hwnd) { return MakeDC(hwnd, true); }

int ReleaseDC(HWND, HDC dc) {
  auto& open = OpenDCs();
  auto it = open.find(dc);
  if (it == open.end()) return 0;
  open.erase(it);
  DeleteDC(dc);
  return 1;
}

HBRUSH GetSysColorBrush(int index) {
  // One brush per colour value, so a changed system colour gets a brush of its own.
  static std::map<COLORREF, HBRUSH> brushes;
  const COLORREF color = GetSysColor(index);
  HBRUSH& b = brushes[color];
  if (!b) b = CreateSolidBrush(color);
  return b;
}

HWND WindowToPaint(HWND filter) {
  struct Finder {
    HWND filter;
    HWND Visit(HWND h, bool inside) {
      Window* w = FindWindowData(h);
      if (!w || !(w->style & WS_VISIBLE)) return nullptr;
      inside = inside || h == filter;
      if (inside && (w->ncPaint || !IsRectEmpty(&w->update))) return h;
      for (HWND c : w->children)
        if (HWND found = Visit(c, inside)) return found;
      return nullptr;
    }
  } finder{filter};
  for (HWND top : TopLevelWindows())
    if (HWND h = finder.Visit(top, !filter)) return h;
  return nullptr;
}

void PresentPaced() {
  static PresentPacer pacer;
  bool changed = false;
  for (HWND top : TopLevelWindows())
    if (Window* w = FindWindowData(top); w && w->surface && w->surfaceChanged) changed = true;
  if (changed && pacer.Take(GetTickCount())) PresentChangedSurfaces();
}

void PresentChangedSurfaces() {
  for (HWND top : TopLevelWindows()) {
    Window* w = FindWindowData(top);
    if (!w || !w->surface || !w->surfaceChanged) continue;
    w->surfaceChanged = false;
    Display().Present(top.value, *w->surface);
  }
}

}  // namespace w16
