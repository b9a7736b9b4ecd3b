#pragma once
// The installation script Setup.inf: where it is, and each value the installer reads of
// it. Every value is read at the moment it is used, with the default and the room given
// here; the installer never writes the script.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "installer/install_state.h"

// Room of each read, in characters (the buffer less its NUL).
inline constexpr std::size_t kNameRoom = 99;
inline constexpr std::size_t kDefDirRoom = 50;
inline constexpr std::size_t kReadMeRoom = 50;
inline constexpr std::size_t kFileValueRoom = 50;
inline constexpr std::size_t kPathRoom = 80;  // scriptPath, sourceDir, source and destination paths

// The most of the program's own path the installer takes (its module-name buffer).
inline constexpr std::size_t kProgramPathRoom = 78;

// From the running program's own DOS path: its directory, ending in a backslash, is
// sourceDir; that directory and "Setup.inf" is scriptPath. False, with both left empty,
// when the path is longer than kProgramPathRoom: cut, it would name another folder, whose
// script is not this disc's.
bool LocateScript(InstallState& state);
// The running program's own DOS path, whole.
std::string ProgramPath();
// The same from a given program path (the part of LocateScript that needs no kernel).
void LocateScriptFrom(const std::string& programPath, InstallState& state);

std::string ReadProductName(const InstallState& state);
std::string ReadDefaultDir(const InstallState& state);
std::string ReadReadMe(const InstallState& state);
// [Setup] SpaceNeeded in units of 1,000 bytes: its leading digits, read whole (a figure
// above 65,535 is what the product needs, not a number to wrap). Nothing when the figure
// does not fit 32 bits.
std::optional<std::uint32_t> ReadSpaceNeeded(const InstallState& state);
// The keys of a section in file order, every one of them: a list cut to a buffer would
// leave files out of the installation and report it complete.
std::vector<std::string> ReadSectionKeys(const InstallState& state, const char* section);
std::vector<std::string> ReadFileKeys(const InstallState& state);
// The destination of one [Files] key, empty when it has none.
std::string ReadFileValue(const InstallState& state, const std::string& key);
