#pragma once
// The launcher's one main dialog, in the form its start mode asks for: first run (which
// drive), register (title and command for an unknown disc), choose (one of the disc's
// programs) or launching (the program about to start).

#include "common/dialog_3d.h"
#include "launcher/launcher_state.h"

class LauncherDialog : public Dialog3D {
 public:
  explicit LauncherDialog(const LauncherState& state);

  // After the window exists: the About item at the end of its system menu.
  bool Create() override;
  void SetupWindow() override;
  bool CanClose() override { return true; }

 private:
  void FillFirstRun();
  void FillRegister();
  void FillChoose();
  void FillLaunching();
  void ShowDiscIcon();

  void AcceptDrive();
  void AcceptRegistration();
  void ChooseSelected(bool closeWithoutSelection);
  void ShowHelp();
  void ShowAbout(w16::Message& msg);

  const LauncherState& state_;
  // The disc's own icon while the launching dialog shows it; the instance ends with it.
  w16::HICON discIcon_ = nullptr;
};
