#include "platform/cli/medium_tracker.h"

#include <filesystem>

namespace w16::cli {

namespace {

std::set<std::string> MountIds(const std::vector<Mount>& mounts) {
  std::set<std::string> ids;
  for (const Mount& m : mounts) ids.insert(m.id);
  return ids;
}

// The mount seen at the folder: the last one listed there, as later mounts cover earlier.
const Mount* MountAt(const std::vector<Mount>& mounts, const std::string& folder) {
  std::error_code ec;
  const std::string real = std::filesystem::canonical(folder, ec).string();
  if (ec) return nullptr;
  const Mount* found = nullptr;
  for (const Mount& m : mounts) {
    if (m.mountPoint == real) found = &m;
  }
  return found;
}

}  // namespace

MediumTracker::MediumTracker(const std::vector<Mount>& mountsAtStart) : old_(MountIds(mountsAtStart)) {}

std::vector<DriveConfig> MediumTracker::Update(const std::vector<Mount>& mounts,
                                               const std::vector<DriveConfig>& map) {
  // Mount ids are handed out again once free: a gone mount's id names the next one.
  const std::set<std::string> present = MountIds(mounts);
  std::erase_if(old_, [&](const std::string& id) { return !present.contains(id); });
  std::erase_if(announced_, [&](const auto& seen) { return !present.contains(seen.second); });

  std::vector<DriveConfig> appeared;
  for (const DriveConfig& d : map) {
    if (d.kind != DriveKind::Cdrom || d.folder.empty()) continue;
    const Mount* m = MountAt(mounts, d.folder);
    if (m == nullptr || old_.contains(m->id)) continue;
    if (announced_.insert({d.letter, m->id}).second) appeared.push_back(d);
  }
  return appeared;
}

}  // namespace w16::cli
