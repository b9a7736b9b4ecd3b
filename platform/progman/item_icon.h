#pragma once
// An item's icon file as a PNG that the desktop can show.

#include <string>

#include "platform/progman/program_group.h"

namespace w16::progman {

// Reads the item's icon file (a relative name from the program's folder), converts it to
// a PNG at pngPath and returns true; false, with no PNG left there, when there is no icon
// file or w16 cannot read it.
bool WriteItemIcon(const ProgramItem& item, const std::string& pngPath);

}  // namespace w16::progman
