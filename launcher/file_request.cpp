/*
 * Runs the common open-file dialog behind the framework's dialog interface. Execute fills the
 * record from the virtual methods, calls ShowDialog and keeps the chosen names; ProgramFileRequest
 * supplies the answers for programs. BrowseForCommand ties this to the register dialog and acts
 * only on result 1.
 */
#include "launcher/file_request.h"

#include "platform/kernel/code_pages.h"
#include "platform/kernel/current_directory.h"
#include "platform/user/dialog.h"
#include "platform/user/window.h"
#include "resources/tuvo_ids.h"

using namespace std::string_literals;

FileDialogRequest::FileDialogRequest(w16::WindowObject* parent) : w16::DialogObject(parent, 0) {}

std::string FileDialogRequest::Title() { return std::string(); }

w16::DWORD FileDialogRequest::Flags() { return w16::OFN_PATHMUSTEXIST | w16::OFN_HIDEREADONLY; }

bool FileDialogRequest::ShowDialog() { return w16::GetOpenFileName(&record_); }

int FileDialogRequest::Execute() {
  // A fresh record for each run, so nothing from an earlier Execute carries over.
  record_ = w16::OPENFILENAME();
  record_.lStructSize = sizeof(w16::OPENFILENAME);
  record_.hwndOwner = Parent() ? Parent()->Handle() : w16::HWND();
  record_.hInstance = w16::GetProgramInstance();
  record_.lpstrFilter = Filter();
  record_.nFilterIndex = FilterIndex();
  record_.nMaxFile = kFileRequestRoom;
  record_.nMaxFileTitle = kFileRequestRoom;
  record_.lpstrInitialDir = InitialDirectory();
  record_.lpstrTitle = Title();
  record_.Flags = Flags();
  record_.lpstrDefExt = DefaultExtension();
  if (ShowDialog()) {
    fileName_ = record_.lpstrFile;
    fileTitle_ = record_.lpstrFileTitle;
    return 1;
  }
  const w16::DWORD error = w16::CommDlgExtendedError();
  // A cancel leaves the extended error at 0 and gives 2; a real error is negated, so it can't be
  // mistaken for 1 or 2.
  return error == 0 ? 2 : -static_cast<int>(error);
}

std::string ProgramFileRequest::Filter() {
  // The s suffix keeps the embedded zeros, which separate each description from its patterns; a
  // plain C string would end at the first one.
  return "Executable Files\0*.EXE;*.COM;*.BAT\0All files (*.*)\0*.*\0"s;
}

std::string ProgramFileRequest::DefaultExtension() { return "txt"; }

std::string ProgramFileRequest::InitialDirectory() {
  // Drive 0 means the current drive. DOS gives the path in the OEM character set while the dialog
  // works in ANSI, so accented letters need the conversion.
  initialDir_ = w16::OemToAnsi(w16::DosGetCurrentDir(0, kFileRequestRoom));
  return initialDir_;
}

// Filters are counted from 1, so this selects the executables.
w16::DWORD ProgramFileRequest::FilterIndex() { return 1; }

void BrowseForCommand(w16::WindowObject& registerDialog) {
  ProgramFileRequest request(&registerDialog);
  if (request.Execute() == 1) w16::SetDlgItemText(registerDialog.Handle(), IDC_COMMAND, request.fileName());
}
