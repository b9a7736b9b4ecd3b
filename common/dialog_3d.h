#pragma once
// The base of both programs' main dialogs: a modeless dialog with no parent, made from a
// template whose class is "MainDialog", with the 3D look of CTL3D for it and for every
// dialog and message box the program makes while it lives.

#include <string>

#include "platform/framework/dialog_object.h"

inline constexpr char kMainDialogClass[] = "MainDialog";
inline constexpr int kProgramIconId = 100;

class Dialog3D : public w16::DialogObject {
 public:
  explicit Dialog3D(int templateId);
  ~Dialog3D() override;

  // "MainDialog": the platform dialog's attributes with the program's icon (resource 100).
  std::string ClassName() const override;
  void GetWindowClass(w16::WNDCLASS& wc) override;
  // The platform dialog's set-up, then the 3D look for all the dialog's controls.
  void SetupWindow() override;
};
