#pragma once
// The installation script Setup.inf: where it is, and each value the installer reads of
// it. Every value is read at the moment it is used, with the default and the room given
// here; the installer never writes the script.

#include <cstdint>
#include <string>
#include <vector>

#include "installer/install_state.h"

// Room of each read, in characters (the buffer less its NUL).
inline constexpr std::size_t kNameRoom = 99;
inline constexpr std::size_t kDefDirRoom = 50;
inline constexpr std::size_t kReadMeRoom = 50;
inline constexpr std::size_t kFileValueRoom = 50;
inline constexpr std::size_t kKeyListRoom = 1024;
inline constexpr std::size_t kPathRoom = 80;  // scriptPath, sourceDir, source and destination paths

// From the running program's own DOS path: its directory, ending in a backslash, is
// sourceDir; that directory and "Setup.inf" is scriptPath.
void LocateScript(InstallState& state);
// The same from a given program path (the part of LocateScript that needs no kernel).
void LocateScriptFrom(const std::string& programPath, InstallState& state);

std::string ReadProductName(const InstallState& state);
std::string ReadDefaultDir(const InstallState& state);
std::string ReadReadMe(const InstallState& state);
// [Setup] SpaceNeeded in units of 1,000 bytes.
std::uint16_t ReadSpaceNeeded(const InstallState& state);
// The keys of [Files] in file order, as many as fit into the key list's room.
std::vector<std::string> ReadFileKeys(const InstallState& state);
// The destination of one [Files] key, empty when it has none.
std::string ReadFileValue(const InstallState& state, const std::string& key);
