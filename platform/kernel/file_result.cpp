/*
 * Sorts a result's cause into absent or not, and into words for the user.
 */
#include "platform/kernel/file_result.h"

#include <cerrno>
#include <cstring>

namespace w16 {

// ENOTDIR means that something on the way is not a folder, so nothing can exist below it.
bool FileResult::Missing() const { return cause == Host && (hostError == ENOENT || hostError == ENOTDIR); }

std::string FileResult::Text() const {
  switch (cause) {
    case Ok: return "done";
    case Host: return std::strerror(hostError);
    case NotRegularFile: return "not a regular file";
    case ReadOnly: return "read-only (its owner has no write permission)";
    case Locked: return "locked by another process";
    case NotOneLine: return "a name or the value cannot be stored as one line";
  }
  return "unknown error";
}

}  // namespace w16
