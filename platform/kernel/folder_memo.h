#pragma once
// What a process learnt of a host folder's entries, kept while the folder is unchanged, so
// that resolving many paths in one folder reads it once. A memo is used while the
// folder's change stamp (checked at each use) is the one it was read with, and only for a
// folder whose last change lay further back than the coarsest stamp step when it was read:
// any later change, by w16 or anyone else, shows in the stamp. A write through w16 drops
// the memo of its folder at once all the same.

#include <dirent.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/kernel/dos_names.h"

namespace w16 {

struct FolderName {
  std::string hostName;
  unsigned char type = DT_UNKNOWN;  // as the folder tells it: DT_DIR, DT_REG, DT_LNK, DT_UNKNOWN ...
};

// The names of one folder ("." and ".." left out), and the DOS names worked out from them
// so far, by the kind of alias (see dos_names.cpp) they were worked out for.
struct FolderNames {
  std::vector<FolderName> names;
  std::mutex namedMutex;
  std::map<std::pair<char, std::string>, std::vector<DosEntry>> named;
};

// The folder's names: from the memo while it holds, else read now. Null when the folder
// cannot be read.
std::shared_ptr<FolderNames> ReadFolderNames(const std::string& hostFolder);

// A write through w16 changed the folder (an entry made, removed or renamed).
void ForgetFolder(const std::string& hostFolder);

// How many times this process has read a folder's names from the host, for tests.
std::uint64_t FolderReadsSoFar();

}  // namespace w16
