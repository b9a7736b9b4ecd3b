#pragma once
// The error CommDlgExtendedError reports (internal): set by each common-dialog call.

#include "platform/gdi/types.h"

namespace w16 {

void SetCommDlgError(DWORD code);

}  // namespace w16
