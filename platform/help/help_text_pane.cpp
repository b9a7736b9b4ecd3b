/*
 * Shows one topic in a scrolling pane and lets mouse and keyboard follow its jumps. ShowHelpTopic
 * puts the topic into the pane's state; from there Refresh wraps it, sets the scroll bar and asks
 * for a repaint. Scrolling and selecting change `top` or `selected` and then go through Refresh,
 * which brings `top` back into range. Painting and hit testing read the same laid-out lines, so a
 * click lands on what is drawn.
 */
#include "platform/help/help_text_pane.h"

#include <algorithm>

#include "platform/display/virtual_keys.h"
#include "platform/gdi/fonts.h"
#include "platform/help/help_layout.h"
#include "platform/user/control_painter.h"
#include "platform/user/host_input.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/scroll_bar.h"
#include "platform/user/text_measure.h"

namespace w16 {

namespace {

constexpr int kMargin = 4;                         // pixels between the pane's edge and the text
constexpr COLORREF kJumpColor = RGB(0, 128, 0);    // the era's green for jumps

// `selected` and the `jump` of each span are both indexes into `jumps`, so topic, jumps and lines
// must be replaced together.
struct HelpPaneState : ControlState {
  HelpTopic topic;
  std::vector<HelpJump> jumps;
  std::vector<HelpLine> lines;
  int laidOutWidth = -1;
  int top = 0;        // first line shown
  int selected = -1;  // the jump Tab selected, -1 for none
  std::function<void(std::uint32_t)> follow;
};

HelpPaneState* StateOf(HWND pane) { return ControlStateOf<HelpPaneState>(pane); }

HFONT TextFont(HWND pane) { return ControlFont(*FindWindowData(pane)); }
int LineHeight(HWND pane) { return FontCell(TextFont(pane)).cy; }
// The title in the bold system font and a blank line under it.
int TextTop(HWND pane) { return kMargin + FontCell(GetSystemFont()).cy + LineHeight(pane) / 2; }

RECT Client(HWND pane) {
  RECT rc;
  GetClientRect(pane, &rc);
  return rc;
}

int VisibleLines(HWND pane) {
  // Counts whole lines only: a pane 200 high with its text from 30 and lines of 16 gives 170 / 16
  // = 10. The result is at least 1, so that a page key moves even in a tiny pane.
  return std::max(1, (Client(pane).bottom - TextTop(pane)) / std::max(1, LineHeight(pane)));
}

// Lays the topic out again when the width it has changed (the scroll bar came or went).
void LayOut(HWND pane, HelpPaneState& s) {
  const int width = Client(pane).right - 2 * kMargin;
  if (width == s.laidOutWidth) return;
  s.laidOutWidth = width;
  HFONT font = TextFont(pane);
  s.lines = LayOutTopic(s.topic, width, [font](std::string_view t) { return MeasureText(font, t).cx; });
}

void Refresh(HWND pane, HelpPaneState& s) {
  LayOut(pane, s);
  const int last = std::max(0, static_cast<int>(s.lines.size()) - VisibleLines(pane));
  ShowScrollBar(pane, SB_VERT, last > 0);
  // Showing or hiding the bar changes the client width, and with it the wrapping, so the lines and
  // the last position are worked out again. If the width stayed the same, this call returns at
  // once.
  LayOut(pane, s);
  const int lastNow = std::max(0, static_cast<int>(s.lines.size()) - VisibleLines(pane));
  // Callers may leave `top` out of range. With 40 lines and 10 visible the last position is 30, so
  // the End key's 40 becomes 30 and a step up from 0 stays at 0.
  s.top = std::clamp(s.top, 0, lastNow);
  SetScrollRange(pane, SB_VERT, 0, lastNow, FALSE);
  SetScrollPos(pane, SB_VERT, s.top, TRUE);
  InvalidateRect(pane, nullptr, TRUE);
}

void Scroll(HWND pane, HelpPaneState& s, int lines) {
  s.top += lines;
  Refresh(pane, s);
}

// The line that holds the jump's first span.
int LineOfJump(const HelpPaneState& s, int jump) {
  for (std::size_t i = 0; i < s.lines.size(); ++i)
    for (const HelpSpan& span : s.lines[i].spans)
      if (span.jump == jump) return static_cast<int>(i);
  // A jump can lack a span, for instance when its shown text is empty; it can still be selected,
  // but the pane does not scroll to it.
  return -1;
}

void SelectJump(HWND pane, HelpPaneState& s, int step) {
  const int n = static_cast<int>(s.jumps.size());
  if (n == 0) return;
  // Without a selection Tab takes the first jump and Shift+Tab the last. Otherwise it goes round:
  // of 3 jumps, 2 + 1 gives 0, and 0 - 1 gives -1 % 3 + 3 = 2. Adding n is needed because % keeps
  // the minus sign.
  s.selected = s.selected < 0 ? (step > 0 ? 0 : n - 1) : ((s.selected + step) % n + n) % n;
  const int line = LineOfJump(s, s.selected);
  // Scrolls only when the jump is out of sight, so tabbing among visible jumps leaves the text
  // still.
  if (line >= 0 && (line < s.top || line >= s.top + VisibleLines(pane))) s.top = line;
  Refresh(pane, s);
}

void Follow(const HelpPaneState& s, int jump) {
  // The range check lets callers pass -1, which JumpAt returns for a miss and `selected` holds
  // when nothing is selected.
  if (jump >= 0 && jump < static_cast<int>(s.jumps.size()) && s.follow) {
    const auto follow = s.follow;  // showing the next topic replaces the state's function
    follow(s.jumps[static_cast<std::size_t>(jump)].context);
  }
}

int JumpAt(HWND pane, HelpPaneState& s, POINT pt) {
  const int height = std::max(1, LineHeight(pane));
  // Needed because division rounds towards zero: a point just above the text would otherwise count
  // as the first line.
  if (pt.y < TextTop(pane)) return -1;
  const int line = s.top + (pt.y - TextTop(pane)) / height;
  if (line >= static_cast<int>(s.lines.size())) return -1;
  HFONT font = TextFont(pane);
  for (const HelpSpan& span : s.lines[static_cast<std::size_t>(line)].spans) {
    const int left = kMargin + span.x, right = left + MeasureText(font, span.text).cx;
    if (span.jump >= 0 && pt.x >= left && pt.x < right) return span.jump;
  }
  return -1;
}

void Click(HWND pane, HelpPaneState& s, LPARAM lParam) {
  SetFocus(pane);
  const RECT rc = Client(pane);
  const POINT pt{static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(lParam))),
                 static_cast<std::int16_t>(HIWORD(static_cast<DWORD>(lParam)))};
  if (pt.x >= rc.right) {  // on the scroll bar: arrows at the ends, pages between
    const int arrow = GetSystemMetrics(SM_CXVSCROLL), page = VisibleLines(pane);
    // The position of the thumb plays no part; the half of the pane decides. With a height of 200
    // and arrows of 16, y below 16 goes a line up, 16 to 99 a page up, 100 to 183 a page down, and
    // from 184 a line down.
    Scroll(pane, s, pt.y < arrow ? -1 : pt.y >= rc.bottom - arrow ? 1 : (pt.y < rc.bottom / 2 ? -page : page));
    return;
  }
  Follow(s, JumpAt(pane, s, pt));
}

