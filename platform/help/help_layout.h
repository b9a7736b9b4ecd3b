#pragma once
// A help topic laid out in lines for the help window's text pane: paragraphs wrapped to the
// pane's width, list items with a bullet, and the jumps kept as spans of their own.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/help/help_file.h"

namespace w16 {

struct HelpSpan {
  int x = 0;        // pixels from the line's left edge
  std::string text;
  int jump = -1;    // index into the topic's jumps (TopicJumps), -1 for plain text
};

struct HelpLine {
  std::vector<HelpSpan> spans;  // none for a blank line
};

// The topic's jumps in reading order.
std::vector<HelpJump> TopicJumps(const HelpTopic& topic);

// Lines no wider than `width` by `measure`; a blank line stands between paragraphs (not
// between the items of one list), and a word wider than a line is cut.
std::vector<HelpLine> LayOutTopic(const HelpTopic& topic, int width,
                                  const std::function<int(std::string_view)>& measure);

}  // namespace w16
