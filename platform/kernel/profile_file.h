#pragma once
// The profile-file engine on host paths: what GetPrivateProfileString and its siblings do,
// without the DOS file names (those are resolved by the kernel's profile calls).
//
// Reads go through an in-process cache keyed by the file's identity and modification, so
// repeated lookups in an unchanged file do not parse it again. A write locks the file's
// folder, rereads the file, changes one line (or adds the key or section) and replaces the
// file atomically; two processes writing at once both get their change in.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kernel/file_result.h"

namespace w16 {

enum class ProfileAccess { Ok, Missing, Unreadable };

// Whether the file can be read: Missing reads as an empty file; Unreadable (a directory,
// no permission) too, but a tool should say so.
ProfileAccess ProbeProfile(const std::string& path);

// The value of key in section, or the default when the file, section or key is missing;
// cut to size - 1 characters (empty for size 0).
std::string ReadProfileString(const std::string& path, std::string_view section,
                              std::string_view key, std::string_view defaultValue,
                              std::size_t size);

// The names of the section's keys as the platform lays them into a buffer of `size`
// bytes: each name ended with NUL, one more NUL after the last. When the room is too small
// the list is cut, the last name too, and still ends with two NULs. The result holds
// exactly the bytes written (at most size).
std::string ReadProfileKeys(const std::string& path, std::string_view section, std::size_t size);

// The names of such a buffer, up to the first empty one.
std::vector<std::string> SplitKeyList(std::string_view buffer);

// The value's leading decimal digits as an unsigned 16-bit number; the default when the
// key is missing; 0 when the value does not begin with a digit.
std::uint16_t ReadProfileInt(const std::string& path, std::string_view section,
                             std::string_view key, int defaultValue);

// Sets key in section to value, creating file, section or key where missing. On failure
// the file is left as it was and the result says why: the file cannot be written (not a
// regular file, read-only, its folder locked by another process for the whole wait, or
// the host's error), or a name or the value could not be stored as one line (a line break
// or NUL anywhere, "=" or a leading "[" in the key, "]" in the section, an empty name).
FileResult WriteProfileString(const std::string& path, std::string_view section,
                              std::string_view key, std::string_view value);

}  // namespace w16
