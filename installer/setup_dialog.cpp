#include "installer/setup_dialog.h"

#include <cctype>

#include "common/centre_window.h"
#include "common/text_composer.h"
#include "installer/copy_engine.h"
#include "installer/progman_icons.h"
#include "installer/script.h"
#include "platform/kernel/code_pages.h"
#include "platform/kernel/current_directory.h"
#include "platform/kernel/dos_file.h"
#include "platform/kernel/dos_path.h"
#include "platform/kernel/drive_map.h"
#include "platform/kernel/dos_resolver.h"
#include "platform/shell/shell.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "installer/resources/setup_ids.h"  // last: its IDOK and IDCANCEL are macros

using namespace w16;

namespace {

constexpr int kDestDirSize = 81;  // GetDlgItemText room: 80 characters
constexpr std::int64_t kBytesPerUnit = 1000;

bool Ask(HWND owner, const char* text) {
  return MessageBox(owner, text, "Setup", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// The flow's two-line error boxes break with a line feed and a carriage return.
void Complain(HWND owner, const char* problem, const char* remedy) {
  TextComposer(problem, "\n\r", remedy);
  MessageBox(owner, std::string(ComposedText()), "Error", MB_OK | MB_ICONEXCLAMATION);
}

bool OnCdromDrive(const std::string& destDir) {
  const char letter = destDir.size() >= 2 && destDir[1] == ':' ? destDir[0] : DosGetDrive();
  const auto drive = FindDrive(static_cast<char>(std::toupper(static_cast<unsigned char>(letter))));
  return drive && drive->kind == DriveKind::Cdrom;
}

}  // namespace

SetupDialog::SetupDialog() : Dialog3D(IDD_SETUP) {
  LocateScript(state);
  OnCommand(IDC_SETUP, [this](Message&) { RunSetup(); });
}

void SetupDialog::SetupWindow() {
  Dialog3D::SetupWindow();
  CentreWindow(Handle(), 0);
  state.productName = ReadProductName(state);
  TextComposer(state.productName, " Setup");
  SetWindowText(Handle(), std::string(ComposedText()));
  TextComposer("Welcome to ", state.productName, '.');
  SetDlgItemText(Handle(), IDC_WELCOME, std::string(ComposedText()));
  TextComposer("Enter the name of the directory to install ", state.productName, " in:");
  SetDlgItemText(Handle(), IDC_PROMPT, std::string(ComposedText()));
  SetDlgItemText(Handle(), IDC_DESTDIR, ReadDefaultDir(state));
  if (!ScriptFound()) PostMessage(Handle(), WM_CLOSE, 0, 0);
}

// Without its script there is nothing to install; the user is told where setup looked, as
// a copy of setup started from elsewhere than its disc otherwise welcomes to nothing.
bool SetupDialog::ScriptFound() {
  const int script = DosOpenRead(AnsiToOem(state.scriptPath));
  if (script >= 0) {
    DosClose(script);
    return true;
  }
  const std::string folder = ResolveDosPath(state.sourceDir, DosNameNeed::HostOnly).host;
  MessageBox(Handle(),
             "Setup cannot find its script Setup.inf in the folder " + state.sourceDir + " (" + folder +
                 ").\r\n\r\nA product disc holds Setup.inf beside SETUP.EXE: start setup from there.",
             "Setup", MB_OK | MB_ICONSTOP);
  return false;
}

void SetupDialog::RunSetup() {
  if (copyDialog) return;
  state.destDir = GetDlgItemText(Handle(), IDC_DESTDIR, kDestDirSize);
  if (!EnterDestination(state.destDir)) {
    Complain(Handle(), kCannotCreateDestination, "Please re-enter a valid directory");
    return;
  }
  switch (CheckFreeSpace(state)) {
    case SpaceCheck::Enough: break;
    case SpaceCheck::TooLittle:
      Complain(Handle(), kNoRoom, "Clear some space or enter a different destination.");
      return;
    case SpaceCheck::FigureTooLarge:
      Complain(Handle(), kSpaceNeededTooLarge, "No drive can hold the product.");
      return;
  }
  CopyFiles(*this);
  // Closed during the copy: the user has ended the installation, nothing more is asked.
  if (!IsOpen()) return;
  if (Ask(Handle(), "Do you want Setup to create a\n\rProgram Manager icon?")) CreateProgmanIcons(state);
  if (Ask(Handle(), "Do you want to view the README file?")) ShowReadMe();
  TextComposer(state.productName, " setup complete");
  MessageBox(Handle(), std::string(ComposedText()), "Setup", MB_OK | MB_ICONINFORMATION);
  CloseWindow(IDOK);
}

void SetupDialog::ShowReadMe() {
  const std::string readMe = ReadReadMe(state);
  if (readMe.empty()) return;
  TextComposer(state.destDir, '\\', readMe);
  const std::string file(ComposedText());
  const int opened = ShellExecute(Handle(), "", file, "", "", SW_SHOWNORMAL).value;
  if (opened > 32) return;
  const std::string why = opened == SE_ERR_NOASSOC
                              ? "no program on this desktop opens documents (xdg-open, from the xdg-utils package)"
                              : opened == SE_ERR_FNF || opened == SE_ERR_PNF ? "the file is not there"
                                                                             : "the desktop's opener did not start";
  MessageBox(Handle(), "Cannot show the README file " + file + ":\r\n" + why + ".", "Setup",
             MB_OK | MB_ICONEXCLAMATION);
}

bool EnterDestination(std::string& destDir) {
  // Refused before anything is entered or made: a folder made in a disc's folder would
  // only let every copy fail.
  if (OnCdromDrive(destDir)) return false;
  const std::string oem = AnsiToOem(destDir);
  if (!DosChangeDir(oem) && !(DosMakeDir(oem) && DosChangeDir(oem))) return false;
  // Read with room to spare, so that a longer path is refused rather than cut into the
  // name of some other directory.
  const std::string entered = OemToAnsi(DosGetCurrentDir(0, MAX_PATH));
  if (entered.empty() || entered.size() > kPathRoom) return false;
  destDir = entered;
  return true;
}

SpaceCheck CheckFreeSpace(const InstallState& state) {
  const std::optional<std::uint32_t> units = ReadSpaceNeeded(state);
  if (!units) return SpaceCheck::FigureTooLarge;
  const std::int64_t needed = static_cast<std::int64_t>(*units) * kBytesPerUnit;
  return DosDiskFreeBytes(0) > needed ? SpaceCheck::Enough : SpaceCheck::TooLittle;
}
