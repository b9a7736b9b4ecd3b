// MessageBox: the platform's icon at the left, the text beside it, the buttons of the
// flags centred below, run modally over its owner.

#include "platform/user/message_box.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/trace/trace.h"
#include "platform/display/display.h"
#include "platform/gdi/fonts.h"
#include "platform/user/dialog.h"
#include "platform/user/menu.h"
#include "platform/user/message_box_query.h"
#include "platform/user/modal_run.h"
#include "platform/user/text_measure.h"

namespace w16 {

namespace {

constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kButtonGap = 8;

// The boxes now in their modal loop, each with the text its caller gave, before any line breaking.
// MessageBox adds and removes the entries; IsMessageBox reads them.
std::map<HWND, std::string>& OpenBoxes() {
  static std::map<HWND, std::string> boxes;
  return boxes;
}

struct ButtonSpec {
  int id;
  const char* label;
};

// The order is both the order on screen, left to right, and the one the default-button number in
// the flags counts in. An unknown type gets a lone OK, so the list is never empty.
std::vector<ButtonSpec> ButtonsOf(UINT flags) {
  switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    default: return {{IDOK, "OK"}};
  }
}

// 0 stands for no icon, and the layout then leaves no room for one.
int IconOf(UINT flags) {
  switch (flags & MB_ICONMASK) {
    case MB_ICONHAND: return IDI_HAND;
    case MB_ICONQUESTION: return IDI_QUESTION;
    case MB_ICONEXCLAMATION: return IDI_EXCLAMATION;
    case MB_ICONASTERISK: return IDI_ASTERISK;
    default: return 0;
  }
}

// Both orders of CR and LF, and either alone, break a line of the box's text.
std::string OneBreakPerLine(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      out += '\n';
      // Skips the second half of a pair only if it differs from the first: "\r\n" gives one break,
      // while "\n\n" keeps its empty line.
      if (i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n') && text[i + 1] != c) ++i;
    } else {
      out += c;
    }
  }
  return out;
}

// A word wider than a line of the box (a long path) is broken between characters, so that
// word wrapping can keep every line within the box.
std::string BreakLongWords(const std::string& text, int width) {
  std::string out;
  std::size_t start = 0;
  // `start` ends up one past the size, which stops the loop; an empty text takes one round and
  // stays empty.
  while (start <= text.size()) {
    std::size_t end = text.find_first_of(" \n", start);
    if (end == std::string::npos) end = text.size();
    const std::string_view word = std::string_view(text).substr(start, end - start);
    std::size_t pieceStart = 0;
    // Starting at 1 leaves at least one character in each piece, so the loop gets on even where a
    // single character is wider than `width`.
    for (std::size_t i = 1; i < word.size(); ++i)
      if (MeasureText(GetSystemFont(), word.substr(pieceStart, i + 1 - pieceStart)).cx > width) {
        // The character at `i` is the one that no longer fits, so it opens the next piece.
        out.append(word.substr(pieceStart, i - pieceStart)).append("\n");
        pieceStart = i;
      }
    out.append(word.substr(pieceStart));
    // Puts back the space or line break that ended the word, so the text's own spacing is kept.
    if (end < text.size()) out += text[end];
    start = end + 1;
  }
  return out;
}

// DT_CALCRECT only measures: it sets `rc` to the size of the wrapped text and draws nothing, so a
// surface of one pixel will do for the DC.
SIZE TextBlock(const std::string& text, int maxWidth) {
  static Surface scratch(1, 1);
  HDC dc = CreateSurfaceDC(scratch, {0, 0}, {0, 0, 1, 1});
  SelectObject(dc, GetSystemFont());
  RECT rc{0, 0, maxWidth, 0};
  DrawText(dc, text, &rc, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
  DeleteDC(dc);
  return {rc.right - rc.left, rc.bottom - rc.top};
}

struct Layout {
  SIZE client;
  RECT icon, text;
  std::vector<RECT> buttons;
};

// Text lines are at most this wide, so that a box stays on the screen.
int LineRoom() { return Display().ScreenSize().cx * 5 / 8; }

// Works out the client size and the place of each part, in client coordinates. `buttons` must be
// at least 1, as one less is taken from an unsigned number. With a cell 8 wide, a button is 64
// wide and two with their gap take 136; a cell 7 wide would give 56, which is raised to 60.
Layout Arrange(const std::string& text, bool hasIcon, std::size_t buttons) {
  const SIZE cell = FontCell(GetSystemFont());
  const SIZE block = TextBlock(text, LineRoom());
  const int buttonWidth = std::max(cell.cx * 8, 60);
  const int buttonHeight = cell.cy * 7 / 4;
  const int textLeft = kMargin + (hasIcon ? kIconSize + kMargin : 0);
  const int top = std::max(block.cy, hasIcon ? kIconSize : 0);
  const int buttonsWidth = static_cast<int>(buttons) * buttonWidth + static_cast<int>(buttons - 1) * kButtonGap;

  Layout l;
  l.client.cx = std::max(textLeft + block.cx + kMargin, buttonsWidth + 2 * kMargin);
  l.client.cy = kMargin + top + kMargin + buttonHeight + kMargin;
  l.icon = {kMargin, kMargin, kMargin + kIconSize, kMargin + kIconSize};
  // Text lower than the icon is centred beside it: a block 16 high starts at 12 + 8 = 20. Taller
  // text starts at the margin.
  const int textTop = kMargin + (hasIcon && block.cy < kIconSize ? (kIconSize - block.cy) / 2 : 0);
  l.text = {textLeft, textTop, textLeft + block.cx, textTop + block.cy};
  int x = (l.client.cx - buttonsWidth) / 2;
  const int y = kMargin + top + kMargin;
  for (std::size_t i = 0; i < buttons; ++i, x += buttonWidth + kButtonGap)
    l.buttons.push_back({x, y, x + buttonWidth, y + buttonHeight});
  return l;
}

HWND Child(HWND box, const char* cls, const std::string& text, STYLE style, RECT rc, int id) {
  HWND h = CreateWindow(cls, text, WS_CHILD | WS_VISIBLE | style, rc.left, rc.top, rc.right - rc.left,
                        rc.bottom - rc.top, box, id, GetProgramInstance());
  // The layout was measured in the system font, so the children must use it too, or their text
  // might not fit its rectangles.
  SendMessage(h, WM_SETFONT, reinterpret_cast<WPARAM>(GetSystemFont()), FALSE);
  return h;
}

}  // namespace

