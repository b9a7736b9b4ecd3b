#pragma once
// The help viewer of the `w16 help` tool: a window listing a help file's topics and showing
// one of them, its paragraphs wrapped to the width of the text pane.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/help/help_file.h"

namespace w16 {

// Shows the help file (a host path) at the topic with that context number, or at its
// index. Returns the exit code: 0 once the user closed it, 1 with a message on standard
// error for a file that cannot be read or parsed, or that has no such topic.
int RunHelpViewer(const std::string& hostPath, std::optional<std::uint32_t> context);

// The topic's paragraphs as lines no wider than `width` by `measure` (list items marked
// with a bullet, a blank line between paragraphs). A word wider than the line is cut.
std::vector<std::string> WrapTopic(const HelpTopic& topic, int width,
                                   const std::function<int(std::string_view)>& measure);

}  // namespace w16
