#pragma once
// The LZ handles on host files, for the w16 tool, which names files as the host does.
// LZOpenFile resolves its DOS path and comes here; LZCopy and LZClose take either kind.

#include <cstdint>
#include <string>
#include <sys/stat.h>

#include "platform/kernel/atomic_file.h"
#include "platform/lz/szdd_compressor.h"

namespace w16 {

// A handle, or HFILE_ERROR with the DOS error in *error. A regular file only: a directory,
// device or pipe is refused (access denied) rather than read from or replaced.
int LzOpenHostForReading(const std::string& hostPath, int* error);

// A handle whose content replaces the file at hostPath (the target of a link) when it is
// closed after every write succeeded; until then the old file stays as it was. A file
// without the owner's write permission is read-only: access denied, never replaced.
int LzCreateHost(const std::string& hostPath, int* error);

// LZCopy's counterpart for making distribution disks: writes the source's content in the
// SZDD format, with lastChar as the character the compressed file's name leaves out. The
// size of the source, or the LZCopy error codes (LZERROR_BADVALUE for a source of 4 GB
// or more, which the format cannot describe).
std::int32_t LzCompressCopy(int source, int dest, char lastChar, LzEffort effort = LzEffort::Smallest);

// LZClose that tells whether the handle's file was put in place (always true for a
// handle opened for reading); LZClose makes it durable first.
bool LzCloseChecked(int handle, Durability durability = Durability::Durable);

class ReplacementBatch;
// LZClose of a creating handle whose file joins the batch instead of being put in place at
// once (see ReplacementBatch); staged gets its size and stamp. False, with the old file
// left as it was, when a write failed or the handle creates nothing.
bool LzCloseInto(int handle, ReplacementBatch& batch, struct stat* staged);

}  // namespace w16
