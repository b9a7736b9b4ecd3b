/*
 * Works out a top-left corner from the screen size or the main window, clamps it to the margins
 * and moves the window there with its size unchanged.
 */
#include "common/centre_window.h"

#include "common/numbers.h"
#include "platform/framework/application.h"

void CentreWindow(w16::HWND window, int mode) {
  w16::RECT rc;
  if (!w16::GetWindowRect(window, &rc)) return;
  const int width = rc.right - rc.left, height = rc.bottom - rc.top;
  const int screenWidth = w16::GetSystemMetrics(w16::SM_CXSCREEN);
  const int screenHeight = w16::GetSystemMetrics(w16::SM_CYSCREEN);
  int x = 0, y = 0;
  if (mode == 0) {
    x = (screenWidth - width) / 2;
    y = (screenHeight - height) / 2;
  } else if (mode == 1) {
    w16::Application* app = w16::Application::Current();
    w16::RECT main;
    if (!app || !app->MainWindow() || !w16::GetWindowRect(app->MainWindow()->Handle(), &main)) return;
    x = main.left + kCentreModeOneOffset;
    y = main.top + kCentreModeOneOffset;
  } else {
    return;
  }
  // The minimum first: a window too big for the screen less the margins goes to the margin.
  x = MaxLong(kCentreMargin, MinLong(x, screenWidth - width - kCentreMargin));
  // On a screen 480 high, a window 145 high may have y from 10 to 325. One 470 high has an upper
  // bound of 0, which MaxLong lifts to 10.
  y = MaxLong(kCentreMargin, MinLong(y, screenHeight - height - kCentreMargin));
  w16::MoveWindow(window, x, y, width, height, w16::FALSE);
}
