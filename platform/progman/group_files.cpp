/*
 * Turns program groups into tab-separated text and back, and keeps each in a file whose path
 * GroupPath derives from the group's title. Saving goes through FormatGroup and loading through
 * ParseGroup, so the two must agree on field order and count. An empty path stands for a folder
 * that cannot be had, and every caller checks for it before touching a file.
 */
#include "platform/progman/group_files.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "platform/kernel/atomic_file.h"
#include "platform/kernel/dos_resolver.h"
#include "platform/kernel/windows_dirs.h"
#include "platform/kernel/w16_root.h"
#include "platform/trace/c_escape.h"

namespace w16::progman {

namespace {

constexpr char kExtension[] = ".group";

// Empty when the Windows directory does not resolve or PROGMAN cannot be made. A folder that
// already exists sets no error code, so it counts as success.
std::string GroupFolder() {
  EnsureW16Root();
  const ResolvedPath windows = ResolveDosPath(GetWindowsDirectory(260));
  if (windows.error != 0 || !windows.exists) return {};
  const std::string folder = windows.host + "/PROGMAN";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return ec ? std::string() : folder;
}

std::string GroupPath(std::string_view title) {
  const std::string folder = GroupFolder();
  return folder.empty() ? folder : folder + "/" + TitleKey(title) + kExtension;
}

// Splits before unescaping, so an escaped tab inside a text does not end its field. There is at
// least one field even for an empty line, which lets ParseGroup read f[0] unchecked.
std::vector<std::string> SplitTabs(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t at = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', at);
    fields.push_back(CUnescape(line.substr(at, tab == std::string_view::npos ? std::string_view::npos : tab - at)));
    if (tab == std::string_view::npos) return fields;
    at = tab + 1;
  }
}

}  // namespace

std::string FormatGroup(const ProgramGroup& group) {
  std::string text = "title\t" + CEscape(group.title) + "\nfile\t" + CEscape(group.groupFile) + "\n";
  for (const ProgramItem& item : group.items) {
    text += "item\t" + CEscape(item.name) + "\t" + CEscape(item.commandLine) + "\t" + CEscape(item.iconPath) + "\t" +
            std::to_string(item.iconIndex);
    if (!item.host.empty()) text += "\t" + CEscape(item.host) + "\t" + CEscape(item.dosName);
    text += "\n";
  }
  return text;
}

std::optional<ProgramGroup> ParseGroup(std::string_view text) {
  ProgramGroup group;
  bool titled = false;
  std::size_t at = 0;
  while (at < text.size()) {
    // With no newline left the end is the text's size, so an unterminated last line is still read.
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::vector<std::string> f = SplitTabs(text.substr(at, end - at));
    at = end + 1;
    if (f[0] == "title" && f.size() == 2) {
      group.title = f[1];
      titled = !f[1].empty();
    } else if (f[0] == "file" && f.size() == 2) {
      group.groupFile = f[1];
    } else if (f[0] == "item" && (f.size() == 5 || f.size() == 7)) {
      ProgramItem item{f[1], f[2], f[3], 0, f.size() == 7 ? f[5] : std::string(), f.size() == 7 ? f[6] : std::string()};
      // A number that does not parse or is out of range leaves the index at 0, and the item is
      // kept.
      std::from_chars(f[4].data(), f[4].data() + f[4].size(), item.iconIndex);
      group.items.push_back(std::move(item));
    }
  }
  if (!titled) return std::nullopt;
  return group;
}

std::vector<ProgramGroup> LoadGroups() {
  std::vector<ProgramGroup> groups;
  const std::string folder = GroupFolder();
  std::error_code ec;
  if (folder.empty()) return groups;
  // Stepped with an error code: a folder that changes under the listing ends it, never throws.
  for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    std::string text;
    if (it->path().extension() != kExtension || !ReadWholeFile(it->path().string(), text)) continue;
    if (auto group = ParseGroup(text)) groups.push_back(std::move(*group));
  }
  // Directory order is unspecified, so sorting makes the result repeatable.
  std::sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.title < b.title; });
  return groups;
}

std::optional<ProgramGroup> LoadGroup(std::string_view title) {
  std::string text;
  const std::string path = GroupPath(title);
  if (path.empty() || !ReadWholeFile(path, text)) return std::nullopt;
  auto group = ParseGroup(text);
  // The file is found by key, so the title inside must also match the one asked for.
  if (!group || !SameTitle(group->title, title)) return std::nullopt;
  return group;
}

bool SaveGroup(const ProgramGroup& group) {
  const std::string path = GroupPath(group.title);
  return !path.empty() && ReplaceFileAtomically(path, FormatGroup(group));
}

bool RemoveGroupFile(std::string_view title) {
  const std::string path = GroupPath(title);
  std::error_code ec;
  // False also when there was no file, since remove reports whether it deleted something.
  return !path.empty() && std::filesystem::remove(path, ec);
}

}  // namespace w16::progman
