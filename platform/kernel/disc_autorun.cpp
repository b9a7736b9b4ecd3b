#include "platform/kernel/disc_autorun.h"

#include <sys/stat.h>

#include "platform/kernel/private_profile.h"
#include "platform/kernel/profile_document.h"

namespace w16 {

namespace {

constexpr char kSection[] = "autorun";
constexpr std::size_t kFieldRoom = 256;  // the register dialog's fields hold 255 characters

// A path on the disc: "setup.exe" and "\setup.exe" are both on the disc's root.
std::string OnDisc(char drive, std::string command) {
  while (!command.empty() && command.front() == ' ') command.erase(0, 1);
  if (command.empty() || (command.size() >= 2 && command[1] == ':')) return command;
  if (command.front() == '\\') return std::string(1, drive) + ":" + command;
  return std::string(1, drive) + ":\\" + command;
}

std::string Read(const std::string& file, const char* key) {
  return GetPrivateProfileString(kSection, key, "", kFieldRoom, file);
}

}  // namespace

DiscHints ReadDiscHints(char drive, const std::string& discId) {
  // Looked up by its name alone: a disc root of thousands of files is not listed for it.
  const std::string file = std::string(1, drive) + ":\\AUTORUN.INF";
  // Only a plain file of a sensible size is read: a pipe would hold start-up up forever,
  // and a huge file is no hint.
  struct stat st {};
  const std::string host = ProfileHostPath(file);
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
  if (icon.size() > 4 && EqualNoCase(icon.substr(icon.size() - 4), ".ICO")) hints.icon = OnDisc(drive, icon);
  return hints;
}

}  // namespace w16
