#include "platform/progman/menu_entries.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/dde/service_folder.h"
#include "platform/dde/w16_program.h"
#include "platform/kernel/atomic_file.h"
#include "platform/kernel/dos_resolver.h"
#include "platform/kernel/w16_root.h"
#include "platform/kernel/win_exec.h"
#include "platform/kernel/windows1252.h"
#include "platform/progman/desktop_entry.h"
#include "platform/progman/item_command.h"
#include "platform/progman/item_icon.h"

namespace w16::progman {

namespace {

namespace fs = std::filesystem;

std::string DataHome() { return XdgFolder("XDG_DATA_HOME", "/.local/share"); }
std::string ConfigHome() { return XdgFolder("XDG_CONFIG_HOME", "/.config"); }

// Every file of this root's groups starts so; the root's key keeps two roots apart.
std::string Prefix() { return "w16-" + ServiceFolderKey() + "-"; }
std::string GroupId(std::string_view title) { return Prefix() + TitleKey(title); }
std::string EntryId(std::string_view title, std::string_view name) { return GroupId(title) + "-" + TitleKey(name); }

std::string Applications() { return DataHome() + "/applications"; }
std::string IconFolder() { return DataHome() + "/icons/w16"; }

bool WriteFile(const std::string& path, const std::string& text) {
  std::error_code ec;
  fs::create_directories(ParentFolder(path), ec);
  return static_cast<bool>(ReplaceFileAtomically(path, text));
}


std::string DirectoryText(const ProgramGroup& group) {
  return "[Desktop Entry]\nType=Directory\nName=" + DesktopString(Windows1252ToUtf8(group.title)) +
         "\nIcon=folder\n";
}

// The category that puts an entry in its group's folder.
std::string GroupCategory(std::string_view title) { return "X-" + GroupId(title); }

std::string MergeText(const std::vector<ProgramGroup>& all) {
  std::string text =
      "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
      " \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">\n"
      "<!-- The program groups of one w16 root, kept by w16 progman. -->\n"
      "<Menu>\n  <Name>Applications</Name>\n";
  for (const ProgramGroup& group : all) {
    const std::string id = GroupId(group.title);
    text += "  <Menu>\n    <Name>" + id + "</Name>\n    <Directory>" + id + ".directory</Directory>\n" +
            "    <Include><Category>" + GroupCategory(group.title) + "</Category></Include>\n  </Menu>\n";
  }
  return text + "</Menu>\n";
}

// Removes the files in folder whose names start with stem.
void RemoveStarting(const std::string& folder, const std::string& stem) {
  std::error_code ec;
  std::vector<fs::path> found;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    if (it->path().filename().string().starts_with(stem)) found.push_back(it->path());
  }
  for (const fs::path& path : found) fs::remove(path, ec);
}

// The files of an earlier layout, when the default root's files were named "default"
// rather than for the root's path: the groups are realised again under their new names.
void RemoveEarlierDefaultFiles() {
  std::error_code ec;
  if (fs::weakly_canonical(fs::absolute(DefaultW16Root(), ec), ec).string() != RealRootPath()) return;
  const std::string stem = "w16-default-";
  fs::remove(ConfigHome() + "/menus/applications-merged/w16-default.menu", ec);
  RemoveStarting(Applications(), stem);
  RemoveStarting(DataHome() + "/desktop-directories", stem);
  RemoveStarting(IconFolder(), stem);
}

}  // namespace

std::string DirectoryFilePath(std::string_view title) {
  return DataHome() + "/desktop-directories/" + GroupId(title) + ".directory";
}

std::string EntryFilePath(std::string_view title, std::string_view itemName) {
  return Applications() + "/" + EntryId(title, itemName) + ".desktop";
}

std::string MergeFilePath() {
  return ConfigHome() + "/menus/applications-merged/w16-" + ServiceFolderKey() + ".menu";
}

std::string EntryText(std::string_view groupTitle, const ProgramItem& item, const std::string& iconValue) {
  bool document = false;
  const std::vector<std::string> command = ItemCommand(item, document);
  std::string name = item.name.empty() ? ProgramWord(item.commandLine) : item.name;
  // A program's entry hides itself once the w16 it runs is gone (the package removed).
  const std::string tryExec = document ? std::string() : "\nTryExec=" + DesktopString(command[command.size() - 3]);
  return "[Desktop Entry]\nType=Application\nName=" + DesktopString(Windows1252ToUtf8(name)) +
         "\nComment=" + DesktopString(Windows1252ToUtf8(item.commandLine)) + tryExec +
         "\nExec=" + ExecValue(command) +
         "\nIcon=" + DesktopString(iconValue.empty() ? (document ? "text-x-generic" : "application-x-executable")
                                                     : iconValue) +
         "\nCategories=" + DesktopString(GroupCategory(groupTitle)) + ";\nTerminal=false\n";
}

bool WriteGroupFolder(const ProgramGroup& group) {
  return WriteFile(DirectoryFilePath(group.title), DirectoryText(group));
}

bool WriteItemEntry(const ProgramGroup& group, const ProgramItem& item) {
  const std::string icon = IconFolder() + "/" + EntryId(group.title, item.name) + ".png";
  const bool hasIcon = WriteItemIcon(item, icon);
  return WriteFile(EntryFilePath(group.title, item.name), EntryText(group.title, item, hasIcon ? icon : ""));
}

void RemoveItemEntry(std::string_view title, std::string_view itemName) {
  std::error_code ec;
  fs::remove(EntryFilePath(title, itemName), ec);
  fs::remove(IconFolder() + "/" + EntryId(title, itemName) + ".png", ec);
}

void RemoveGroupMenu(std::string_view title) {
  std::error_code ec;
  fs::remove(DirectoryFilePath(title), ec);
  // The dash ends the group's key, so a group whose key starts the same keeps its files.
  RemoveStarting(Applications(), GroupId(title) + "-");
  RemoveStarting(IconFolder(), GroupId(title) + "-");
}

bool WriteMenu(const std::vector<ProgramGroup>& all) { return WriteFile(MergeFilePath(), MergeText(all)); }

void RealiseIfOutdated(const std::vector<ProgramGroup>& all) {
  std::string onDisk;
  const bool read = ReadWholeFile(MergeFilePath(), onDisk);
  if ((read && onDisk == MergeText(all)) || (!read && all.empty())) return;
  RemoveEarlierDefaultFiles();
  for (const ProgramGroup& group : all) {
    WriteGroupFolder(group);
    for (const ProgramItem& item : group.items) WriteItemEntry(group, item);
  }
  WriteMenu(all);
}

}  // namespace w16::progman
