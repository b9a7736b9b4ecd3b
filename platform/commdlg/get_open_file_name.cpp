#include "platform/commdlg/commdlg.h"
#include "platform/commdlg/directory_keeper.h"
#include "platform/commdlg/extended_error.h"
#include "platform/commdlg/open_file_dialog.h"
#include "platform/kernel/dos_path.h"
#include "platform/user/message_box.h"

namespace w16 {

namespace {

// The error that keeps the dialog from being shown, or 0.
DWORD CheckRecord(const OPENFILENAME* ofn) {
  if (!ofn || ofn->lStructSize != sizeof(OPENFILENAME)) return CDERR_STRUCTSIZE;
  // The name the box would start with must be one a user could have typed.
  const bool validate = !(ofn->Flags & OFN_NOVALIDATE) && !ofn->lpstrFile.empty();
  if (validate && !ParseDosPath(ofn->lpstrFile, true)) return FNERR_INVALIDFILENAME;
  return 0;
}

}  // namespace

BOOL GetOpenFileName(OPENFILENAME* ofn) {
  DWORD error = CheckRecord(ofn);
  const DialogTemplate* dialog = OpenFileTemplate();
  if (!error && !dialog) error = CDERR_INITIALIZATION;
  if (error) {
    SetCommDlgError(error);
    return FALSE;
  }
  DirectoryKeeper keeper;
  const int result = RunOpenFileDialog(*dialog, *ofn, keeper, error);
  if (result == -1) error = CDERR_INITIALIZATION;
  // The platform left the chosen file's directory current unless told not to.
  const bool keepChosen = result == IDOK && !(ofn->Flags & OFN_NOCHANGEDIR);
  if (!keepChosen || !keeper.ChangeDirectory(ofn->lpstrFile.substr(0, ofn->nFileOffset))) keeper.Restore();
  SetCommDlgError(error);
  return result == IDOK;
}

}  // namespace w16