// True only while the box runs its modal loop. `text` may be null if only the answer matters.
bool IsMessageBox(HWND hwnd, std::string* text) {
  auto it = OpenBoxes().find(hwnd);
  if (it == OpenBoxes().end()) return false;
  if (text) *text = it->second;
  return true;
}

int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT flags) {
  Trace("messagebox", {TraceField::Text("caption", caption), TraceField::Number("flags", flags),
                       TraceField::Text("text", text)});
  // An owner that no longer exists is dropped, and the box still opens, without one.
  if (owner && !IsWindow(owner)) owner = nullptr;
  const auto buttons = ButtonsOf(flags);
  const int icon = IconOf(flags);
  // Line breaks are unified first, because BreakLongWords ends a word only at a space or '\n' and
  // would count a '\r' as part of it.
  const std::string shown = BreakLongWords(OneBreakPerLine(text), LineRoom());
  const Layout l = Arrange(shown, icon != 0, buttons.size());

  // Esc and Close answer Cancel where there is one, OK where OK is the only button.
  const bool hasCancel = std::any_of(buttons.begin(), buttons.end(), [](const ButtonSpec& b) { return b.id == IDCANCEL; });
  // 0 means that there is no way out but a button, as with Yes/No or Abort/Retry/Ignore; IDCANCEL
  // then matches no button below and the box stays open.
  const int escapeAnswer = hasCancel ? IDCANCEL : buttons.size() == 1 ? IDOK : 0;
  auto proc = [buttons, escapeAnswer](HWND box, UINT message, WPARAM wParam, LPARAM) -> LRESULT {
    if (message != WM_COMMAND) return 0;
    const int id = static_cast<int>(LOWORD(static_cast<DWORD>(wParam)));
    // For a lone OK button this turns IDCANCEL into IDOK, an answer the caller expects.
    if (id == IDCANCEL && escapeAnswer) {
      EndDialog(box, escapeAnswer);
      return TRUE;
    }
    for (const auto& b : buttons)
      if (b.id == id) EndDialog(box, id);
    return TRUE;
  };

  DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  t.caption = caption;
  HWND box = CreateDialogIndirect(GetProgramInstance(), t, owner, proc);
  if (!box) return 0;
  RECT frame{0, 0, l.client.cx, l.client.cy};
  {
    // The frame's share is known only once the window exists, so it is measured here: a window 200
    // wide with a client 194 wide adds 6 to the width the layout needs.
    RECT window, client;
    GetWindowRect(box, &window);
    GetClientRect(box, &client);
    frame.right += (window.right - window.left) - client.right;
    frame.bottom += (window.bottom - window.top) - client.bottom;
  }
  const SIZE screen = Display().ScreenSize();
  const int width = frame.right, height = frame.bottom;
  MoveWindow(box, (screen.cx - width) / 2, (screen.cy - height) / 2, width, height, FALSE);
  // Shows in the system menu what `escapeAnswer` 0 means: several buttons and no Cancel leave
  // nothing for Close to answer.
  if (!hasCancel && buttons.size() > 1) EnableMenuItem(GetSystemMenu(box, FALSE), SC_CLOSE, MF_GRAYED);

  if (icon) {
    HWND iconStatic = Child(box, "STATIC", "", SS_ICON, l.icon, -1);
    SendMessage(iconStatic, STM_SETICON, reinterpret_cast<WPARAM>(LoadIcon(nullptr, icon)), 0);
  }
  Child(box, "STATIC", shown, SS_LEFT | SS_NOPREFIX, l.text, -1);
  // The flags hold the default button's number from bit 8 up: 0x100 means the second button. A
  // number beyond the last button is cut to it, so 0x200 with Yes/No picks No.
  const std::size_t def = std::min<std::size_t>((flags & MB_DEFMASK) >> 8, buttons.size() - 1);
  HWND defButton;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    HWND b = Child(box, "BUTTON", buttons[i].label, WS_TABSTOP | (i == def ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
                   l.buttons[i], buttons[i].id);
    if (i == def) defButton = b;
  }
  SendMessage(box, DM_SETDEFID, static_cast<WPARAM>(buttons[def].id), 0);
  SetFocus(defButton);
  // Entered just before the modal loop and erased right after it, so IsMessageBox never reports a
  // finished box. After the loop `box` serves only as a key.
  OpenBoxes()[box] = text;
  const int result = RunModalDialog(box);
  OpenBoxes().erase(box);
  Trace("messagebox-result", {TraceField::Number("value", result)});
  return result;
}

}  // namespace w16
