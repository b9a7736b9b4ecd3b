#pragma once
// What the host has mounted where, and which block devices are optical drives.

#include <cstdint>
#include <string>
#include <vector>

namespace w16 {

struct Mount {
  std::string device;      // "major:minor"
  std::string mountPoint;  // escapes of /proc/self/mountinfo undone
  std::string source;      // "/dev/sr0", or whatever the filesystem names
  std::string id;          // unique among the mounts of the moment; reused after unmount
};

// The mounts listed in a mountinfo file; the process's own by default, which is read again
// only after the mount table changed.
std::vector<Mount> ReadMounts(const std::string& mountinfo = "/proc/self/mountinfo");

// A number that changes whenever the process's mount table does, from the first time the
// process read its own table on: 1 until then (nothing read, nothing to go stale), 0 when
// changes cannot be told and the table must be read at every use.
std::uint64_t MountTableGeneration();

struct OpticalDevice {
  std::string path;    // "/dev/sr0"
  std::string device;  // "major:minor"
};

// The host's optical drives in device order (sr0, sr1, ..., sr10).
std::vector<OpticalDevice> FindOpticalDevices(const std::string& sysBlock = "/sys/class/block");

// The folder where device ("major:minor") is mounted; empty when it is not.
std::string MountPointOf(const std::vector<Mount>& mounts, const std::string& device);

// Whether folder is itself a mount point.
bool IsMountPoint(const std::vector<Mount>& mounts, const std::string& folder);

}  // namespace w16
