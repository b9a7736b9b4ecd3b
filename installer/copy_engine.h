#pragma once
// The copy engine: every file of the script's [Files] section copied (and expanded when it
// is stored compressed) from the source directory to its destination, while the copy
// dialog shows the paths and the progress.

#include <optional>
#include <string>
#include <vector>

#include "installer/install_reporter.h"
#include "installer/install_state.h"
#include "platform/kernel/atomic_file.h"

class SetupDialog;

// Walks [Files] in order with the copy dialog. One waiting message is let through after
// each entry, so the dialogs stay responsive; when that message closed the main dialog the
// copy ends there.
void CopyFiles(SetupDialog& setupDialog);

// The walk itself, telling the reporter each entry and each failure.
void CopyFileEntries(const InstallState& state, InstallReporter& reporter);

// The directory of the value's token ($D the destination, $W the Windows directory, $S
// the system directory; either case) followed by the rest of the value as written.
// Nothing for a value without one of the three tokens.
std::optional<std::string> ResolveDestination(const std::string& value, const std::string& destDir);

// The copies of a run that wait beside their destinations to be put in place together
// (durable at the price of one flush per batch, not two per file).
struct PendingCopies {
  w16::ReplacementBatch files;
  std::vector<std::string> dests;  // the DOS destination of each, in the batch's order
};

// Puts the pending copies in place, after their lines in the install record are durable;
// each that cannot be is told to the reporter.
void PutInPlace(const InstallState& state, InstallReporter& reporter, PendingCopies& pending);

// Copies source to dest when dest is missing or has an older stamp, and records the copy
// in the state's install record. The copy joins the pending ones. A source that cannot be
// opened, one that is not a file (a FIFO, a device) and a copy that fails are told to the
// reporter.
void CopyOneFile(const InstallState& state, InstallReporter& reporter, PendingCopies& pending,
                 const std::string& dest, const std::string& source);
