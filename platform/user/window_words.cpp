// Window texts, relations and words.

#include <cstring>
#include <optional>

#include "platform/user/message_queue.h"
#include "platform/user/window_data.h"

namespace w16 {

BOOL SetWindowText(HWND hwnd, const std::string& text) {
  if (!IsWindow(hwnd)) return FALSE;
  // The stored text is not touched here; the window procedure decides what a new text means. The
  // pointer is to the caller's string and holds for the send only.
  return SendMessage(hwnd, WM_SETTEXT, 0, TextParam(&text)) != 0;
}

std::string GetWindowText(HWND hwnd, int size) {
  std::string text;
  if (!IsWindow(hwnd) || size <= 0) return text;
  // The receiver gets a pointer to a std::string to fill, not a character buffer.
  SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(&text));
  // A window procedure of the program's own may answer with more than was asked.
  if (text.size() > static_cast<std::size_t>(size) - 1) text.resize(static_cast<std::size_t>(size) - 1);
  return text;
}

int GetWindowTextLength(HWND hwnd) {
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

HWND GetParent(HWND hwnd) {
  Window* w = FindWindowData(hwnd);
  if (!w) return nullptr;
  // For a top-level window this is the owner, which may be null.
  return w->parent ? w->parent : w->owner;
}

HWND GetWindow(HWND hwnd, UINT relation) {
  Window* w = FindWindowData(hwnd);
  if (!w) return nullptr;
  if (relation == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
  if (relation == GW_OWNER) return w->owner;
  const std::vector<HWND>* siblings = &TopLevelWindows();
  if (Window* p = FindWindowData(w->parent)) siblings = &p->children;
  const auto& s = *siblings;
  if (s.empty()) return nullptr;
  // If the window is not in the list, `at` ends at its size, and both GW_HWNDNEXT and GW_HWNDPREV
  // give null.
  std::size_t at = 0;
  while (at < s.size() && s[at] != hwnd) ++at;
  switch (relation) {
    case GW_HWNDFIRST: return s.front();
    case GW_HWNDLAST: return s.back();
    case GW_HWNDNEXT: return at + 1 < s.size() ? s[at + 1] : nullptr;
    case GW_HWNDPREV: return at > 0 && at < s.size() ? s[at - 1] : nullptr;
    default: return nullptr;
  }
}

HWND GetDlgItem(HWND dialog, int id) {
  Window* w = FindWindowData(dialog);
  if (!w) return nullptr;
  // Looks at direct children only; with duplicate ids the one created first wins.
  for (HWND c : w->children)
    if (Window* child = FindWindowData(c); child && child->id == id) return c;
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
  Window* w = FindWindowData(hwnd);
  return w ? w->id : 0;
}

namespace {

// A value among the window's extra bytes; nullopt past their end.
template <typename T>
std::optional<T> ReadExtra(const Window& w, int index) {
  // The sign is tested before the cast, which would turn a negative index into a huge one. With 4
  // extra bytes a two-byte value fits at 0 to 2; at 3 it would need 5 bytes and is refused.
  if (index < 0 || static_cast<std::size_t>(index) + sizeof(T) > w.extra.size()) return std::nullopt;
  T v;
  // Copied bytewise because the index may be odd and the bytes not aligned for T.
  std::memcpy(&v, w.extra.data() + index, sizeof(T));
  return v;
}

template <typename T>
bool WriteExtra(Window& w, int index, T value) {
  if (index < 0 || static_cast<std::size_t>(index) + sizeof(T) > w.extra.size()) return false;
  std::memcpy(w.extra.data() + index, &value, sizeof(T));
  return true;
}

}  // namespace

WORD GetWindowWord(HWND hwnd, int index) {
  Window* w = FindWindowData(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWW_ID: return static_cast<WORD>(w->id);
    case GWW_HWNDPARENT: return w->parent ? w->parent.value : w->owner.value;
    case GWW_HINSTANCE: return GetProgramInstance().value;
  }
  // A negative index with no case above fails the range check and reads as 0.
  return ReadExtra<WORD>(*w, index).value_or(0);
}

WORD SetWindowWord(HWND hwnd, int index, WORD value) {
  Window* w = FindWindowData(hwnd);
  if (!w) return 0;
  const WORD old = GetWindowWord(hwnd, index);
  // Sign-extended, so 0xFFFF is kept as -1 and GetDlgItem finds it under -1. Of the named words
  // only the id can be written; the others fail in WriteExtra and give 0.
  if (index == GWW_ID) w->id = static_cast<std::int16_t>(value);
  else if (!WriteExtra(*w, index, value)) return 0;
  return old;
}

LONG GetWindowLong(HWND hwnd, int index) {
  Window* w = FindWindowData(hwnd);
  if (!w) return 0;
  if (index == GWL_STYLE) return static_cast<LONG>(w->style);
  if (index == GWL_EXSTYLE) return static_cast<LONG>(w->exStyle);
  return ReadExtra<LONG>(*w, index).value_or(0);
}

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
  Window* w = FindWindowData(hwnd);
  if (!w) return 0;
  const LONG old = GetWindowLong(hwnd, index);
  // Only the stored bits change: no message, repaint or display call follows, unlike with
  // ShowWindow or EnableWindow.
  if (index == GWL_STYLE) w->style = static_cast<STYLE>(value);
  else if (index == GWL_EXSTYLE) w->exStyle = static_cast<STYLE>(value);
  else if (!WriteExtra(*w, index, value)) return 0;
  return old;
}

WNDPROC SetWindowLong(HWND hwnd, int index, WNDPROC proc) {
  Window* w = FindWindowData(hwnd);
  if (!w || index != GWL_WNDPROC || !proc) return {};
  // The caller receives the old procedure and is expected to pass messages on to it through
  // CallWindowProc. An empty `proc` is turned away above, so the window keeps the one it has.
  WNDPROC old = std::move(w->proc);
  w->proc = std::move(proc);
  return old;
}

WNDPROC GetWindowProc(HWND hwnd) {
  Window* w = FindWindowData(hwnd);
  return w ? w->proc : WNDPROC{};
}

LRESULT CallWindowProc(const WNDPROC& proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // An empty procedure, such as a failed SetWindowLong returns, answers 0 instead of being called.
  return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

}  // namespace w16
