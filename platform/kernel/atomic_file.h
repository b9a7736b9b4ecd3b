#pragma once
// Replacing a file so that no reader ever sees it half-written: the new contents are
// written beside it, flushed to disk and renamed over it.

#include <string>
#include <string_view>
#include <sys/types.h>

#include "platform/kernel/file_result.h"

namespace w16 {

// Reads a whole regular file. False for a missing file, a folder, a FIFO or device (opened
// so that it cannot block) or an unreadable one; `result` tells why.
bool ReadWholeFile(const std::string& path, std::string& out, FileResult* result = nullptr);

// Writes data to path through a temporary file in the same folder. The file keeps the
// mode of the file it replaces, and its owner and group where the writer may set them
// (new files get 0666 less the umask). A file whose owner has no write permission is
// read-only, as the DOS attribute was, and one this process may not write is refused: the
// rename would otherwise need only the folder's permission. On any failure the old file
// is left as it was and the temporary file is removed.
FileResult ReplaceFileAtomically(const std::string& path, std::string_view data);

// Removes the temporaries that writers of path left when they were killed mid-way. Their
// names carry their writer's process id; only those whose writer is gone are removed. Call
// it while holding the folder's lock, so that no live writer is between its temporary and
// its rename.
void RemoveDeadWritersTemporaries(const std::string& path);

// The file a write to path really changes: with every link followed, to where the host
// would create it; path itself when a folder on the way is missing.
std::string WriteTarget(const std::string& path);

// The folder that holds path ("." for a bare name).
std::string ParentFolder(const std::string& path);

}  // namespace w16
