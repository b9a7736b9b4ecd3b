#include "platform/cli/bring_forward.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

#include <cstdlib>
#include <string_view>
#include <vector>

namespace w16::cli {

namespace {

// Xlib is loaded when a window is to be raised, as SDL is: the rest of w16-desktop never
// maps it.
struct Xlib {
  decltype(&::XOpenDisplay) OpenDisplay = nullptr;
  decltype(&::XCloseDisplay) CloseDisplay = nullptr;
  decltype(&::XInternAtom) InternAtom = nullptr;
  decltype(&::XDefaultRootWindow) RootOf = nullptr;
  decltype(&::XGetWindowProperty) GetWindowProperty = nullptr;
  decltype(&::XSendEvent) SendEvent = nullptr;
  decltype(&::XFree) Free = nullptr;
  decltype(&::XFlush) Flush = nullptr;
  decltype(&::XSetErrorHandler) SetErrorHandler = nullptr;
};

template <typename Function>
bool Bind(void* handle, const char* name, Function& function) {
  function = reinterpret_cast<Function>(::dlsym(handle, name));
  return function != nullptr;
}

const Xlib* LoadXlib() {
  static const Xlib* const loaded = []() -> const Xlib* {
    void* handle = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!handle) return nullptr;
    static Xlib x;
    const bool complete = Bind(handle, "XOpenDisplay", x.OpenDisplay) & Bind(handle, "XCloseDisplay", x.CloseDisplay) &
                          Bind(handle, "XInternAtom", x.InternAtom) &
                          Bind(handle, "XDefaultRootWindow", x.RootOf) &
                          Bind(handle, "XGetWindowProperty", x.GetWindowProperty) &
                          Bind(handle, "XSendEvent", x.SendEvent) & Bind(handle, "XFree", x.Free) &
                          Bind(handle, "XFlush", x.Flush) & Bind(handle, "XSetErrorHandler", x.SetErrorHandler);
    return complete ? &x : nullptr;
  }();
  return loaded;
}

// A window of the list may close while it is looked at; Xlib's own handler would end the
// watcher for that.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

// A property of 32-bit items (windows, cardinals); empty when the window has none.
std::vector<unsigned long> Longs(const Xlib& x, Display* display, Window window, Atom property, Atom type) {
  Atom actualType = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> items;
  if (x.GetWindowProperty(display, window, property, 0, 1 << 16, False, type, &actualType, &format, &count, &after,
                          &data) == Success &&
      data && format == 32) {
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    items.assign(values, values + count);
  }
  if (data) x.Free(data);
  return items;
}

}  // namespace

std::string BringForward(pid_t pid) {
  const char* ui = std::getenv("W16_UI");
  const char* name = std::getenv("DISPLAY");
  if ((ui && std::string_view(ui) == "headless") || !name || !*name) return "no display";
  const Xlib* x = LoadXlib();
  Display* display = x ? x->OpenDisplay(nullptr) : nullptr;
  if (!display) return "no display";
  const auto previousHandler = x->SetErrorHandler(IgnoreError);
  const Window root = x->RootOf(display);
  const Atom wmPid = x->InternAtom(display, "_NET_WM_PID", False);
  // Bottom to top where the window manager keeps the stacking order, so that the last window
  // of the process is its topmost: the "No disc" box rather than the window under it.
  std::vector<unsigned long> clients =
      Longs(*x, display, root, x->InternAtom(display, "_NET_CLIENT_LIST_STACKING", False), XA_WINDOW);
  if (clients.empty()) clients = Longs(*x, display, root, x->InternAtom(display, "_NET_CLIENT_LIST", False), XA_WINDOW);
  std::string result = clients.empty() ? "no window manager" : "no window";
  Window target = 0;
  for (const unsigned long client : clients) {
    const std::vector<unsigned long> owner = Longs(*x, display, client, wmPid, XA_CARDINAL);
    if (!owner.empty() && static_cast<pid_t>(owner[0]) == pid) target = client;
  }
  if (target) {
    // Source 2: the request comes from the user's own tool (a pager or task bar), which
    // window managers honour without the focus-stealing checks they give applications.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = target;
    event.xclient.message_type = x->InternAtom(display, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2;
    event.xclient.data.l[1] = CurrentTime;
    x->SendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    x->Flush(display);
    result = "raised";
  }
  x->CloseDisplay(display);
  x->SetErrorHandler(previousHandler);
  return result;
}

}  // namespace w16::cli
