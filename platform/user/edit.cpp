// The single-line edit control. Without ES_AUTOHSCROLL a character that would not fit in
// the visible field is refused, so typing stops at the right edge; a text set by the
// program is kept whole even when it is wider.

#include <algorithm>
#include <cctype>

#include "platform/display/virtual_keys.h"
#include "platform/user/edit_state.h"
#include "platform/user/host_input.h"
#include "platform/user/message_queue.h"
#include "platform/user/painting.h"
#include "platform/user/system_classes.h"
#include "platform/user/text_measure.h"

namespace w16 {

namespace {

std::string& TextOf(HWND hwnd) { return FindWindowData(hwnd)->text; }

// The selection as a half-open range in text order, whichever way it was made: caret 2 and anchor
// 5 give {2, 5}. Equal ends mean nothing is selected.
std::pair<std::size_t, std::size_t> Selection(const EditState& s) {
  return {std::min(s.caret, s.anchor), std::max(s.caret, s.anchor)};
}

int TextWidth(HWND hwnd, std::string_view text) {
  return MeasureText(ControlFont(*FindWindowData(hwnd)), text).cx;
}

int FieldWidth(HWND hwnd) {
  RECT area = EditTextArea(hwnd);
  return area.right - area.left;
}

// Keeps the caret in view: with ES_AUTOHSCROLL the text scrolls under the field.
void ScrollToCaret(HWND hwnd, EditState& s) {
  const std::string& text = TextOf(hwnd);
  if (s.caret < s.firstShown) s.firstShown = s.caret;
  if (!(GetWindowLong(hwnd, GWL_STYLE) & ES_AUTOHSCROLL)) {
    s.firstShown = 0;
    return;
  }
  // Drops characters on the left one by one until the piece up to the caret fits. It stops at the
  // caret at the latest, where that piece is empty.
  while (s.firstShown < s.caret &&
         TextWidth(hwnd, std::string_view(text).substr(s.firstShown, s.caret - s.firstShown)) > FieldWidth(hwnd))
    ++s.firstShown;
}

void Changed(HWND hwnd, EditState& s) {
  ScrollToCaret(hwnd, s);
  InvalidateRect(hwnd, nullptr, TRUE);
}

// Puts `with` in place of the selection, or inserts it at the caret when nothing is selected.
// Typing and deleting both come through here; the new text is built aside first, so a refusal
// leaves the old one as it was.
void Replace(HWND hwnd, EditState& s, std::string_view with) {
  std::string& text = TextOf(hwnd);
  auto [from, to] = Selection(s);
  std::string next = text.substr(0, from) + std::string(with) + text.substr(to);
  // Within the limit, a text that got shorter passes even when it is too wide; otherwise a wide
  // text set by the program could not be deleted step by step. With 40 characters in a field for
  // 20, deleting one (39 < 40) passes, while typing over one selected character (40) is refused.
  const bool fits = next.size() <= s.limit &&
                    ((GetWindowLong(hwnd, GWL_STYLE) & ES_AUTOHSCROLL) || TextWidth(hwnd, next) <= FieldWidth(hwnd) ||
                     next.size() < text.size());
  if (!fits) {
    NotifyParent(hwnd, EN_MAXTEXT);
    return;
  }
  text = std::move(next);
  s.caret = s.anchor = from + with.size();
  Changed(hwnd, s);
  // Sent last, so that a parent reading the text in its handler gets the new one.
  NotifyParent(hwnd, EN_CHANGE);
}

void MoveCaret(HWND hwnd, EditState& s, std::size_t to, bool extend) {
  // The upper bound is enforced here, so VK_RIGHT may ask for one past the end.
  s.caret = std::min(to, TextOf(hwnd).size());
  if (!extend) s.anchor = s.caret;
  Changed(hwnd, s);
}

void KeyDown(HWND hwnd, EditState& s, int vk, LPARAM lParam) {
  const bool shift = KeyMessageModifiers(lParam) & kModShift;
  const std::size_t size = TextOf(hwnd).size();
  switch (vk) {
    // Positions are unsigned: 0 - 1 would wrap to a huge value, and MoveCaret would clamp that to
    // the end of the text.
    case VK_LEFT: MoveCaret(hwnd, s, s.caret ? s.caret - 1 : 0, shift); break;
    case VK_RIGHT: MoveCaret(hwnd, s, s.caret + 1, shift); break;
    case VK_HOME: MoveCaret(hwnd, s, 0, shift); break;
    case VK_END: MoveCaret(hwnd, s, size, shift); break;
    case VK_DELETE:
      // With no selection the next character is selected first, then removed like any other
      // selection. At the end of the text nothing gets selected and no EN_CHANGE is sent.
      if (s.caret == s.anchor && s.caret < size) s.anchor = s.caret + 1;
      if (s.caret != s.anchor) Replace(hwnd, s, "");
      break;
  }
}

void Char(HWND hwnd, EditState& s, std::uint8_t c) {
  // Backspace is itself below 0x20, so it has to be handled before the control characters are
  // dropped. With the caret at 5 and no selection, the anchor goes to 4 and Replace removes the
  // range {4, 5}.
  if (c == '\b') {
    if (s.caret == s.anchor && s.caret > 0) s.anchor = s.caret - 1;
    if (s.caret != s.anchor) Replace(hwnd, s, "");
    return;
  }
  if (c < 0x20 || c == 0x7F) return;  // Enter, Tab and Esc belong to the dialog
  const STYLE style = static_cast<STYLE>(GetWindowLong(hwnd, GWL_STYLE));
  if (style & ES_READONLY) return;
  if (style & ES_UPPERCASE) c = static_cast<std::uint8_t>(std::toupper(c));
  if (style & ES_LOWERCASE) c = static_cast<std::uint8_t>(std::tolower(c));
  const char ch = static_cast<char>(c);
  Replace(hwnd, s, std::string_view(&ch, 1));
}

// The character position nearest to the x of a click.
std::size_t PositionAt(HWND hwnd, const EditState& s, int x) {
  const std::string& text = TextOf(hwnd);
  const int left = EditTextArea(hwnd).left;
  std::size_t best = s.firstShown;
  // Runs up to and including size(), since the caret can also stand behind the last character.
  for (std::size_t i = s.firstShown; i <= text.size(); ++i) {
    const int at = left + TextWidth(hwnd, std::string_view(text).substr(s.firstShown, i - s.firstShown));
    if (at > x) {
      const int before = left + TextWidth(hwnd, std::string_view(text).substr(s.firstShown, best - s.firstShown));
      // The click lies between two boundaries and the nearer wins, a tie going to the right one.
      // With boundaries at 10 and 18, x = 13 gives the left (3 < 5) and x = 14 the right (4
      // against 4). An x left of the field gives firstShown.
      return (x - before) < (at - x) ? best : i;
    }
    best = i;
  }
  return best;
}

}  // namespace

RECT EditTextArea(HWND hwnd) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  InflateRect(&rc, -2, 0);
  return rc;
}

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  EditState* s = ControlStateOf<EditState>(hwnd);
  if (!s) return 0;
  switch (message) {
    case WM_PAINT: PaintEdit(hwnd, *s); return 0;
    // Claims the erasing as done, because PaintEdit fills the background itself.
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETTEXT: {
      DefWindowProc(hwnd, message, wParam, lParam);
      // The old positions may lie beyond the end of the new text, so they go back to the start
      // once it has been stored.
      s->caret = s->anchor = s->firstShown = 0;
      Changed(hwnd, *s);
      return TRUE;
    }
    case WM_CHAR: Char(hwnd, *s, static_cast<std::uint8_t>(wParam)); return 0;
    case WM_KEYDOWN: KeyDown(hwnd, *s, static_cast<int>(wParam), lParam); return 0;
    case WM_SETFOCUS: InvalidateRect(hwnd, nullptr, TRUE); NotifyParent(hwnd, EN_SETFOCUS); return 0;
    case WM_KILLFOCUS: InvalidateRect(hwnd, nullptr, TRUE); NotifyParent(hwnd, EN_KILLFOCUS); return 0;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK:
      SetFocus(hwnd);
      // With the capture, moves outside the control still arrive here and extend the selection
      // until the button is released.
      SetCapture(hwnd);
      s->tracking = true;
      // The cast to a signed 16-bit value matters under capture: left of the control x is
      // negative, and 0xFFFB must read as -5, not 65531.
      MoveCaret(hwnd, *s, PositionAt(hwnd, *s, static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(lParam)))), false);
      return 0;
    case WM_MOUSEMOVE:
      if (s->tracking)
        MoveCaret(hwnd, *s, PositionAt(hwnd, *s, static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(lParam)))), true);
      return 0;
    case WM_LBUTTONUP:
      if (s->tracking) ReleaseCapture();
      s->tracking = false;
      return 0;
    case EM_GETSEL: return MAKELPARAM(static_cast<WORD>(Selection(*s).first), static_cast<WORD>(Selection(*s).second));
    case EM_SETSEL: {
      const std::size_t size = TextOf(hwnd).size();
      // The low word becomes the anchor and the high word the caret, both cut to the text length,
      // so (0, 0xFFFF) selects everything.
      s->anchor = std::min<std::size_t>(LOWORD(static_cast<DWORD>(lParam)), size);
      s->caret = std::min<std::size_t>(HIWORD(static_cast<DWORD>(lParam)), size);
      Changed(hwnd, *s);
      return TRUE;
    }
    // A limit of 0 brings back the default of 30000.
    case EM_LIMITTEXT: s->limit = wParam ? static_cast<std::size_t>(wParam) : 30000; return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace w16
