#pragma once
// Why a file could not be read or written: the host's error number, or one of w16's own
// refusals. Tools print Text() after the file's name, so a user learns the real cause.

#include <string>

namespace w16 {

struct FileResult {
  enum Cause {
    Ok,
    Host,            // hostError holds the errno
    NotRegularFile,  // a folder, a FIFO, a device: never opened for reading or writing
    ReadOnly,        // the owner's write permission is off, as the DOS read-only attribute
    Locked,          // another process held the folder's lock for the whole wait
    NotOneLine,      // a profile name or value that cannot be stored as one line
  };
  Cause cause = Ok;
  int hostError = 0;

  static FileResult FromErrno(int error) { return {Host, error}; }
  explicit operator bool() const { return cause == Ok; }
  // No such file, or no such folder on the way: a profile reads as empty then.
  bool Missing() const;
  std::string Text() const;
};

}  // namespace w16
