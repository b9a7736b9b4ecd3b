#pragma once
// The help window of the `w16 help` tool, in the look of the platform's help: a menu bar
// (File, Help), a button bar (Contents, Search..., Back) and the topic in a scrolling,
// read-only text pane whose jumps lead to other topics.

#include <cstdint>
#include <optional>
#include <string>

namespace w16 {

// Shows the help file (a host path) at the topic with that context number, or at its
// index. Returns the exit code: 0 once the user closed it, 1 with a message on standard
// error for a file that cannot be read or parsed, or that has no such topic.
int RunHelpViewer(const std::string& hostPath, std::optional<std::uint32_t> context);

}  // namespace w16
