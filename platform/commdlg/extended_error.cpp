#include "platform/commdlg/extended_error.h"

#include "platform/commdlg/commdlg.h"

namespace w16 {

namespace {
// One per process: the programs have one thread.
DWORD lastError = 0;
}  // namespace

void SetCommDlgError(DWORD code) { lastError = code; }

DWORD CommDlgExtendedError() { return lastError; }

}  // namespace w16
