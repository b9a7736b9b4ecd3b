#pragma once
// The open-file dialog itself (internal): its set-up, the user's actions and the script's
// answer.

#include "platform/commdlg/commdlg.h"
#include "platform/commdlg/directory_keeper.h"
#include "platform/user/resources.h"

namespace w16 {

// Runs the dialog modally for the record. IDOK with the chosen file stored in the record;
// IDCANCEL; IDABORT with `error` set when the chosen file could not be stored; -1 when the
// dialog cannot be made. Directories change through `keeper`.
int RunOpenFileDialog(const DialogTemplate& dialog, OPENFILENAME& ofn, DirectoryKeeper& keeper, DWORD& error);

// The dialog's template, compiled from open_file.rc.
const DialogTemplate* OpenFileTemplate();

}  // namespace w16
