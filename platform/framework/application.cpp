/*
 * Runs a program around one main window: a hook supplies it, then it is created and shown, and
 * messages are handled until GetMessage returns zero. Failures to make windows and dialogs share
 * one prompt, which may end the process. Each application remembers the one before it, so they
 * must be destroyed in reverse order.
 */
#include "platform/framework/application.h"

#include <cstdlib>

#include "platform/user/dialog.h"
#include "platform/user/message_box.h"

namespace w16 {

namespace {
Application* current = nullptr;
}

Application::Application(std::string name) : name_(std::move(name)), previous_(current) { current = this; }

Application::~Application() {
  // The window goes first, while Current() still returns this application.
  mainWindow_.reset();
  current = previous_;
}

Application* Application::Current() { return current; }

void Application::SetMainWindow(std::unique_ptr<WindowObject> window) { mainWindow_ = std::move(window); }

void Application::InitMainWindow() {}

bool Application::ReportFailure() {
  const std::string text = "Error code = " + std::to_string(kInvalidWindowError) + ". Continue?";
  if (MessageBox(nullptr, text, "Application Error", MB_YESNO | MB_ICONSTOP) == IDNO) std::exit(kInvalidWindowError);
  return false;
}

bool Application::MakeWindow(WindowObject& window) {
  return window.Create() || ReportFailure();
}

int Application::ExecDialog(DialogObject& dialog) {
  const int result = dialog.Execute();
  if (result == -1) ReportFailure();
  return result;
}

int Application::Run() {
  InitMainWindow();
  if (!mainWindow_ || !MakeWindow(*mainWindow_)) return kInvalidWindowError;
  ShowWindow(mainWindow_->Handle(), SW_SHOWNORMAL);
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) {
    // A message handled as dialog input must not be dispatched a second time.
    if (!IsDialogMessage(GetActiveWindow(), &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  return static_cast<int>(msg.wParam);
}

}  // namespace w16
