/*
 * Turns a host path into a drive letter and DOS names in two steps: it picks the drive whose
 * folder lies nearest above the path, then walks down from that folder, looking up each host name
 * in its folder's DOS listing.
 */
#include "platform/kernel/host_to_dos.h"

#include <algorithm>
#include <filesystem>

#include "platform/kernel/dos_names.h"
#include "platform/kernel/drive_map.h"

namespace w16 {

namespace {

namespace fs = std::filesystem;

// The parts of path below folder; nullopt when folder does not hold path.
std::optional<std::vector<std::string>> PartsBelow(const fs::path& folder, const fs::path& path) {
  auto f = folder.begin();
  auto p = path.begin();
  // Whole names are compared, so /data/c does not hold /data/cd/x. A trailing slash on the folder
  // gives an empty last part, which ends the loop.
  for (; f != folder.end() && !f->empty(); ++f, ++p) {
    if (p == path.end() || *f != *p) return std::nullopt;
  }
  std::vector<std::string> parts;
  for (; p != path.end(); ++p) {
    if (!p->empty()) parts.push_back(p->string());
  }
  return parts;
}

}  // namespace

std::optional<DosLocation> HostToDos(const std::string& hostPath) {
  std::error_code ec;
  const fs::path path = fs::absolute(hostPath, ec).lexically_normal();
  if (ec) return std::nullopt;
  std::optional<DriveConfig> best;
  std::vector<std::string> hostParts;
  for (const DriveConfig& d : LoadDriveMap()) {
    if (d.folder.empty()) continue;
    const fs::path folder = fs::path(d.folder).lexically_normal();
    auto below = PartsBelow(folder, path);
    // Fewest parts left means the longest folder; on a tie the drive listed first stays.
    if (below && (!best || below->size() < hostParts.size())) {
      best = d;
      hostParts = std::move(*below);
    }
  }
  if (!best) return std::nullopt;
  DosLocation where{best->letter, {}};
  std::string folder = best->folder;
  std::vector<DosEntry> entries;
  for (const std::string& name : hostParts) {
    if (!ListDosEntries(folder, entries)) return std::nullopt;
    // The match is on the exact host name, as two entries may differ only in case.
    auto it = std::find_if(entries.begin(), entries.end(), [&](const DosEntry& e) { return e.hostName == name; });
    if (it == entries.end()) return std::nullopt;
    where.parts.push_back(it->dosName);
    folder += "/" + name;
  }
  return where;
}

}  // namespace w16
