#pragma once
// Where a host path leads once its symbolic links are followed, for the drive rules and
// for writes through a link.

#include <optional>
#include <string>

namespace w16 {

// The absolute path `path` names with every link on it followed, the last name's too, even
// when the last name, or what its link points to, does not exist yet: that is the entry a
// write would create. nullopt when a folder on the way is missing or the links loop.
std::optional<std::string> FollowLinks(const std::string& path);

// Whether path lies within folder (both absolute, links already followed).
bool PathInside(const std::string& folder, const std::string& path);

}  // namespace w16
