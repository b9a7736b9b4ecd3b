#include "platform/kernel/image_mount.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>

#include "platform/kernel/host_command.h"
#include "platform/kernel/host_search.h"
#include "platform/kernel/mounts.h"
#include "platform/kernel/w16_root.h"

namespace w16 {

namespace {

constexpr const char* kNoPrompt = "--no-user-interaction";

std::string FirstLine(std::string text) {
  if (const auto end = text.find('\n'); end != std::string::npos) text.resize(end);
  return text;
}

// The tool's own words when it failed, else a plain description.
std::string Failure(const std::string& tool, const HostCommandResult& r) {
  const std::string said = FirstLine(r.err.empty() ? r.out : r.err);
  if (said.empty()) return tool + ": failed with status " + std::to_string(r.exitCode);
  return said.starts_with(tool + ":") ? said : tool + ": " + said;
}

HostCommandResult RunTool(const std::string& tool, std::vector<std::string> args) {
  const std::string path = SearchHostPath(tool);
  if (path.empty()) return {-1, "", "not installed"};
  args.insert(args.begin(), path);
  return RunHostCommand(args);
}

// Loop and FUSE mounts land in a folder of the root that only the user can enter, one per
// drive letter.
std::string PrivateFolder(char letter) {
  EnsureW16Root();
  const std::string media = W16Root() + "/media";
  std::error_code ec;
  std::filesystem::create_directories(media, ec);
  ::chmod(media.c_str(), 0700);
  const std::string folder = media + "/" + letter;
  std::filesystem::create_directory(folder, ec);
  return folder;
}

bool IsMounted(const std::string& folder) {
  std::error_code ec;
  const std::string real = std::filesystem::canonical(folder, ec).string();
  return !ec && IsMountPoint(ReadMounts(), real);
}

void RemovePrivateFolder(const InsertedDisc& disc) {
  if (disc.method == MountMethod::Udisks) return;  // udisks removes its own
  ::rmdir(disc.folder.c_str());
}

std::string LoopMount(InsertedDisc& disc) {
  disc.method = MountMethod::Loop;
  disc.folder = PrivateFolder(disc.letter);
  // No type given: mount asks libblkid, so UDF images work as well as ISO 9660.
  const HostCommandResult r = RunTool("mount", {"-o", "ro,loop", disc.image, disc.folder});
  return r.exitCode == 0 ? std::string() : Failure("mount", r);
}

std::string FuseMount(InsertedDisc& disc) {
  disc.method = MountMethod::Fuse;
  disc.folder = PrivateFolder(disc.letter);
  // -n: no record in ~/.mtab.fuseiso; w16 keeps its own.
  const HostCommandResult r = RunTool("fuseiso", {"-n", disc.image, disc.folder, "-o", "ro"});
  if (r.exitCode != 0) return Failure("fuseiso", r);
  return IsMounted(disc.folder) ? std::string() : "fuseiso: the image did not appear in " + disc.folder;
}

std::string MountPointOfBlockDevice(const std::string& device) {
  struct stat st {};
  if (::stat(device.c_str(), &st) != 0 || !S_ISBLK(st.st_mode)) return {};
  return MountPointOf(ReadMounts(), std::to_string(major(st.st_rdev)) + ":" + std::to_string(minor(st.st_rdev)));
}

// "Mapped file /x/photos.iso as /dev/loop3."
std::string MappedLoopDevice(const std::string& out) {
  const auto at = out.rfind(" as /dev/");
  if (at == std::string::npos) return {};
  std::string device = FirstLine(out.substr(at + 4));
  while (!device.empty() && (device.back() == '.' || device.back() == ' ' || device.back() == '\r')) device.pop_back();
  return device;
}

bool UdisksServes() {
  return !SearchHostPath("udisksctl").empty() && ::access("/run/dbus/system_bus_socket", F_OK) == 0;
}

std::string UdisksMount(InsertedDisc& disc) {
  disc.method = MountMethod::Udisks;
  HostCommandResult r = RunTool("udisksctl", {"loop-setup", "--read-only", "--file", disc.image, kNoPrompt});
  if (r.exitCode != 0) return Failure("udisksctl loop-setup", r);
  disc.loopDevice = MappedLoopDevice(r.out);
  if (disc.loopDevice.empty()) return "udisksctl loop-setup: no loop device in its answer: " + FirstLine(r.out);
  // The desktop may mount the new device by itself; either way it ends up mounted once.
  if (MountPointOfBlockDevice(disc.loopDevice).empty())
    r = RunTool("udisksctl", {"mount", "--block-device", disc.loopDevice, "--options", "ro", kNoPrompt});
  disc.folder = MountPointOfBlockDevice(disc.loopDevice);
  if (!disc.folder.empty()) return {};
  RunTool("udisksctl", {"loop-delete", "--block-device", disc.loopDevice, kNoPrompt});
  return Failure("udisksctl mount", r);
}

}  // namespace

ImageMountResult MountDiscImage(char letter, const std::string& image) {
  using Method = std::string (*)(InsertedDisc&);
  std::vector<Method> methods;
  if (::geteuid() == 0) methods.push_back(LoopMount);
  else if (UdisksServes()) methods.push_back(UdisksMount);
  methods.push_back(FuseMount);

  ImageMountResult result;
  for (Method method : methods) {
    InsertedDisc disc;
    disc.letter = letter;
    disc.image = image;
    const std::string error = method(disc);
    if (error.empty()) {
      result.ok = true;
      result.disc = std::move(disc);
      return result;
    }
    RemovePrivateFolder(disc);
    result.error += (result.error.empty() ? "" : "; ") + error;
  }
  return result;
}

std::string UnmountDiscImage(const InsertedDisc& disc) {
  if (InsertedDiscMounted(disc)) {
    HostCommandResult r;
    std::string tool;
    switch (disc.method) {
      case MountMethod::Loop:
        tool = "umount";
        r = RunTool(tool, {disc.folder});
        break;
      case MountMethod::Fuse:
        tool = SearchHostPath("fusermount3").empty() ? "fusermount" : "fusermount3";
        r = RunTool(tool, {"-u", disc.folder});
        break;
      case MountMethod::Udisks:
        tool = "udisksctl unmount";
        r = RunTool("udisksctl", {"unmount", "--block-device", disc.loopDevice, kNoPrompt});
        break;
    }
    if (r.exitCode != 0) return Failure(tool, r);
  }
  if (disc.method == MountMethod::Udisks && !disc.loopDevice.empty())
    RunTool("udisksctl", {"loop-delete", "--block-device", disc.loopDevice, kNoPrompt});
  RemovePrivateFolder(disc);
  return {};
}

}  // namespace w16
