/*
 * Keeps the amounts of a copy and turns them into the percentage that is painted. SetProgressRange
 * zeroes the amount done, so it has to come before SetProgressPosition, which alone recomputes
 * percent_ and invalidates the client area. The WM_PAINT handler then draws from percent_, not
 * from the amounts.
 */
#include "installer/progress_bar.h"

#include <cmath>
#include <limits>

#include "platform/gdi/sys_colors.h"
#include "platform/user/painting.h"

using namespace w16;

ProgressBar::ProgressBar(WindowObject* parent, int controlId) : TemplateControl(parent, controlId) {
  RegisterClassIfNeeded();
  OnMessage(WM_PAINT, [this](Message&) {
    PAINTSTRUCT ps;
    BeginPaint(Handle(), &ps);
    RECT client;
    GetClientRect(Handle(), &client);
    PaintProgressClient(ps.hdc, client, percent_);
    EndPaint(Handle(), &ps);
  });
  // The bevel replaces the plain border: the default frame painting is not done.
  OnMessage(WM_NCPAINT, [this](Message&) {
    HDC dc = GetWindowDC(Handle());
    RECT client;
    GetClientRect(Handle(), &client);
    PaintProgressEdge(dc, client);
    ReleaseDC(Handle(), dc);
  });
}

std::string ProgressBar::ClassName() const { return kProgressBarClass; }

void ProgressBar::GetWindowClass(WNDCLASS& wc) {
  WindowObject::GetWindowClass(wc);
  wc.lpfnWndProc = BindingWindowProc;
}

void ProgressBar::ResetProgress() {
  done_ = 0;
  total_ = 0;
}

void ProgressBar::SetProgressRange(std::int16_t total) {
  total_ = total;
  done_ = 0;
}

void ProgressBar::SetProgressPosition(std::int16_t done) {
  done_ = done;
  percent_ = ProgressPercent(done_, total_);
  if (Handle()) InvalidateRect(Handle(), nullptr, FALSE);
}

// A half goes to the even neighbour: 1 of 8 is 12.5 and gives 12, while 3 of 8 is 37.5 and gives
// 38.
std::int16_t ProgressPercent(double done, double total) {
  if (total <= 0) return 0;
  // The default rounding mode takes halves to the even integer.
  const double percent = std::nearbyint(done / total * 100);
  // Converting a double outside the 16-bit range is undefined, so it is limited first: 1000 of 1
  // makes 100000 and returns 32767.
  constexpr double kLow = std::numeric_limits<std::int16_t>::min();
  constexpr double kHigh = std::numeric_limits<std::int16_t>::max();
  return static_cast<std::int16_t>(percent < kLow ? kLow : percent > kHigh ? kHigh : percent);
}
