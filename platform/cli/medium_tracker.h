#pragma once
// Which media appeared in cdrom drives: a new mount on a cdrom drive's folder, whoever
// made it (the desktop for a real disc, w16 insert, or a mount by hand). A folder that
// merely exists is no medium, and what was mounted before watching began is not new.

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/kernel/drive_map.h"
#include "platform/kernel/mounts.h"

namespace w16::cli {

class MediumTracker {
 public:
  explicit MediumTracker(const std::vector<Mount>& mountsAtStart);

  // The drives whose medium appeared since the last call, each medium once. The mount and
  // the drive map are looked at together, so a mount recorded in the map only after it
  // landed (w16 insert) is still found.
  std::vector<DriveConfig> Update(const std::vector<Mount>& mounts, const std::vector<DriveConfig>& map);

 private:
  std::set<std::string> old_;                        // mounts from before watching began
  std::set<std::pair<char, std::string>> announced_;  // drive letter and mount
};

}  // namespace w16::cli
