#pragma once
// Program groups realised on the user's desktop: each group a menu folder (a .directory
// file under $XDG_DATA_HOME/desktop-directories), each item a menu entry (a .desktop file
// under $XDG_DATA_HOME/applications), and one menu merge file per w16 root under
// $XDG_CONFIG_HOME/menus/applications-merged that puts the entries in their folders.
// Every file name is made of keys, never of titles, so no title can reach outside these
// folders. An entry joins its folder by a category of the group's own, so adding or
// removing an item touches that item's entry alone, however large the group.

#include <string>
#include <string_view>
#include <vector>

#include "platform/progman/program_group.h"

namespace w16::progman {

// The group's menu folder. False when it could not be written.
bool WriteGroupFolder(const ProgramGroup& group);
// The item's entry and icon. False when the entry could not be written.
bool WriteItemEntry(const ProgramGroup& group, const ProgramItem& item);
void RemoveItemEntry(std::string_view title, std::string_view itemName);
// Removes the group's folder, entries and icons.
void RemoveGroupMenu(std::string_view title);
// The merge file that puts the folders of `all` groups in the menu.
bool WriteMenu(const std::vector<ProgramGroup>& all);
// Realises the groups when the menu on disk is not the one this service writes for them
// (first start, or files of an earlier layout); a menu that is already right is left as it
// is, so entries are not rewritten at each start.
void RealiseIfOutdated(const std::vector<ProgramGroup>& all);

// The host paths the files of a group and item go to.
std::string DirectoryFilePath(std::string_view title);
std::string EntryFilePath(std::string_view title, std::string_view itemName);
std::string MergeFilePath();

// The contents of an item's .desktop file in its group.
std::string EntryText(std::string_view groupTitle, const ProgramItem& item, const std::string& iconValue);

}  // namespace w16::progman
