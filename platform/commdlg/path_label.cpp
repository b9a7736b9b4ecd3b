/*
 * Fits a path into a label by dropping directories from its middle; the width test comes in as a
 * function, so the shortening itself needs no window.
 */
#include "platform/commdlg/path_label.h"

#include "platform/gdi/gdi.h"
#include "platform/user/message_queue.h"
#include "platform/user/painting.h"
#include "platform/user/window.h"

namespace w16 {

std::string ShortenPath(const std::string& path, const std::function<bool(std::string_view)>& fits) {
  if (fits(path)) return path;
  const std::size_t root = path.find('\\') + 1;  // "c:\"
  const std::size_t last = path.rfind('\\') + 1;
  // Directories are dropped from the front of the middle until the rest fits.
  for (std::size_t from = path.find('\\', root); from != std::string::npos && from < last;
       from = path.find('\\', from + 1)) {
    // c:\apps\tools\photos is tried as c:\...\tools\photos, then as c:\...\photos.
    const std::string shorter = path.substr(0, root) + "..." + path.substr(from);
    if (fits(shorter)) return shorter;
  }
  // A name directly under the root has nothing to drop, so the path comes back whole even if it is
  // too wide.
  return last > root ? path.substr(0, root) + "...\\" + path.substr(last) : path;
}

void ShowPathIn(HWND label, const std::string& path) {
  RECT area;
  GetClientRect(label, &area);
  HDC dc = GetDC(label);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessage(label, WM_GETFONT, 0, 0)));
  const auto fits = [&](std::string_view text) {
    SIZE size;
    return GetTextExtentPoint(dc, text, &size) && size.cx <= area.right - area.left;
  };
  const std::string shown = ShortenPath(path, fits);
  // The DC's old font goes back in before the DC is released.
  SelectObject(dc, old);
  ReleaseDC(label, dc);
  SetWindowText(label, shown);
}

}  // namespace w16
