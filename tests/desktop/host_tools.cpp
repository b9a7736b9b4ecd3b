/*
 * Runs the host's command-line tools for the tests and finds the mounts left below a test's
 * folder. MakeIso and UnmountAllUnder both go through RunTool, and the mount functions take their
 * list from MountsUnder. No state is kept here between calls.
 */
#include "host_tools.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/kernel/host_search.h"
#include "platform/kernel/mounts.h"
#include "support/temp_dir.h"

w16::HostCommandResult RunTool(const std::string& tool, const std::vector<std::string>& args) {
  std::vector<std::string> argv{tool.find('/') == std::string::npos ? w16::SearchHostPath(tool) : tool};
  if (argv[0].empty()) return {-1, "", tool + " is not installed"};
  argv.insert(argv.end(), args.begin(), args.end());
  return w16::RunHostCommand(argv);
}

std::string MakeIso(const std::string& folder, const std::string& label,
                    const std::vector<std::pair<std::string, std::string>>& files,
                    const std::vector<std::string>& options) {
  // Calls with the same folder share this tree, so a later image also holds the files of the
  // earlier ones.
  const std::string content = folder + "/iso-content";
  for (const auto& [name, text] : files) {
    const std::string path = content + "/" + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    testing_support::WriteFile(path, text);
  }
  const std::string iso = folder + "/" + label + ".iso";
  // After -as mkisofs xorriso reads mkisofs arguments, so its own -report_about has to come first.
  std::vector<std::string> args{"-report_about", "SORRY", "-as", "mkisofs"};
  args.insert(args.end(), options.begin(), options.end());
  args.insert(args.end(), {"-V", label, "-o", iso, content});
  const auto r = RunTool("xorriso", args);
  return r.exitCode == 0 ? iso : std::string();
}

namespace {

std::vector<std::string> MountsUnder(const std::string& folder) {
  std::vector<std::string> points;
  // The mount table lists resolved paths, so a symlink in folder would otherwise match nothing.
  const std::string real = std::filesystem::weakly_canonical(folder).string();
  for (const w16::Mount& m : w16::ReadMounts()) {
    // The added slash keeps /tmp/ab from counting as below /tmp/a.
    if (m.mountPoint == real || m.mountPoint.starts_with(real + "/")) points.push_back(m.mountPoint);
  }
  return points;
}

}  // namespace

bool MountedUnder(const std::string& folder) { return !MountsUnder(folder).empty(); }

void UnmountAllUnder(const std::string& folder) {
  std::vector<std::string> points = MountsUnder(folder);
  // Descending order puts /a/b before /a, since a path sorts after its own prefix.
  std::sort(points.rbegin(), points.rend());
  for (const std::string& point : points) RunTool("umount", {"-l", point});
}

bool CanMountImages() { return ::geteuid() == 0 || ::access("/dev/fuse", R_OK | W_OK) == 0; }
