#pragma once
// Program groups realised on the user's desktop: each group a menu folder (a .directory
// file under $XDG_DATA_HOME/desktop-directories), each item a menu entry (a .desktop file
// under $XDG_DATA_HOME/applications), and one menu merge file per w16 root under
// $XDG_CONFIG_HOME/menus/applications-merged that puts the entries in their folders.
// Every file name is made of keys, never of titles, so no title can reach outside these
// folders.

#include <string>
#include <string_view>
#include <vector>

#include "platform/progman/program_group.h"

namespace w16::progman {

// Writes the group's folder and entries, removes entries of items it no longer has, and
// rewrites the merge file for `all` groups. False when a file could not be written.
bool RealiseGroup(const ProgramGroup& group, const std::vector<ProgramGroup>& all);
// Removes the group's folder, entries and icons and rewrites the merge file.
void RemoveGroupMenu(std::string_view title, const std::vector<ProgramGroup>& all);

// The host paths the files of a group and item go to.
std::string DirectoryFilePath(std::string_view title);
std::string EntryFilePath(std::string_view title, std::string_view itemName);
std::string MergeFilePath();

// The contents of an item's .desktop file.
std::string EntryText(const ProgramItem& item, const std::string& iconValue);

}  // namespace w16::progman
