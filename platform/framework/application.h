#pragma once
// The application object: the program's main window, its message loop, and the generic
// report of a window that cannot be made.

#include <memory>
#include <string>

#include "platform/framework/dialog_object.h"
#include "platform/framework/window_object.h"

namespace w16 {

// The error code the generic report shows for a window that cannot be made.
constexpr int kInvalidWindowError = -5;

class Application {
 public:
  explicit Application(std::string name);
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The application of the process (the one constructed last), or null.
  static Application* Current();
  const std::string& Name() const { return name_; }

  void SetMainWindow(std::unique_ptr<WindowObject> window);
  WindowObject* MainWindow() const { return mainWindow_.get(); }

  // Makes the object's window. When it cannot be made, asks "Error code = -5. Continue?"
  // (caption "Application Error", Yes/No, stop icon, no owner): No ends the program with
  // that code, Yes returns false.
  bool MakeWindow(WindowObject& window);
  // Runs a modal dialog with the same report; -1 when it cannot be made.
  int ExecDialog(DialogObject& dialog);

  // InitMainWindow, then the main window is made and shown and messages are handled until
  // it closes. Returns the exit code (0 after the main window closed).
  virtual int Run();

 protected:
  // Where a program sets its main window (SetMainWindow).
  virtual void InitMainWindow();

 private:
  bool ReportFailure();

  std::string name_;
  std::unique_ptr<WindowObject> mainWindow_;
  Application* previous_;
};

}  // namespace w16
