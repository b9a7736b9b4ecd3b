#include "platform/progman/item_icon.h"

#include <cctype>
#include <filesystem>

#include "platform/display/display.h"
#include "platform/gdi/icon_image.h"
#include "platform/kernel/atomic_file.h"
#include "platform/kernel/disc_autorun.h"
#include "platform/kernel/dos_resolver.h"
#include "platform/kernel/drive_map.h"

namespace w16::progman {

namespace {

// Icon files are a few kilobytes; anything far larger is not one worth reading.
constexpr std::uintmax_t kMaxIconFile = 1024 * 1024;

std::string IconDosPath(const ProgramItem& item) {
  const std::string& icon = item.iconPath;
  if (icon.empty()) return {};
  const bool absolute = icon.find(':') != std::string::npos || icon.front() == '\\';
  if (absolute) return icon;
  const std::string program = item.commandLine.substr(0, item.commandLine.find_first_of(" \t"));
  const std::size_t slash = program.rfind('\\');
  return slash == std::string::npos ? icon : program.substr(0, slash + 1) + icon;
}

// The icon a disc names for itself in AUTORUN.INF, for an item whose program is on a
// cdrom drive ("D:\\GAME.EXE"); empty for any other item.
std::string DiscIconDosPath(const ProgramItem& item) {
  const std::string& command = item.commandLine;
  if (command.size() < 3 || command[1] != ':' || command[2] != '\\') return {};
  const auto drive = FindDrive(static_cast<char>(std::toupper(static_cast<unsigned char>(command[0]))));
  if (!drive || drive->kind != DriveKind::Cdrom) return {};
  return ReadDiscHints(drive->letter, "").icon;
}

bool Convert(const std::string& dos, const std::string& pngPath) {
  if (dos.empty()) return false;
  const ResolvedPath file = ResolveDosPath(dos);
  std::error_code ec;
  if (file.error != 0 || !file.exists || file.isDirectory || std::filesystem::file_size(file.host, ec) > kMaxIconFile)
    return false;
  std::string bytes;
  if (ec || !ReadWholeFile(file.host, bytes)) return false;
  const auto image = DecodeIco({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  if (!image) return false;
  std::filesystem::create_directories(std::filesystem::path(pngPath).parent_path(), ec);
  // Written beside and renamed, so a menu never shows half an icon.
  const std::string temporary = pngPath + ".new";
  if (!WriteArgbPng(image->width, image->height, image->argb, temporary)) return false;
  std::filesystem::rename(temporary, pngPath, ec);
  return !ec;
}

}  // namespace

bool WriteItemIcon(const ProgramItem& item, const std::string& pngPath) {
  // An item without an icon w16 reads (none given, or one inside a program file) that
  // starts a program from a disc wears the disc's own icon.
  if (Convert(IconDosPath(item), pngPath) || Convert(DiscIconDosPath(item), pngPath)) return true;
  std::error_code ec;
  std::filesystem::remove(pngPath, ec);
  std::filesystem::remove(pngPath + ".new", ec);
  return false;
}

}  // namespace w16::progman
