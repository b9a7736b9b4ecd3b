#pragma once
// The open-file dialog browses by changing the process's current drive and directory, as
// the platform's did (internal). The keeper makes those changes and remembers what each
// drive had before, so that the caller's current directories can be put back.

#include <map>
#include <string>
#include <string_view>

namespace w16 {

class DirectoryKeeper {
 public:
  // Remembers the current drive and its directory.
  DirectoryKeeper();
  DirectoryKeeper(const DirectoryKeeper&) = delete;
  DirectoryKeeper& operator=(const DirectoryKeeper&) = delete;

  // Makes the directory (an ANSI DOS path, absolute or relative) current with its drive.
  // False, changing nothing, when it is not an existing directory of a ready drive.
  bool ChangeDirectory(std::string_view ansiPath);
  // Makes the drive current; false, changing nothing, when it is not ready.
  bool ChangeDrive(char letter);
  // Puts back every directory changed, then the drive that was current.
  void Restore() const;

 private:
  void Remember(char drive);

  char drive_;
  std::map<char, std::string> directories_;  // OEM, as the DOS services give them
};

}  // namespace w16
