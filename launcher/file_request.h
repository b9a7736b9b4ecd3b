#pragma once
// Select... in the register dialog: the platform's open-file dialog asked for a program.
//
// FileDialogRequest never makes a window of its own: its modal run fills the record and
// calls the open-file dialog. What to ask for is left to a descendant.

#include <string>

#include "platform/commdlg/commdlg.h"
#include "platform/framework/dialog_object.h"

inline constexpr std::size_t kFileRequestRoom = 256;

class FileDialogRequest : public w16::DialogObject {
 public:
  explicit FileDialogRequest(w16::WindowObject* parent);

  // 1 when a file was chosen; 2 when the user cancelled; the negated error code else.
  int Execute() override;

  const std::string& fileName() const { return fileName_; }
  const std::string& fileTitle() const { return fileTitle_; }

 protected:
  virtual std::string Title();  // empty: the dialog's own caption
  virtual std::string Filter() = 0;
  virtual std::string DefaultExtension() = 0;
  virtual std::string InitialDirectory() = 0;
  virtual w16::DWORD FilterIndex() = 0;
  virtual w16::DWORD Flags();
  virtual bool ShowDialog();

  std::string initialDir_;

 private:
  w16::OPENFILENAME record_;
  std::string fileName_;
  std::string fileTitle_;
};

// Asks for a program file: executables first, then all files, starting in the current
// directory of the current drive.
class ProgramFileRequest : public FileDialogRequest {
 public:
  using FileDialogRequest::FileDialogRequest;

 protected:
  std::string Filter() override;
  std::string DefaultExtension() override;
  std::string InitialDirectory() override;
  w16::DWORD FilterIndex() override;
};

// The chosen file's full path replaces the command in edit 101; a cancel or a failure
// changes nothing and shows nothing.
void BrowseForCommand(w16::WindowObject& registerDialog);
