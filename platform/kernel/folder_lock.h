#pragma once
// An exclusive lock on a folder, held for as long as the object lives. Profile writes lock
// the folder, not the file, because every write replaces the file with a new one.
//
// Anyone who can read a folder can lock it, another user too; so the wait is bounded and a
// lock that stays taken becomes a failure (FileResult::Locked) rather than a hang.

#include <chrono>
#include <string>

#include "platform/kernel/file_result.h"

namespace w16 {

class FolderLock {
 public:
  static constexpr std::chrono::milliseconds kDefaultWait{5000};

  explicit FolderLock(const std::string& folder, std::chrono::milliseconds wait = kDefaultWait);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  bool held() const { return fd_ >= 0; }
  // Why the lock is not held.
  const FileResult& result() const { return result_; }

 private:
  int fd_ = -1;
  FileResult result_;
};

}  // namespace w16
