#include "platform/kernel/image_mount.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>

#include "platform/kernel/disc_image.h"
#include "platform/kernel/host_command.h"
#include "platform/kernel/host_search.h"
#include "platform/kernel/mounts.h"
#include "platform/kernel/w16_root.h"

namespace w16 {

namespace {

constexpr const char* kNoPrompt = "--no-user-interaction";
// A disc from elsewhere brings no device nodes and no set-user-id programs into the host.
constexpr const char* kDiscOptions = "ro,nodev,nosuid";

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
  const std::string folder = PrivateMediaFolder(letter);
  std::filesystem::create_directory(folder, ec);
  return folder;
}

bool IsMounted(const std::string& folder) {
  std::error_code ec;
  const std::string real = std::filesystem::canonical(folder, ec).string();
  return !ec && IsMountPoint(ReadMounts(), real);
}

// Only w16's own folder for the drive is ever removed, whatever a record says.
void RemovePrivateFolder(const InsertedDisc& disc) {
  if (disc.folder == PrivateMediaFolder(disc.letter)) ::rmdir(disc.folder.c_str());
}

bool MadeByUdisks(MountMethod method) { return method == MountMethod::Udisks || method == MountMethod::FuseOnUdisks; }

void ReleaseLoopDevice(const InsertedDisc& disc) {
  if (disc.loopDevice.empty() || !LoopDeviceReads(disc.loopDevice, disc.data)) return;
  if (MadeByUdisks(disc.method)) RunTool("udisksctl", {"loop-delete", "--block-device", disc.loopDevice, kNoPrompt});
  else RunTool("losetup", {"-d", disc.loopDevice});
}

// fuse takes its options as one comma-separated word; a comma in the path is escaped.
std::string FuseOptionValue(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    if (c == ',' || c == '\\') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

std::string Offset(const DataTrack& track) { return std::to_string(track.start); }

// ISO 9660 without Rock Ridge stores no modes; its programs were made to be run from the
// disc, so there every file may be run (read and execute, never write).
std::string ModeOptions(const DataTrack& track, bool fuse) {
  if (track.rockRidge || track.filesystem != "iso9660") return {};
  return fuse ? ",umask=0222" : ",mode=0555";
}

std::string LoopMount(InsertedDisc& disc, const DataTrack& track) {
  disc.method = MountMethod::Loop;
  disc.folder = PrivateFolder(disc.letter);
  const std::string options = std::string(kDiscOptions) + ",loop,offset=" + Offset(track) + ModeOptions(track, false);
  const HostCommandResult r = RunTool("mount", {"-t", track.filesystem, "-o", options, track.file, disc.folder});
  return r.exitCode == 0 ? std::string() : Failure("mount", r);
}

// fuseiso reads what it is given from its start; the mount names the image as its source,
// so that w16 can tell later that the mount is the one it made.
std::string Fuseiso(InsertedDisc& disc, const std::string& source, const DataTrack& track) {
  disc.folder = PrivateFolder(disc.letter);
  const std::string options =
      std::string(kDiscOptions) + ",fsname=" + FuseOptionValue(disc.image) + ModeOptions(track, true);
  // -n: no record in ~/.mtab.fuseiso; w16 keeps its own.
  const HostCommandResult r = RunTool("fuseiso", {"-n", source, disc.folder, "-o", options});
  if (r.exitCode != 0) return Failure("fuseiso", r);
  return IsMounted(disc.folder) ? std::string() : "fuseiso: the image did not appear in " + disc.folder;
}

std::string FuseMount(InsertedDisc& disc, const DataTrack& track) {
  disc.method = MountMethod::Fuse;
  if (track.filesystem != "iso9660") return "fuseiso: reads ISO 9660 only, and this disc is " + track.filesystem;
  return Fuseiso(disc, track.file, track);
}

// A raw data track after audio tracks: a read-only loop device from the track's start gives
// fuseiso an image that begins where the track does.
std::string FuseOnLoopMount(InsertedDisc& disc, const DataTrack& track) {
  disc.method = MountMethod::FuseOnLoop;
  const HostCommandResult r = RunTool("losetup", {"--read-only", "--find", "--show", "--offset", Offset(track), track.file});
  if (r.exitCode != 0) return Failure("losetup", r);
  disc.loopDevice = FirstLine(r.out);
  const std::string error = Fuseiso(disc, disc.loopDevice, track);
  if (!error.empty()) ReleaseLoopDevice(disc);
  return error;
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

std::string UdisksLoop(InsertedDisc& disc, const DataTrack& track) {
  const HostCommandResult r = RunTool(
      "udisksctl", {"loop-setup", "--read-only", "--file", track.file, "--offset", Offset(track), kNoPrompt});
  if (r.exitCode != 0) return Failure("udisksctl loop-setup", r);
  disc.loopDevice = MappedLoopDevice(r.out);
  if (disc.loopDevice.empty()) return "udisksctl loop-setup: no loop device in its answer: " + FirstLine(r.out);
  return {};
}

std::string UdisksMount(InsertedDisc& disc, const DataTrack& track) {
  disc.method = MountMethod::Udisks;
  if (std::string error = UdisksLoop(disc, track); !error.empty()) return error;
  // The desktop may mount the new device by itself; either way it ends up mounted once.
  HostCommandResult r;
  if (MountPointOfBlockDevice(disc.loopDevice).empty())
    r = RunTool("udisksctl", {"mount", "--block-device", disc.loopDevice, "--filesystem-type", track.filesystem,
                              "--options", std::string(kDiscOptions) + ModeOptions(track, false), kNoPrompt});
  disc.folder = MountPointOfBlockDevice(disc.loopDevice);
  if (!disc.folder.empty()) return {};
  ReleaseLoopDevice(disc);
  return Failure("udisksctl mount", r);
}

std::string FuseOnUdisksMount(InsertedDisc& disc, const DataTrack& track) {
  disc.method = MountMethod::FuseOnUdisks;
  if (std::string error = UdisksLoop(disc, track); !error.empty()) return error;
  const std::string error = Fuseiso(disc, disc.loopDevice, track);
  if (!error.empty()) ReleaseLoopDevice(disc);
  return error;
}

using Method = std::string (*)(InsertedDisc&, const DataTrack&);

// The kernel reads 2048-byte sectors from any offset; raw sectors only fuseiso reads, from
// the start of what it is given, which a loop device with an offset moves to the track.
std::vector<Method> MethodsFor(const DataTrack& track) {
  const bool root = ::geteuid() == 0;
  const bool udisks = !root && UdisksServes();
  std::vector<Method> methods;
  if (track.Cooked()) {
    if (root) methods.push_back(LoopMount);
    else if (udisks) methods.push_back(UdisksMount);
  }
  // fuseiso finds a track at the start of what it reads, and behind some formats' headers.
  if (track.start == 0 || track.Cooked()) methods.push_back(FuseMount);
  if (track.start != 0) {
    if (root) methods.push_back(FuseOnLoopMount);
    else if (udisks) methods.push_back(FuseOnUdisksMount);
  }
  return methods;
}

}  // namespace

ImageMountResult MountDiscImage(char letter, const std::string& image) {
  ImageMountResult result;
  const DiscImageProbe probe = ProbeDiscImage(image);
  if (!probe.track) {
    result.error = probe.error;
    return result;
  }
  const DataTrack& track = *probe.track;
  result.format = track.format;
  if (track.sectorSize == 2448 || track.sectorSize == 2336) {
    result.error = image + ": " + track.format + " with " + std::to_string(track.sectorSize) +
                   "-byte sectors: no tool here reads those (fuseiso reads 2048 and 2352-byte sectors)";
    return result;
  }
  const std::vector<Method> methods = MethodsFor(track);
  if (methods.empty())
    result.error = image + ": its data track follows audio tracks, which needs a loop device: run as root or with udisks2";
  for (Method method : methods) {
    InsertedDisc disc;
    disc.letter = letter;
    disc.image = image;
    disc.data = track.file;
    disc.label = DataTrackLabel(track);
    const std::string error = method(disc, track);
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
  std::string mismatch;
  if (InsertedDiscMounted(disc, &mismatch)) {
    HostCommandResult r;
    std::string tool;
    switch (disc.method) {
      case MountMethod::Loop:
        tool = "umount";
        r = RunTool(tool, {disc.folder});
        break;
      case MountMethod::Fuse:
      case MountMethod::FuseOnLoop:
      case MountMethod::FuseOnUdisks:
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
  ReleaseLoopDevice(disc);
  RemovePrivateFolder(disc);
  return {};
}

}  // namespace w16
