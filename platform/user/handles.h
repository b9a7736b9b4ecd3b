#pragma once
// The handle and parameter types of the window services. Handles are small numbers, as on
// the platform, so a window handle still fits beside a notification code in a WM_COMMAND
// lParam; a stale or made-up handle is simply not found.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/gdi/types.h"

namespace w16 {

// Wide enough for a handle of GDI (WM_CTLCOLOR carries the DC).
using WPARAM = std::uintptr_t;

constexpr BOOL FALSE = 0;
constexpr BOOL TRUE = 1;
// Wide enough to carry a pointer: a message whose parameter is a text carries a pointer to
// a std::string (const for texts given, non-const for texts asked for).
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

template <typename Tag>
struct Handle {
  std::uint16_t value = 0;
  constexpr Handle() = default;
  constexpr Handle(std::nullptr_t) {}
  constexpr explicit Handle(std::uint16_t v) : value(v) {}
  constexpr explicit operator bool() const { return value != 0; }
  friend constexpr bool operator==(Handle, Handle) = default;
  friend constexpr bool operator<(Handle a, Handle b) { return a.value < b.value; }
};

using HWND = Handle<struct WindowTag>;
using HMENU = Handle<struct MenuTag>;
using HINSTANCE = Handle<struct InstanceTag>;

using WNDPROC = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;
// A dialog procedure answers non-zero for a message it handled; for the messages whose
// answer is a value (WM_CTLCOLOR: a brush) that value is the answer.
using DLGPROC = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;
using TIMERPROC = std::function<void(HWND, UINT, UINT, DWORD)>;

constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) { return static_cast<LPARAM>(MAKELONG(lo, hi)); }

// The text carried by a message's lParam.
inline LPARAM TextParam(const std::string* text) { return reinterpret_cast<LPARAM>(text); }

}  // namespace w16

template <typename Tag>
struct std::hash<w16::Handle<Tag>> {
  std::size_t operator()(w16::Handle<Tag> h) const noexcept { return h.value; }
};
