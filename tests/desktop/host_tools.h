#pragma once
// The host's own tools (xorriso, mount, cmake, dpkg-deb ...) run from the desktop tests,
// and the mounts those tests make, which must not outlive a failed test.

#include <string>
#include <vector>

#include "platform/kernel/host_command.h"

// Runs a tool by its path or found on PATH; a missing tool fails with exit code -1 and says so.
w16::HostCommandResult RunTool(const std::string& tool, const std::vector<std::string>& args);

// A disc image made with xorriso from files (name, contents), with the volume label;
// options choose the name extensions (Rock Ridge by default).
std::string MakeIso(const std::string& folder, const std::string& label,
                    const std::vector<std::pair<std::string, std::string>>& files,
                    const std::vector<std::string>& options = {"-r"});

// Whether this test process can mount a disc image: as root, or through a usable /dev/fuse.
bool CanMountImages();

// Whether anything is mounted on folder or below it.
bool MountedUnder(const std::string& folder);

// Unmounts everything under folder, deepest first (lazily, so a busy mount goes too).
void UnmountAllUnder(const std::string& folder);
