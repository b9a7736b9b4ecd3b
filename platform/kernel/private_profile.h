#pragma once
// The profile calls on DOS file names: a name without a directory is that file in the
// Windows directory (C:\WINDOWS), a name with one is exactly that file. Names are ANSI.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace w16 {

// With a key: its value, or the default, cut to size - 1 characters. Without one
// (nullopt): the section's key names, each ended with NUL and one more NUL after the last,
// as they fit into size bytes.
std::string GetPrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                                    std::string_view defaultValue, std::size_t size, std::string_view file);

std::uint16_t GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue,
                                   std::string_view file);

// Traced as profile-write with the file name as the program gave it.
bool WritePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                               std::string_view file);

// The host path of a profile file name; empty when it names no file (bad name, unmapped
// or empty drive, missing folder).
std::string ProfileHostPath(std::string_view file);

}  // namespace w16
