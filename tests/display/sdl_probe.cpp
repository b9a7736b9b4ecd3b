// A small windowed program for the display tests: a window painted through GDI and a
// small green window it owns (as a message box is owned), shown on the process's display,
// reporting every input event on standard output.
//   sdl_probe PICTURE.png   writes the main window's own picture there, prints "ready" once
//                           the windows are up, then one line per event; ends on Close.

#include <cstdio>
#include <string>

#include "platform/display/display.h"
#include "platform/gdi/fonts.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/icon.h"
#include "platform/gdi/sys_colors.h"
#include "platform/kernel/event_wait.h"

namespace {

using namespace w16;

constexpr DisplayWindowId kWindow = 1;
constexpr RECT kPlace{40, 30, 240, 150};
constexpr RECT kCaption{1, 1, 199, 19};
constexpr DisplayWindowId kOwned = 2;
constexpr RECT kOwnedPlace{200, 120, 280, 170};

Surface PaintWindow() {
  Surface s(kPlace.right - kPlace.left, kPlace.bottom - kPlace.top, GetSysColor(COLOR_BTNFACE));
  HDC dc = CreateSurfaceDC(s, {0, 0}, {0, 0, s.width, s.height});
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, 0, 0, s.width, s.height);
  HBRUSH caption = CreateSolidBrush(GetSysColor(COLOR_ACTIVECAPTION));
  FillRect(dc, &kCaption, caption);
  DeleteObject(caption);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
  RECT title = kCaption;
  DrawText(dc, "w16 probe", &title, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SelectObject(dc, GetDialogFont());
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  RECT body{50, 30, 190, 80};
  DrawText(dc, "Every pixel here comes from w16's GDI.", &body, DT_WORDBREAK);
  DrawIcon(dc, 10, 30, LoadSystemIcon(IDI_EXCLAMATION));
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  Rectangle(dc, 70, 88, 130, 110);
  RECT button{70, 88, 130, 110};
  DrawText(dc, "&OK", &button, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  DeleteDC(dc);
  return s;
}

const char* KindName(InputKind kind) {
  switch (kind) {
    case InputKind::MouseDown: return "MouseDown";
    case InputKind::MouseUp: return "MouseUp";
    case InputKind::MouseDoubleClick: return "MouseDoubleClick";
    case InputKind::MouseMove: return "MouseMove";
    case InputKind::KeyDown: return "KeyDown";
    case InputKind::KeyUp: return "KeyUp";
    case InputKind::Char: return "Char";
    case InputKind::Close: return "Close";
    case InputKind::Moved: return "Moved";
    case InputKind::Activated: return "Activated";
  }
  return "?";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  DisplayBackend& display = Display();
  std::printf("backend %s\n", display.Name());
  std::fflush(stdout);

  const Surface picture = PaintWindow();
  DisplayWindowInfo info;
  info.rect = kPlace;
  info.caption = kCaption;
  info.title = "w16 probe";
  display.CreateWindow(kWindow, info);
  display.Present(kWindow, picture);
  display.ShowWindow(kWindow, true);

  DisplayWindowInfo owned;
  owned.rect = kOwnedPlace;
  owned.owner = kWindow;
  owned.title = "w16 probe owned";
  display.CreateWindow(kOwned, owned);
  display.Present(kOwned, Surface(80, 50, RGB(0, 255, 0)));
  display.ShowWindow(kOwned, true);
  // Activating the owner brings it forward; what it owns must stay in front of it.
  display.RaiseWindow(kWindow);
  if (!WritePng(picture, argv[1])) return 2;
  std::printf("ready\n");
  std::fflush(stdout);

  for (;;) {
    // No time limit: an idle probe must not wake at all.
    WaitForEvents({}, -1);
    InputEvent e;
    while (display.PollEvent(e)) {
      if (e.kind == InputKind::MouseMove) continue;
      std::printf("%s window=%u x=%d y=%d key=%d char=%d\n", KindName(e.kind), e.window,
                  e.screen.x, e.screen.y, e.virtualKey, e.character);
      std::fflush(stdout);
      if (e.kind == InputKind::Close) return 0;
    }
  }
}
