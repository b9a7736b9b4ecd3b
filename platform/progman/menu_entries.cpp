/*
 * Writes program groups out as desktop menu files: a .directory file per group, a .desktop file
 * and perhaps a PNG per item, and one merge file that ties them together. RealiseGroup writes a
 * group's files, clears those of items it no longer has, and writes the merge file last;
 * RemoveGroupMenu takes them away again. All of them find files by the ids from GroupId and
 * EntryId, so a change to those ids orphans what is already on disk.
 */
#include "platform/progman/menu_entries.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/dde/service_folder.h"
#include "platform/kernel/atomic_file.h"
#include "platform/kernel/dos_resolver.h"
#include "platform/kernel/w16_root.h"
#include "platform/kernel/win_exec.h"
#include "platform/kernel/windows1252.h"
#include "platform/progman/desktop_entry.h"
#include "platform/progman/item_icon.h"

namespace w16::progman {

namespace {

namespace fs = std::filesystem;

std::string DataHome() { return XdgFolder("XDG_DATA_HOME", "/.local/share"); }
std::string ConfigHome() { return XdgFolder("XDG_CONFIG_HOME", "/.config"); }

// Every file of this root's groups starts so; the root's key keeps two roots apart.
std::string Prefix() { return "w16-" + ServiceFolderKey() + "-"; }
std::string GroupId(std::string_view title) { return Prefix() + TitleKey(title); }
// Begins with the group's id and a dash, the stem by which RemoveStale finds a group's files.
std::string EntryId(std::string_view title, std::string_view name) { return GroupId(title) + "-" + TitleKey(name); }

std::string Applications() { return DataHome() + "/applications"; }
std::string IconFolder() { return DataHome() + "/icons/w16"; }

// A failure to make the folder is not checked here; the result is that of the write alone.
bool WriteFile(const std::string& path, const std::string& text) {
  std::error_code ec;
  fs::create_directories(ParentFolder(path), ec);
  return static_cast<bool>(ReplaceFileAtomically(path, text));
}

// The w16 tool, which runs an item: beside the program serving the groups (w16-desktop).
std::string OwnPath() {
  std::error_code ec;
  // Only the folder of the link's target is used, so a running program whose file was replaced,
  // which Linux shows with " (deleted)" after its name, still leads to the right place. Without
  // the link, the bare name is left to env's search of PATH.
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string("w16") : (self.parent_path() / "w16").string();
}

// The entry is started from a working directory unknown here, so a relative root would not do. The
// weak form also accepts a path whose last parts do not exist.
std::string FullRoot() {
  std::error_code ec;
  const fs::path root = fs::weakly_canonical(fs::absolute(W16Root(), ec), ec);
  return ec ? W16Root() : root.string();
}

std::string FirstWord(std::string_view commandLine) {
  const std::size_t start = commandLine.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  const std::size_t end = commandLine.find_first_of(" \t", start);
  return std::string(commandLine.substr(start, end == std::string_view::npos ? end : end - start));
}

// A program (anything WinExec starts) runs through w16 with this root; any other file is a
// document that the desktop's opener opens.
std::vector<std::string> ItemCommand(const ProgramItem& item, bool& document) {
  const ResolvedPath target = ResolveDosPath(FirstWord(item.commandLine));
  // A command line that resolves to no file is treated as a program, so it still gets an entry and
  // is looked up when that runs.
  document = target.error == 0 && target.exists && !target.isDirectory && !IsStartableFile(target.host);
  if (document) return {"xdg-open", target.host};
  // The whole command line is one word here, arguments included; ExecValue quotes it as such.
  return {"env", "W16_ROOT=" + FullRoot(), OwnPath(), "exec", Windows1252ToUtf8(item.commandLine)};
}

std::string DirectoryText(const ProgramGroup& group) {
  return "[Desktop Entry]\nType=Directory\nName=" + DesktopString(Windows1252ToUtf8(group.title)) +
         "\nIcon=folder\n";
}

// The ids must match the names made by DirectoryFilePath and EntryFilePath, or the menu refers to
// files that are not there. A group without items gets an empty Include.
std::string MergeText(const std::vector<ProgramGroup>& all) {
  std::string text =
      "<!-- The program groups of one w16 root, kept by w16 progman. -->\n"
      "<Menu>\n  <Name>Applications</Name>\n";
  for (const ProgramGroup& group : all) {
    const std::string id = GroupId(group.title);
    text += "  <Menu>\n    <Name>" + id + "</Name>\n    <Directory>" + id + ".directory</Directory>\n    <Include>\n";
    for (const ProgramItem& item : group.items)
      text += "      <Filename>" + EntryId(group.title, item.name) + ".desktop</Filename>\n";
    text += "    </Include>\n  </Menu>\n";
  }
  return text + "</Menu>\n";
}

// Removes the files in folder whose names start with stem and that `keep` does not name.
void RemoveStale(const std::string& folder, const std::string& stem, const std::vector<std::string>& keep) {
  std::error_code ec;
  // Collected first and removed afterwards, because deleting during a directory listing may or may
  // not affect what it still returns.
  std::vector<fs::path> stale;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The stem drops only the last extension: a kept id X spares X.desktop and X.png, while a
    // leftover X.png.new has the stem X.png and goes.
    if (name.starts_with(stem) && std::find(keep.begin(), keep.end(), it->path().stem().string()) == keep.end())
      stale.push_back(it->path());
  }
  for (const fs::path& path : stale) fs::remove(path, ec);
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

std::string EntryText(const ProgramItem& item, const std::string& iconValue) {
  bool document = false;
  // Must come before the icon is chosen below, since it sets `document`, which picks the fallback
  // icon.
  const std::vector<std::string> command = ItemCommand(item, document);
  std::string name = item.name.empty() ? FirstWord(item.commandLine) : item.name;
  return "[Desktop Entry]\nType=Application\nName=" + DesktopString(Windows1252ToUtf8(name)) +
         "\nComment=" + DesktopString(Windows1252ToUtf8(item.commandLine)) + "\nExec=" + ExecValue(command) +
         "\nIcon=" + DesktopString(iconValue.empty() ? (document ? "text-x-generic" : "application-x-executable")
                                                     : iconValue) +
         "\nTerminal=false\n";
}

// `all` has to include this group, or its files are written but the merge file does not list them.
// A missing icon is no failure; a file that cannot be written is, though the remaining ones are
// still tried.
bool RealiseGroup(const ProgramGroup& group, const std::vector<ProgramGroup>& all) {
  bool ok = WriteFile(DirectoryFilePath(group.title), DirectoryText(group));
  std::vector<std::string> kept;
  for (const ProgramItem& item : group.items) {
    const std::string id = EntryId(group.title, item.name);
    kept.push_back(id);
    const std::string icon = IconFolder() + "/" + id + ".png";
    const bool hasIcon = WriteItemIcon(item, icon);
    // The write stands before `&& ok` so that an earlier failure does not skip it.
    ok = WriteFile(EntryFilePath(group.title, item.name), EntryText(item, hasIcon ? icon : "")) && ok;
  }
  // The closing dash keeps a group whose key merely begins with this one's from losing its files.
  RemoveStale(Applications(), GroupId(group.title) + "-", kept);
  RemoveStale(IconFolder(), GroupId(group.title) + "-", kept);
  return WriteFile(MergeFilePath(), MergeText(all)) && ok;
}

// `all` must already be without this group, or the merge file goes on naming it. Failures are not
// reported.
void RemoveGroupMenu(std::string_view title, const std::vector<ProgramGroup>& all) {
  std::error_code ec;
  fs::remove(DirectoryFilePath(title), ec);
  RemoveStale(Applications(), GroupId(title) + "-", {});
  RemoveStale(IconFolder(), GroupId(title) + "-", {});
  WriteFile(MergeFilePath(), MergeText(all));
}

}  // namespace w16::progman
