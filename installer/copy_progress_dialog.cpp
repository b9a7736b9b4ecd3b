/*
 * Ties the progress bar's life to the dialog: made with it as parent, reset after the base's
 * window setup, destroyed before the base.
 */
#include "installer/copy_progress_dialog.h"
#include "installer/resources/setup_ids.h"  // last: its IDOK and IDCANCEL are macros


CopyProgressDialog::CopyProgressDialog(w16::WindowObject* owner)
    : w16::DialogObject(owner, IDD_COPYING), progressBar(std::make_unique<ProgressBar>(this, IDC_PROGRESS)) {}

CopyProgressDialog::~CopyProgressDialog() { progressBar.reset(); }

void CopyProgressDialog::SetupWindow() {
  w16::DialogObject::SetupWindow();
  progressBar->ResetProgress();
}
