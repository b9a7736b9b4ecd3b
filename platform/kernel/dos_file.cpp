#include "platform/kernel/dos_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>

#include "platform/kernel/atomic_file.h"
#include "platform/kernel/code_pages.h"
#include "platform/kernel/dos_errors.h"
#include "platform/kernel/dos_resolver.h"
#include "platform/kernel/dos_state.h"
#include "platform/kernel/drives.h"

namespace w16 {

namespace {

int Failed(int* error, int code) {
  if (error) *error = code;
  return -1;
}

// DOS counts in 512-byte sectors; the host's fragment size is a whole number of them on
// every filesystem that matters, so the product is the host's free bytes.
constexpr std::uint64_t kSectorBytes = 512;

}  // namespace

int DosOpenRead(std::string_view oemPath, int* error) {
  const ResolvedPath r = ResolveDosPath(OemToAnsi(oemPath), DosNameNeed::HostOnly);
  if (r.error != ERROR_SUCCESS) return Failed(error, r.error);
  if (!r.exists) return Failed(error, ERROR_FILE_NOT_FOUND);
  if (r.isDirectory) return Failed(error, ERROR_ACCESS_DENIED);
  // Opened without blocking, and only as a regular file: a FIFO or a device in a file's
  // place (on a disc, or where a file is to be installed) would otherwise hold the caller
  // in the open, or hand it a stream with no stamp that means anything.
  struct stat st {};
  FileResult why;
  Fd fd = OpenRegularFile(r.host, st, &why);
  if (fd.get() < 0) return Failed(error, why.Missing() ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED);
  ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
  if (error) *error = ERROR_SUCCESS;
  return fd.release();
}

bool DosGetFileTime(int handle, DosStamp& stamp) {
  struct stat st {};
  if (handle < 0 || ::fstat(handle, &st) != 0) return false;
  stamp = ToDosStamp(st.st_mtime);
  return true;
}

void DosClose(int handle) {
  if (handle >= 0) ::close(handle);
}

std::int64_t DosDiskFreeBytes(char letter) {
  const auto drive = FindDrive(letter ? letter : CurrentDrive());
  if (!drive || !DriveReady(*drive)) return -1;
  // A disc takes no files, whatever room the folder it is read from has.
  if (drive->kind == DriveKind::Cdrom) return 0;
  // The drive's current directory, not its folder: on the host another filesystem may be
  // mounted below the folder (Z: is the whole host), and the room that matters is where
  // the files will go.
  const ResolvedPath here = ResolveAbsolute(drive->letter, CurrentDirParts(drive->letter));
  const std::string& folder = here.error == ERROR_SUCCESS && here.exists ? here.host : drive->folder;
  struct statvfs vfs {};
  if (::statvfs(folder.c_str(), &vfs) != 0) return -1;
  const std::uint64_t sectorsPerCluster = std::max<std::uint64_t>(vfs.f_frsize / kSectorBytes, 1);
  const std::uint64_t freeBytes = sectorsPerCluster * kSectorBytes * vfs.f_bavail;
  return static_cast<std::int64_t>(std::min<std::uint64_t>(freeBytes, std::numeric_limits<std::int64_t>::max()));
}

std::int32_t DosDiskFree(char letter) {
  return static_cast<std::int32_t>(std::min<std::int64_t>(DosDiskFreeBytes(letter), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace w16