void KeyDown(HWND pane, HelpPaneState& s, WPARAM vk, LPARAM lParam) {
  const int page = VisibleLines(pane);
  switch (static_cast<int>(vk)) {
    case VK_UP: Scroll(pane, s, -1); break;
    case VK_DOWN: Scroll(pane, s, 1); break;
    case VK_PRIOR: Scroll(pane, s, -page); break;
    case VK_NEXT: Scroll(pane, s, page); break;
    case VK_HOME: s.top = 0; Refresh(pane, s); break;
    case VK_END: s.top = static_cast<int>(s.lines.size()); Refresh(pane, s); break;
    case VK_TAB: SelectJump(pane, s, (KeyMessageModifiers(lParam) & kModShift) ? -1 : 1); break;
    case VK_RETURN: Follow(s, s.selected); break;
    // The pane takes every key, so Esc is passed on: it closes the help window.
    case VK_ESCAPE: PostMessage(GetParent(pane), WM_COMMAND, IDCANCEL, 0); break;
  }
}

void PaintSpan(HDC dc, const HelpSpan& span, int x, int y, bool selected) {
  const bool jump = span.jump >= 0;
  SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : jump ? kJumpColor : GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
  // OPAQUE makes TextOut fill the highlight colour behind a selected jump; other text leaves the
  // background as painted.
  SetBkMode(dc, selected ? OPAQUE : TRANSPARENT);
  TextOut(dc, x, y, span.text);
  if (!jump) return;
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  // The underline is one pixel high, just below the baseline: with y 50 and an ascent of 12 it
  // covers row 63.
  RECT bar{x, y + tm.tmAscent + 1, x + static_cast<int>(LOWORD(GetTextExtent(dc, span.text))), y + tm.tmAscent + 2};
  HBRUSH ink = CreateSolidBrush(selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : kJumpColor);
  FillRect(dc, &bar, ink);
  // A brush is made for each jump span drawn, so it has to be freed here or every repaint would
  // leak some.
  DeleteObject(ink);
}

