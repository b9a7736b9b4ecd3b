#pragma once
// A dialog object: a window object whose window is made from a dialog template, modeless
// (Create) or modal (Execute). OK and Cancel close it unless the dialog binds them.

#include "platform/framework/window_object.h"

namespace w16 {

class DialogObject : public WindowObject {
 public:
  DialogObject(WindowObject* parent, int templateId);

  int TemplateId() const { return templateId_; }
  bool IsModal() const { return modal_; }

  // Modeless: the window from the template, set up, shown as the template says.
  bool Create() override;
  // Modal: runs the dialog and returns its result; -1 when it cannot be made.
  virtual int Execute();

  // No class of its own by default: the template names one or the platform's is used.
  std::string ClassName() const override;
  // The platform dialog's attributes: DefDlgProc, DLGWINDOWEXTRA extra bytes, redrawn on
  // resizing, the arrow cursor, the window colour, no menu.
  void GetWindowClass(WNDCLASS& wc) override;
  void CloseWindow(int result) override;
  void DefaultProcessing(Message& msg) override;

 private:
  DLGPROC DialogProcedure();

  int templateId_;
  bool modal_ = false;
};

}  // namespace w16
