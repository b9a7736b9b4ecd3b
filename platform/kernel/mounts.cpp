#include "platform/kernel/mounts.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

namespace w16 {

namespace {

// mountinfo writes blanks, tabs, newlines and backslashes in paths as \ and three octal
// digits.
std::string Unescape(const std::string& field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size() &&
        std::isdigit(static_cast<unsigned char>(field[i + 1])) &&
        std::isdigit(static_cast<unsigned char>(field[i + 2])) &&
        std::isdigit(static_cast<unsigned char>(field[i + 3]))) {
      out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
      i += 3;
    } else {
      out += field[i];
    }
  }
  return out;
}

std::string TrimSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

unsigned long SrNumber(const std::string& name) {
  unsigned long n = 0;
  std::from_chars(name.data() + 2, name.data() + name.size(), n);
  return n;
}

std::vector<Mount> ParseMounts(const std::string& mountinfo) {
  std::vector<Mount> mounts;
  std::ifstream in(mountinfo);
  std::string line;
  while (std::getline(in, line)) {
    // id parent major:minor root mount-point options [optional fields] - type source ...
    std::istringstream fields(line);
    std::string id, parent, device, root, point, word;
    if (!(fields >> id >> parent >> device >> root >> point)) continue;
    while (fields >> word && word != "-") {
    }
    std::string type, source;
    fields >> type >> source;
    mounts.push_back({device, Unescape(point), Unescape(source), id});
  }
  return mounts;
}

constexpr const char* kOwnMountinfo = "/proc/self/mountinfo";

std::mutex gMountsMutex;

}  // namespace

namespace {

// The descriptor the kernel marks when the mount table changes after it was opened or last
// polled; opened when the process first reads its table, since a process that never asks
// where things are mounted (most lookups of fixed drives) needs no descriptor held for it.
constexpr int kNotWatched = -2;
int gWatch = kNotWatched;
std::uint64_t gGeneration = 1;

std::uint64_t PollLocked() {
  if (gWatch < 0) return 0;
  pollfd p{gWatch, POLLPRI, 0};
  if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLPRI | POLLERR))) ++gGeneration;
  return gGeneration;
}

std::uint64_t WatchMountTable() {
  std::lock_guard lock(gMountsMutex);
  if (gWatch == kNotWatched) {
    gWatch = ::open(kOwnMountinfo, O_RDONLY | O_CLOEXEC);
    gGeneration = 2;
  }
  return PollLocked();
}

}  // namespace

std::uint64_t MountTableGeneration() {
  std::lock_guard lock(gMountsMutex);
  return gWatch == kNotWatched ? 1 : PollLocked();
}

std::vector<Mount> ReadMounts(const std::string& mountinfo) {
  if (mountinfo != kOwnMountinfo) return ParseMounts(mountinfo);
  // The process's own table is read again only when it changed.
  static std::uint64_t readAt = 0;
  static std::vector<Mount> mounts;
  const std::uint64_t now = WatchMountTable();
  {
    std::lock_guard lock(gMountsMutex);
    if (now != 0 && now == readAt) return mounts;
  }
  std::vector<Mount> fresh = ParseMounts(mountinfo);
  std::lock_guard lock(gMountsMutex);
  mounts = fresh;
  readAt = now;
  return fresh;
}

std::vector<OpticalDevice> FindOpticalDevices(const std::string& sysBlock) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(sysBlock, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() > 2 && name.starts_with("sr") &&
        std::all_of(name.begin() + 2, name.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
      names.push_back(name);
  }
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return SrNumber(a) < SrNumber(b); });
  std::vector<OpticalDevice> devices;
  for (const std::string& name : names) {
    std::ifstream dev(sysBlock + "/" + name + "/dev");
    std::string number;
    if (dev >> number) devices.push_back({"/dev/" + name, number});
  }
  return devices;
}

std::string MountPointOf(const std::vector<Mount>& mounts, const std::string& device) {
  for (const Mount& m : mounts) {
    if (m.device == device) return m.mountPoint;
  }
  return {};
}

bool IsMountPoint(const std::vector<Mount>& mounts, const std::string& folder) {
  const std::string wanted = TrimSlashes(folder);
  return std::any_of(mounts.begin(), mounts.end(),
                     [&](const Mount& m) { return TrimSlashes(m.mountPoint) == wanted; });
}

}  // namespace w16
