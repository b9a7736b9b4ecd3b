#pragma once
// The installer's one main window, the welcome dialog, and the install state it carries
// for the whole run. Its Setup button runs the whole installation.

#include <memory>
#include <string>

#include "common/dialog_3d.h"
#include "installer/copy_progress_dialog.h"
#include "installer/install_state.h"

class SetupDialog : public Dialog3D {
 public:
  // Finds the script and the source directory beside the running program.
  SetupDialog();

  // ShowWelcome: the product's name in the caption and texts, the proposed destination in
  // the edit box, the dialog centred.
  void SetupWindow() override;
  bool CanClose() override { return true; }

  // The window is still there: closing it during the copy ends the installation.
  bool IsOpen() const { return w16::IsWindow(Handle()); }

  InstallState state;
  // Set when the copy starts and never cleared: from then on Setup does nothing.
  std::unique_ptr<CopyProgressDialog> copyDialog;

 private:
  void RunSetup();
  void ShowReadMe();
  bool ScriptFound();
};

// Makes destDir the current directory, creating one level when it does not exist, and
// rewrites it as the full path the kernel reports. False, with destDir as typed, when the
// directory can be neither entered nor made and entered, lies on a cdrom drive (a disc
// takes no files), or its full path would not fit the 80 characters every later path is
// built in.
bool EnterDestination(std::string& destDir);

// Whether the current drive has more free bytes than [Setup] SpaceNeeded x 1,000.
enum class SpaceCheck { Enough, TooLittle, FigureTooLarge };
SpaceCheck CheckFreeSpace(const InstallState& state);

// The first lines of the flow's error messages; the dialog adds what the user can do.
inline constexpr char kCannotCreateDestination[] = "Unable to create destination directory.";
inline constexpr char kNoRoom[] = "Insufficient room on destination drive.";
inline constexpr char kSpaceNeededTooLarge[] = "The setup script's SpaceNeeded figure is too large.";
