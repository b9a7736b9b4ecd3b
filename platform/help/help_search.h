#pragma once
// The help window's Search: a keyword typed or picked from the list of every keyword of the
// file (topic titles included), the topics that carry it, and Go To.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/help/help_file.h"
#include "platform/user/handles.h"

namespace w16 {

// Every keyword and title of the file once, in alphabetical order without regard to case.
std::vector<std::string> HelpKeywords(const HelpFile& file);
// The indexes of the topics that carry the keyword (or have it as their title).
std::vector<std::size_t> TopicsWithKeyword(const HelpFile& file, const std::string& keyword);

// Runs the Search dialog over `owner`; the index of the topic chosen, or nothing.
std::optional<std::size_t> RunHelpSearch(HWND owner, const HelpFile& file);

}  // namespace w16
