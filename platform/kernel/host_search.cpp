/*
 * Walks the folders of PATH in order and returns the first candidate that can be run. Both
 * searches share the walk and differ only in the callback that names the candidate for a folder:
 * the given name unchanged, or the host name of a matching DOS entry.
 */
#include "platform/kernel/host_search.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <sstream>
#include <vector>

#include "platform/kernel/dos_names.h"

namespace w16 {

namespace {

bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  // stat follows links, so a link to a program counts. The regular-file test is needed because
  // X_OK also succeeds on folders that may be entered.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The first folder of PATH for which find gives a file name that is executable there.
std::string SearchPath(const std::function<std::string(const std::string&)>& find) {
  const char* env = std::getenv("PATH");
  std::istringstream folders(env && *env ? env : "/usr/local/bin:/usr/bin:/bin");
  std::string entry;
  while (std::getline(folders, entry, ':')) {
    // An empty entry means the current folder: "/a::/b" searches /a, then ".", then /b.
    const std::string folder = entry.empty() ? std::string(".") : entry;
    const std::string name = find(folder);
    if (name.empty()) continue;
    const std::string path = folder + "/" + name;
    if (IsExecutableFile(path)) return path;
  }
  return {};
}

}  // namespace

std::string SearchHostPath(std::string_view name) {
  if (name.empty() || name.find('/') != std::string_view::npos) return {};
  return SearchPath([&](const std::string&) { return std::string(name); });
}

std::string SearchHostPathNoCase(std::string_view ansiName) {
  if (ansiName.empty()) return {};
  return SearchPath([&](const std::string& folder) {
    std::vector<DosEntry> entries;
    if (!ListDosEntries(folder, entries)) return std::string();
    const auto entry = FindDosEntry(entries, ansiName);
    return entry ? entry->hostName : std::string();
  });
}

}  // namespace w16
