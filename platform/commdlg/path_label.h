#pragma once
// The current directory above the directory list (internal). A path too wide for its
// label keeps its drive and its last directories and loses those between to "...", as on
// the platform: "c:\...\tools\photos".

#include <functional>
#include <string>
#include <string_view>

#include "platform/user/handles.h"

namespace w16 {

// The path as `fits` accepts it; with nothing accepted, the drive, "..." and the last name.
std::string ShortenPath(const std::string& path, const std::function<bool(std::string_view)>& fits);

// Sets the label's text to the path, shortened to the label's width in its font.
void ShowPathIn(HWND label, const std::string& path);

}  // namespace w16
