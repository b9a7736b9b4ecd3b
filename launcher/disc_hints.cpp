#include "launcher/disc_hints.h"

#include <sys/stat.h>

#include "platform/kernel/atomic_file.h"
#include "platform/kernel/code_pages.h"
#include "platform/kernel/dos_resolver.h"
#include "platform/kernel/find_file.h"
#include "platform/kernel/private_profile.h"
#include "platform/kernel/profile_document.h"

namespace {

constexpr char kSection[] = "autorun";
constexpr std::size_t kFieldRoom = 256;  // the register dialog's fields hold 255 characters
constexpr std::uintmax_t kMaxIconFile = 1024 * 1024;  // icons are a few kilobytes

// A path on the disc: "setup.exe" and "\setup.exe" are both on the disc's root.
std::string OnDisc(char drive, std::string command) {
  while (!command.empty() && command.front() == ' ') command.erase(0, 1);
  if (command.empty() || (command.size() >= 2 && command[1] == ':')) return command;
  if (command.front() == '\\') return std::string(1, drive) + ":" + command;
  return std::string(1, drive) + ":\\" + command;
}

std::string Read(const std::string& file, const char* key) {
  return w16::GetPrivateProfileString(kSection, key, "", kFieldRoom, file);
}

}  // namespace

DiscHints ReadDiscHints(char drive, const std::string& discId) {
  const std::string root = std::string(1, drive) + ":\\";
  w16::FindState search;
  w16::FoundEntry found;
  if (w16::DosFindFirst(w16::AnsiToOem(root + "AUTORUN.INF"), w16::ATTR_READONLY | w16::ATTR_ARCHIVE, search, found) != 0)
    return {};
  const std::string file = root + w16::OemToAnsi(found.name);
  // Only a plain file of a sensible size is read: a pipe would hold start-up up forever,
  // and a huge file is no hint.
  struct stat st {};
  const std::string host = w16::ProfileHostPath(file);
  if (host.empty() || ::stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kAutorunMaxBytes)
    return {};
  DiscHints hints;
  hints.title = Read(file, "label");
  if (hints.title.empty()) hints.title = discId;
  std::string command = Read(file, "open");
  if (command.empty()) command = Read(file, "shellexecute");
  hints.command = OnDisc(drive, command);
  // "ALBUM.ICO" or "ALBUM.ICO,0"; an icon inside a program file is not read.
  std::string icon = Read(file, "icon");
  icon = icon.substr(0, icon.find(','));
  if (icon.size() > 4 && w16::EqualNoCase(icon.substr(icon.size() - 4), ".ICO")) hints.icon = OnDisc(drive, icon);
  return hints;
}

w16::HICON LoadDiscIcon(const DiscHints& hints) {
  if (hints.icon.empty()) return nullptr;
  const w16::ResolvedPath file = w16::ResolveDosPath(hints.icon);
  struct stat st {};
  if (file.error != 0 || !file.exists || ::stat(file.host.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<std::uintmax_t>(st.st_size) > kMaxIconFile)
    return nullptr;
  std::string bytes;
  if (!w16::ReadWholeFile(file.host, bytes)) return nullptr;
  return w16::CreateIconFromIco({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}
