#include "platform/kernel/folder_memo.h"

#include <sys/stat.h>

#include <atomic>
#include <unordered_map>

#include "platform/kernel/file_stamp.h"

namespace w16 {

namespace {

// A process at work touches a few folders at a time (the disc's, the destination's); past
// this many, one memo goes for each new one.
constexpr std::size_t kMostFolders = 64;

struct Memo {
  FileStamp stamp;
  std::shared_ptr<FolderNames> names;
};

std::mutex gMutex;
std::atomic<std::uint64_t> gReads{0};

std::unordered_map<std::string, Memo>& Memos() {
  static std::unordered_map<std::string, Memo> memos;
  return memos;
}

bool StampFolder(const std::string& hostFolder, FileStamp& stamp) {
  struct stat st {};
  if (::stat(hostFolder.c_str(), &st) != 0) return false;
  stamp = StampOf(st);
  return true;
}

std::shared_ptr<FolderNames> ReadNames(const std::string& hostFolder) {
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(hostFolder.c_str()), ::closedir);
  if (!dir) return nullptr;
  ++gReads;
  auto out = std::make_shared<FolderNames>();
  while (const dirent* d = ::readdir(dir.get())) {
    const std::string_view name = d->d_name;
    if (name != "." && name != "..") out->names.push_back({std::string(name), d->d_type});
  }
  return out;
}

}  // namespace

std::shared_ptr<FolderNames> ReadFolderNames(const std::string& hostFolder) {
  FileStamp before;
  const bool stamped = StampFolder(hostFolder, before);
  if (stamped) {
    std::lock_guard lock(gMutex);
    const auto it = Memos().find(hostFolder);
    if (it != Memos().end() && it->second.stamp == before) return it->second.names;
  }
  const std::int64_t readAt = NowNs();
  auto names = ReadNames(hostFolder);
  FileStamp after;
  // Kept only when the folder did not change while it was read and its stamp will show the
  // next change.
  const bool keep = names && stamped && StampFolder(hostFolder, after) && after == before && StampSettled(before, readAt);
  std::lock_guard lock(gMutex);
  auto& memos = Memos();
  if (!keep) {
    memos.erase(hostFolder);
    return names;
  }
  if (memos.size() >= kMostFolders && !memos.contains(hostFolder)) memos.erase(memos.begin());
  memos[hostFolder] = Memo{before, names};
  return names;
}

void ForgetFolder(const std::string& hostFolder) {
  std::lock_guard lock(gMutex);
  Memos().erase(hostFolder);
}

std::uint64_t FolderReadsSoFar() { return gReads; }

}  // namespace w16