void Paint(HWND pane, HelpPaneState& s) {
  ControlPainter p(pane);
  if (!p) return;
  FillRect(p.dc, &p.client, GetSysColorBrush(COLOR_WINDOW));
  SelectObject(p.dc, GetSystemFont());
  SetBkMode(p.dc, TRANSPARENT);
  SetTextColor(p.dc, GetSysColor(COLOR_WINDOWTEXT));
  TextOut(p.dc, kMargin, kMargin, s.topic.title);
  SelectObject(p.dc, TextFont(pane));
  const int height = LineHeight(pane);
  const bool focused = GetFocus() == pane;
  int y = TextTop(pane);
  // Goes on to the bottom edge, so a line cut off there is drawn although VisibleLines does not
  // count it.
  for (std::size_t i = static_cast<std::size_t>(s.top); i < s.lines.size() && y < p.client.bottom; ++i, y += height)
    for (const HelpSpan& span : s.lines[i].spans)
      PaintSpan(p.dc, span, kMargin + span.x, y, focused && span.jump >= 0 && span.jump == s.selected);
}

}  // namespace

LRESULT HelpTextProc(HWND pane, UINT message, WPARAM wParam, LPARAM lParam) {
  HelpPaneState* s = StateOf(pane);
  if (!s) return DefWindowProc(pane, message, wParam, lParam);
  switch (message) {
    case WM_PAINT: Paint(pane, *s); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTTAB;
    // The selected jump is highlighted only while the pane has the focus, so both changes need a
    // repaint.
    case WM_SETFOCUS: case WM_KILLFOCUS: InvalidateRect(pane, nullptr, TRUE); return 0;
    case WM_LBUTTONDOWN: Click(pane, *s, lParam); return 0;
    case WM_KEYDOWN: KeyDown(pane, *s, wParam, lParam); return 0;
    case WM_SIZE: Refresh(pane, *s); return 0;
    default: return DefWindowProc(pane, message, wParam, lParam);
  }
}

void ShowHelpTopic(HWND pane, const HelpTopic& topic, std::function<void(std::uint32_t)> follow) {
  HelpPaneState* s = StateOf(pane);
  if (!s) return;
  s->topic = topic;
  s->jumps = TopicJumps(topic);
  // Forgetting the width makes LayOut wrap the new topic although the pane's size is unchanged.
  s->laidOutWidth = -1;
  s->top = 0;
  s->selected = -1;
  s->follow = std::move(follow);
  SetWindowText(pane, topic.title);
  Refresh(pane, *s);
}

}  // namespace w16
