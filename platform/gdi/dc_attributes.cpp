// The DC's text and background colours and background mode.

#include <utility>

#include "platform/gdi/device_context.h"

namespace w16 {
namespace {

// Stores the new value and returns the old one, so a caller can put it back later; an unknown
// handle changes nothing and gives `failure`.
template <typename T>
T Change(HDC handle, T DeviceContext::*field, T value, T failure) {
  DeviceContext* dc = FindDC(handle);
  return dc ? std::exchange(dc->*field, value) : failure;
}

template <typename T>
T Read(HDC handle, T DeviceContext::*field, T failure) {
  const DeviceContext* dc = FindDC(handle);
  return dc ? dc->*field : failure;
}

}  // namespace

COLORREF SetBkColor(HDC dc, COLORREF color) {
  // Clearing the top byte keeps a stored colour distinct from CLR_INVALID, so the returned old
  // colour cannot be mistaken for a failure.
  return Change(dc, &DeviceContext::bkColor, color & 0xFFFFFF, CLR_INVALID);
}
COLORREF GetBkColor(HDC dc) { return Read(dc, &DeviceContext::bkColor, CLR_INVALID); }

COLORREF SetTextColor(HDC dc, COLORREF color) {
  return Change(dc, &DeviceContext::textColor, color & 0xFFFFFF, CLR_INVALID);
}
COLORREF GetTextColor(HDC dc) { return Read(dc, &DeviceContext::textColor, CLR_INVALID); }

int SetBkMode(HDC dc, int mode) {
  // A mode other than these two leaves the DC unchanged and gives 0, as an unknown handle does.
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  return Change(dc, &DeviceContext::bkMode, mode, 0);
}
int GetBkMode(HDC dc) { return Read(dc, &DeviceContext::bkMode, 0); }

}  // namespace w16
