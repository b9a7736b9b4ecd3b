#pragma once
// The help window's text pane (window class "HelpText"): the topic's title in bold, its text
// below in a scrolling, read-only pane, with jumps (green, underlined) that lead to other
// topics. A click on a jump follows it; Tab and Shift+Tab select the jumps in turn
// and Enter follows the selected one; the arrows, Page Up/Down, Home and End scroll. The
// pane's window text is the topic's title.

#include <cstdint>
#include <functional>

#include "platform/help/help_file.h"
#include "platform/user/window.h"

namespace w16 {

LRESULT HelpTextProc(HWND pane, UINT message, WPARAM wParam, LPARAM lParam);
// Shows the topic from its start; `follow` is called with the context of a jump taken.
void ShowHelpTopic(HWND pane, const HelpTopic& topic, std::function<void(std::uint32_t)> follow);

}  // namespace w16
