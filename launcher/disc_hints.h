#pragma once
// The disc's own hints (AUTORUN.INF), and its icon for the launcher's dialogs.

#include "platform/gdi/icon.h"
#include "platform/kernel/disc_autorun.h"

using w16::DiscHints;
using w16::kAutorunMaxBytes;
using w16::ReadDiscHints;

// The disc's icon as an icon the dialogs can show; nullptr when it has none or the file is
// no icon w16 reads. The caller destroys it.
w16::HICON LoadDiscIcon(const DiscHints& hints);
