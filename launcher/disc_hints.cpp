/*
 * Resolves the icon path a disc names to a host file, checks it, reads it whole and makes an icon
 * of its bytes.
 */
#include "launcher/disc_hints.h"

#include <sys/stat.h>

#include "platform/kernel/atomic_file.h"
#include "platform/kernel/dos_resolver.h"

namespace {

constexpr std::uintmax_t kMaxIconFile = 1024 * 1024;  // icons are a few kilobytes

}  // namespace

w16::HICON LoadDiscIcon(const DiscHints& hints) {
  if (hints.icon.empty()) return nullptr;
  const w16::ResolvedPath file = w16::ResolveDosPath(hints.icon);
  struct stat st {};
  // Type and size are checked before reading, so a directory or a file above 1 MB is never loaded
  // into memory.
  if (file.error != 0 || !file.exists || ::stat(file.host.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<std::uintmax_t>(st.st_size) > kMaxIconFile)
    return nullptr;
  std::string bytes;
  if (!w16::ReadWholeFile(file.host, bytes)) return nullptr;
  return w16::CreateIconFromIco({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}
