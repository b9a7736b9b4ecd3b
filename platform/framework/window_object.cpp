/*
 * Ties a C++ object to one window by replacing the window's procedure with a closure over the
 * object. Each message goes to Route, which looks for a bound handler, and then to
 * DefaultProcessing, which ends in the procedure that was there before. hwnd_ is set by Create, by
 * Attach or by the first message, and is cleared at WM_NCDESTROY. The closure holds a plain
 * pointer to the object, so the destructor destroys the window too.
 */
#include "platform/framework/window_object.h"

#include "platform/framework/application.h"
#include "platform/gdi/sys_colors.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"

namespace w16 {

WindowObject::WindowObject(WindowObject* parent, std::string title) : parent_(parent), title_(std::move(title)) {}

WindowObject::~WindowObject() {
  // The window goes with the object. Its last messages get the default processing only:
  // the handlers may belong to the part of the object already destroyed.
  dying_ = true;
  commands_.clear();
  messages_.clear();
  if (IsWindow(hwnd_)) {
    const HWND h = hwnd_;
    hwnd_ = nullptr;
    DestroyWindow(h);
  }
}

std::string WindowObject::ClassName() const { return "W16Window"; }

void WindowObject::GetWindowClass(WNDCLASS& wc) {
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = DefWindowProc;
  wc.hInstance = GetProgramInstance();
  wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_WINDOW + 1));
  wc.lpszClassName = ClassName();
}

bool WindowObject::RegisterClassIfNeeded() {
  const std::string name = ClassName();
  if (name.empty() || GetClassInfo(GetProgramInstance(), name, nullptr)) return true;
  WNDCLASS wc;
  GetWindowClass(wc);
  // Set again after the virtual call, so the class is registered under the name just looked up,
  // whatever an override put there.
  wc.lpszClassName = name;
  return RegisterClass(wc);
}

bool WindowObject::Create() {
  if (!RegisterClassIfNeeded()) return false;
  HWND h = CreateWindow(ClassName(), title_, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, parent_ ? parent_->Handle() : HWND(), 0, GetProgramInstance());
  if (!h) return false;
  // Installed only after CreateWindow returns, so messages sent during creation do not reach the
  // handlers.
  previous_ = SetWindowLong(h, GWL_WNDPROC, Procedure());
  hwnd_ = h;
  SetupWindow();
  // SetupWindow may have closed the window, which then counts as a failed creation.
  return IsWindow(hwnd_);
}

void WindowObject::SetupWindow() {}

bool WindowObject::CanClose() { return true; }

void WindowObject::CloseWindow(int) {
  if (CanClose() && IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

void WindowObject::OnCommand(int id, Handler handler) { commands_[id] = std::move(handler); }

void WindowObject::OnMessage(UINT message, Handler handler) { messages_[message] = std::move(handler); }

bool WindowObject::Route(Message& msg) {
  if (dying_) return false;
  if (msg.message == WM_COMMAND) {
    // The 16-bit id is sign-extended to match handlers bound to negative ids: 0xFFFF looks up -1.
    // A command without a handler of its own can still go to one bound to WM_COMMAND below.
    if (auto it = commands_.find(static_cast<int>(static_cast<std::int16_t>(msg.Id()))); it != commands_.end()) {
      Handler h = it->second;  // the handler may rebind
      h(msg);
      return true;
    }
  }
  if (auto it = messages_.find(msg.message); it != messages_.end()) {
    Handler h = it->second;
    h(msg);
    return true;
  }
  return false;
}

void WindowObject::DefaultProcessing(Message& msg) {
  if (msg.message == WM_COMMAND && (msg.Id() == IDOK || msg.Id() == IDCANCEL)) {
    CloseWindow(msg.Id());
    return;
  }
  if (msg.message == WM_CLOSE) {
    CloseWindow(IDCANCEL);
    return;
  }
  msg.result = previous_ ? CallWindowProc(previous_, msg.hwnd, msg.message, msg.wParam, msg.lParam)
                         : DefWindowProc(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

void WindowObject::WindowDestroyed() {
  // Kept before clearing, so that only an object that still had a window ends the message loop,
  // and a second call posts nothing.
  const HWND h = hwnd_;
  hwnd_ = nullptr;
  if (Application* app = Application::Current(); app && app->MainWindow() == this && h) PostQuitMessage(0);
}

WNDPROC WindowObject::Procedure() {
  return [this](HWND h, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (dying_) return previous_ ? CallWindowProc(previous_, h, message, wParam, lParam)
                                 : DefWindowProc(h, message, wParam, lParam);
    // Binds a window made elsewhere at its first message. WM_NCDESTROY is left out, or the object
    // would take up a window that is about to vanish.
    if (!hwnd_ && message != WM_NCDESTROY) hwnd_ = h;
    Message msg{h, message, wParam, lParam, 0};
    if (!Route(msg)) DefaultProcessing(msg);
    if (message == WM_NCDESTROY && hwnd_ == h) WindowDestroyed();
    return msg.result;
  };
}

}  // namespace w16
