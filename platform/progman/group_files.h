#pragma once
// The groups of the Program Manager service, one file each in PROGMAN below the Windows
// directory, named by the group's key. The format is the service's own, one line a field:
//
//   title<TAB>My Apps
//   file<TAB>APP.GRP
//   item<TAB>Viewer<TAB>C:\\APP\\VIEW.EXE<TAB>VIEW.ICO<TAB>0<TAB>/home/me/c/APP/VIEW.EXE<TAB>VIEW.EXE
//
// (the last two fields, the program as resolved when the item was added, may be absent)
// each text C-escaped (so tabs, line breaks and backslashes inside are escaped).

#include <optional>
#include <string>
#include <vector>

#include "platform/progman/program_group.h"

namespace w16::progman {

// Every readable group, in title order; files that are not groups are passed over.
std::vector<ProgramGroup> LoadGroups();
std::optional<ProgramGroup> LoadGroup(std::string_view title);
// Written beside the old file and renamed over it; false when it cannot be.
bool SaveGroup(const ProgramGroup& group);
bool RemoveGroupFile(std::string_view title);

// The text of a group file, and the group in one (nullopt when it is none).
std::string FormatGroup(const ProgramGroup& group);
std::optional<ProgramGroup> ParseGroup(std::string_view text);

}  // namespace w16::progman
