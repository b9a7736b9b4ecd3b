/*
 * Reads and writes profile values by DOS file name: the name is resolved to a host path and the
 * work is handed to the functions that take host paths. Reads go on with an empty path when the
 * name gives no file, while a write then stops and returns false. The write keeps the whole
 * resolved result, since it must also check the drive.
 */
#include "platform/kernel/private_profile.h"

#include "platform/trace/trace.h"
#include "platform/kernel/dos_errors.h"
#include "platform/kernel/dos_resolver.h"
#include "platform/kernel/drives.h"
#include "platform/kernel/profile_file.h"
#include "platform/kernel/windows_dirs.h"

namespace w16 {

namespace {

constexpr std::size_t kDirectoryRoom = MAX_PATH;

// The profile file a name stands for; nothing when it names no file.
std::optional<ResolvedPath> ResolveProfile(std::string_view file) {
  if (file.empty()) return std::nullopt;
  // A slash, backslash or colon makes the name a path: "GAME.INI" gets the Windows directory in
  // front, while "C:GAME.INI" goes to the resolver as given.
  const bool bare = file.find_first_of("\\/:") == std::string_view::npos;
  const std::string name = bare ? GetWindowsDirectory(kDirectoryRoom) + "\\" + std::string(file) : std::string(file);
  ResolvedPath r = ResolveDosPath(name, DosNameNeed::HostOnly);
  if (r.error != ERROR_SUCCESS || r.isDirectory) return std::nullopt;
  return r;
}

}  // namespace

std::string ProfileHostPath(std::string_view file) {
  const std::optional<ResolvedPath> r = ResolveProfile(file);
  return r ? r->host : std::string();
}

std::string GetPrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                                    std::string_view defaultValue, std::size_t size, std::string_view file) {
  // A name that resolves to no file reads as a missing file: the empty path.
  const std::string path = ProfileHostPath(file);
  if (!key) return ReadProfileKeys(path, section, size);
  return ReadProfileString(path, section, *key, defaultValue, size);
}

std::uint16_t GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue,
                                   std::string_view file) {
  return ReadProfileInt(ProfileHostPath(file), section, key, defaultValue);
}

bool WritePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                               std::string_view file) {
  const std::optional<ResolvedPath> r = ResolveProfile(file);
  // r must hold a result before its drive is read, and nothing is written unless the drive allows
  // it. A refused write is still traced.
  const bool ok = r && DriveWritable(r->drive) && WriteProfileString(r->host, section, key, value);
  Trace("profile-write", {TraceField::Text("file", file), TraceField::Text("section", section),
                          TraceField::Text("key", key), TraceField::Text("value", value),
                          TraceField::Number("ok", ok)});
  return ok;
}

}  // namespace w16
