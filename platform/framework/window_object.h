#pragma once
// A window object: the program's object behind one window. It makes its window, registers
// its class first when needed, and routes the window's messages to handlers bound by
// command id or by message number; what no handler takes gets the default processing.
//
// Operations a descendant overrides: Create (window creation), ClassName,
// GetWindowClass (class attributes), SetupWindow (set-up once the window exists) and
// CanClose.

#include <functional>
#include <map>
#include <string>

#include "platform/framework/message.h"
#include "platform/user/window.h"

namespace w16 {

class WindowObject {
 public:
  using Handler = std::function<void(Message&)>;

  WindowObject(WindowObject* parent, std::string title);
  virtual ~WindowObject();
  WindowObject(const WindowObject&) = delete;
  WindowObject& operator=(const WindowObject&) = delete;

  HWND Handle() const { return hwnd_; }
  WindowObject* Parent() const { return parent_; }
  const std::string& Title() const { return title_; }

  // Makes the window; false when it cannot be made. The base makes an overlapped window of
  // ClassName() with the title.
  virtual bool Create();
  // The window class; an empty name keeps the platform's class (dialogs: the template's).
  virtual std::string ClassName() const;
  // The attributes the class is registered with when it does not exist yet.
  virtual void GetWindowClass(WNDCLASS& wc);
  // Runs once the window exists, before it is first shown.
  virtual void SetupWindow();
  virtual bool CanClose();
  // Closes the window when CanClose agrees (a modal dialog ends with `result`).
  virtual void CloseWindow(int result);

  // Handlers, taking precedence over the default processing.
  void OnCommand(int id, Handler handler);
  void OnMessage(UINT message, Handler handler);
  // What happens to the message when no handler takes it.
  virtual void DefaultProcessing(Message& msg);

  // The object's window procedure, for a window made elsewhere (a dialog template's
  // control): installed with SetWindowLong(GWL_WNDPROC), it binds the object to the window
  // at the first message.
  WNDPROC Procedure();
  // The window is gone (WM_NCDESTROY): the object forgets it.
  virtual void WindowDestroyed();

 protected:
  void Attach(HWND hwnd) { hwnd_ = hwnd; }
  // The object is being destroyed: messages get the platform's default processing only.
  bool Dying() const { return dying_; }
  // Routes a message through the handlers; false when none took it.
  bool Route(Message& msg);
  // Registers ClassName() with GetWindowClass() unless it exists.
  bool RegisterClassIfNeeded();

 private:
  WindowObject* parent_;
  std::string title_;
  HWND hwnd_;
  WNDPROC previous_;
  bool dying_ = false;
  std::map<int, Handler> commands_;
  std::map<UINT, Handler> messages_;
};

}  // namespace w16
