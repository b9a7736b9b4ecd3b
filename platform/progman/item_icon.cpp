#include "platform/progman/item_icon.h"

#include <filesystem>

#include "platform/display/display.h"
#include "platform/gdi/icon_image.h"
#include "platform/kernel/atomic_file.h"
#include "platform/kernel/dos_resolver.h"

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

bool Convert(const ProgramItem& item, const std::string& pngPath) {
  const std::string dos = IconDosPath(item);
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
  if (Convert(item, pngPath)) return true;
  std::error_code ec;
  std::filesystem::remove(pngPath, ec);
  std::filesystem::remove(pngPath + ".new", ec);
  return false;
}

}  // namespace w16::progman
