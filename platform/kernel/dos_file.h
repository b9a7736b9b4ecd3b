#pragma once
// Files through the DOS services: open for reading, the last-write stamp, close; and the
// free space of a drive. Paths are in the OEM character set.

#include <cstdint>
#include <string_view>

#include "platform/kernel/dos_stamp.h"

namespace w16 {

// A handle of 0 or more, or -1 with the DOS error in *error (file or path not found,
// invalid drive, not ready, access denied for a directory, an unreadable file, or anything
// that is not a regular file: a FIFO, a device or a socket is refused without waiting).
int DosOpenRead(std::string_view oemPath, int* error = nullptr);

// The file's last-write stamp; false for a handle that is not open.
bool DosGetFileTime(int handle, DosStamp& stamp);

void DosClose(int handle);

// Sectors per cluster x bytes per sector x free clusters of the host filesystem that holds
// the drive's current directory (letter 0: the current drive), or -1 when it cannot be queried (unmapped, not ready).
// Capped at 2,147,483,647 bytes, as DOS capped its report for large disks: the figure is
// compared as a signed 32-bit number, and a larger disk must not read as a full one.
// A cdrom drive has no free space: nothing can be written to a disc.
std::int32_t DosDiskFree(char letter);

// The same figure uncapped, for a caller that must compare it with more than 2 GB.
std::int64_t DosDiskFreeBytes(char letter);

}  // namespace w16
