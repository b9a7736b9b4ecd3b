/*
 * Keeps the record of inserted disc images in an ini file, one section per drive letter, and lays
 * the discs still mounted over the drive map. A change takes the lock, reads all records, edits
 * the list and rewrites the file whole. A record alone is not believed: before a disc is used, the
 * live mount table and, for loop mounts, the device's backing file must agree with it.
 */
#include "platform/kernel/inserted_discs.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "platform/kernel/code_pages.h"

#include "platform/kernel/atomic_file.h"
#include "platform/kernel/mounts.h"
#include "platform/kernel/profile_document.h"
#include "platform/kernel/profile_file.h"
#include "platform/kernel/w16_root.h"

namespace w16 {

namespace {

constexpr std::size_t kValueRoom = 4096;

struct MethodName {
  MountMethod method;
  const char* name;
};
// These words are what the Method key holds on disk, read and written through this one table.
// Changing a word makes records that carry the old one unparsable, and ReadInsertedDiscs then
// leaves them out.
constexpr MethodName kMethodNames[] = {
    {MountMethod::Loop, "loop"},
    {MountMethod::Udisks, "udisks"},
    {MountMethod::Fuse, "fuse"},
    {MountMethod::FuseOnLoop, "fuse-loop"},
    {MountMethod::FuseOnUdisks, "fuse-udisks"}};

std::optional<MountMethod> ParseMethod(const std::string& text) {
  for (const MethodName& m : kMethodNames) {
    if (EqualNoCase(text, m.name)) return m.method;
  }
  return std::nullopt;
}

// Two insertions at once must not lose each other's record: the whole file is rewritten
// under an exclusive lock.
class RecordLock {
 public:
  // The lock sits on a file of its own because inserted.ini is replaced by each write, and a lock
  // on the replaced file would not hold back a process that opens the new one. flock waits until
  // the holder lets go.
  RecordLock() : fd_(::open((W16Root() + "/inserted.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
    if (fd_ >= 0) ::flock(fd_, LOCK_EX);
  }
  ~RecordLock() {
    // Closing the descriptor releases the lock.
    if (fd_ >= 0) ::close(fd_);
  }
  RecordLock(const RecordLock&) = delete;
  RecordLock& operator=(const RecordLock&) = delete;

 private:
  int fd_;
};

bool WriteRecords(const std::vector<InsertedDisc>& discs) {
  std::string text = "; Disc images inserted with w16 insert; w16 keeps this file itself.\r\n";
  for (const InsertedDisc& d : discs) {
    // The leading std::string makes each + a concatenation; a plain literal plus a char would be
    // pointer arithmetic. The key names must match those ReadInsertedDiscs asks for.
    text += std::string("[") + d.letter + "]\r\nImage=" + d.image + "\r\nData=" + d.data + "\r\nFolder=" + d.folder +
            "\r\nMethod=" + MountMethodName(d.method) + "\r\nLoop=" + d.loopDevice + "\r\nLabel=" + d.label +
            "\r\nRunner=" + std::to_string(d.runner) + "\r\n";
  }
  return static_cast<bool>(ReplaceFileAtomically(InsertedDiscsPath(), text));
}

std::string RealFolder(const std::string& folder) {
  char real[PATH_MAX];
  // Links are resolved so that the result can be compared with the paths the kernel reports. It
  // serves for files too, and is empty when the path cannot be resolved.
  return ::realpath(folder.c_str(), real) ? std::string(real) : std::string();
}

// The mount seen at the folder: the last one listed there, as later mounts cover earlier.
const Mount* MountAt(const std::vector<Mount>& mounts, const std::string& folder) {
  // The result points into mounts, so the caller's list must outlive it.
  const Mount* found = nullptr;
  for (const Mount& m : mounts) {
    if (m.mountPoint == folder) found = &m;
  }
  return found;
}

// FuseOnLoop and FuseOnUdisks are left out although they use a loop device: their mounts name the
// image as the source, not the device.
bool ReadsThroughLoop(MountMethod method) { return method == MountMethod::Loop || method == MountMethod::Udisks; }

// Why the mount at the disc's folder is not the recorded image; empty when it is.
std::string Mismatch(const InsertedDisc& disc) {
  const std::string real = RealFolder(disc.folder);
  if (real.empty()) return disc.folder + " does not exist";
  // udisks chooses its own mount folder; each other method mounts in the private folder of the
  // letter, so a different folder there means the record is not to be followed.
  if (disc.method != MountMethod::Udisks && real != RealFolder(PrivateMediaFolder(disc.letter)))
    return disc.folder + " is not w16's own folder for " + disc.letter + ":";
  const std::vector<Mount> mounts = ReadMounts();
  const Mount* m = MountAt(mounts, real);
  if (m == nullptr) return "nothing is mounted at " + disc.folder;
  if (ReadsThroughLoop(disc.method)) {
    // The kernel names the loop device as the source; the device names its file.
    if (!disc.loopDevice.empty() && m->source != disc.loopDevice)
      return disc.folder + " holds " + m->source + ", not " + disc.loopDevice;
    // The device was set up on the data file, which can differ from the image the user named. A
    // record without Data falls back to the image.
    if (!LoopDeviceReads(m->source, disc.data.empty() ? disc.image : disc.data))
      return disc.folder + " holds " + m->source + ", which does not read " + disc.image;
    return {};
  }
  // Mounts made before w16 named its FUSE mounts by their image carry fuseiso's own name;
  // in w16's own folder that is still the recorded disc.
  const bool earlierFuse = disc.method == MountMethod::Fuse && m->source == "fuseiso";
  // Fuseiso passes the image path as fsname, so the source is compared with that text, links
  // unresolved.
  if (m->source != disc.image && !earlierFuse) return disc.folder + " holds " + m->source + ", not " + disc.image;
  return {};
}

}  // namespace

std::string InsertedDiscsPath() { return W16Root() + "/inserted.ini"; }

const char* MountMethodName(MountMethod method) {
  for (const MethodName& m : kMethodNames) {
    if (m.method == method) return m.name;
  }
  return "fuse";
}

std::vector<InsertedDisc> ReadInsertedDiscs() {
  std::vector<InsertedDisc> discs;
  const std::string path = InsertedDiscsPath();
  if (ProbeProfile(path) != ProfileAccess::Ok) return discs;
  // Each letter is tried, so the list comes out in letter order with at most one record per
  // letter.
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::string section(1, letter);
    InsertedDisc d;
    d.letter = letter;
    d.image = ReadProfileString(path, section, "Image", "", kValueRoom);
    d.folder = ReadProfileString(path, section, "Folder", "", kValueRoom);
    d.loopDevice = ReadProfileString(path, section, "Loop", "", kValueRoom);
    d.data = ReadProfileString(path, section, "Data", "", kValueRoom);
    d.label = ReadProfileString(path, section, "Label", "", kValueRoom);
    d.runner = ReadProfileInt(path, section, "Runner", 0);
    const auto method = ParseMethod(ReadProfileString(path, section, "Method", "", kValueRoom));
    // A letter without a section yields an empty image and is dropped here. Data, Loop, Label and
    // Runner may be missing. A section dropped here also disappears from the file at the next
    // rewrite.
    if (d.image.empty() || !d.folder.starts_with("/") || !method) continue;
    d.method = *method;
    discs.push_back(std::move(d));
  }
  return discs;
}

std::optional<InsertedDisc> FindInsertedDisc(char letter) {
  for (InsertedDisc& d : ReadInsertedDiscs()) {
    // The list is a temporary, so the record can be moved out of it; as d is a reference, the move
    // must be spelled out.
    if (d.letter == letter) return std::move(d);
  }
  return std::nullopt;
}

bool RecordInsertedDisc(const InsertedDisc& disc) {
  EnsureW16Root();
  // The root must exist first, since the lock file is created in it. The records are read only
  // under the lock, so that one just written by another process is kept.
  RecordLock lock;
  std::vector<InsertedDisc> discs = ReadInsertedDiscs();
  std::erase_if(discs, [&](const InsertedDisc& d) { return d.letter == disc.letter; });
  discs.push_back(disc);
  std::sort(discs.begin(), discs.end(), [](const auto& a, const auto& b) { return a.letter < b.letter; });
  return WriteRecords(discs);
}

bool ForgetInsertedDisc(char letter) {
  RecordLock lock;
  std::vector<InsertedDisc> discs = ReadInsertedDiscs();
  // Nothing recorded for the letter counts as success and leaves the file untouched.
  if (std::erase_if(discs, [&](const InsertedDisc& d) { return d.letter == letter; }) == 0) return true;
  return WriteRecords(discs);
}

// Mounting, checking and removal all derive the folder from here, so they must keep agreeing on
// it.
std::string PrivateMediaFolder(char letter) { return W16Root() + "/media/" + letter; }

bool InsertedDiscMounted(const InsertedDisc& disc, std::string* why) {
  const std::string mismatch = Mismatch(disc);
  if (why) *why = mismatch;
  return mismatch.empty();
}

bool LoopDeviceReads(const std::string& loopDevice, const std::string& file) {
  // Only a plain device name passes, as it becomes part of a path below: /dev/loop3 gives
  // /sys/block/loop3/loop/backing_file, while /dev/loop/3 is refused.
  if (!loopDevice.starts_with("/dev/loop") || loopDevice.find('/', 5) != std::string::npos) return false;
  const std::string backing = loopDevice.substr(5);
  std::FILE* f = std::fopen(("/sys/block/" + backing + "/loop/backing_file").c_str(), "re");
  if (f == nullptr) return false;
  // Room for the longest path, its newline and the terminating zero.
  char line[PATH_MAX + 2] = {};
  const bool read = std::fgets(line, sizeof line, f) != nullptr;
  std::fclose(f);
  std::string path = read ? line : "";
  if (!path.empty() && path.back() == '\n') path.pop_back();
  return !path.empty() && path == RealFolder(file);
}

void ApplyInsertedDiscs(std::vector<DriveConfig>& map) {
  for (const InsertedDisc& disc : ReadInsertedDiscs()) {
    // A disc unmounted behind w16's back keeps its record but does not change the map.
    if (!InsertedDiscMounted(disc)) continue;
    auto it = std::find_if(map.begin(), map.end(), [&](const DriveConfig& d) { return d.letter == disc.letter; });
    if (it == map.end()) {
      map.push_back({});
      // push_back may move the elements, so the iterator is taken afresh.
      it = map.end() - 1;
      it->letter = disc.letter;
      it->kind = DriveKind::Cdrom;
    }
    // A letter already mapped to another kind of drive keeps its own folder, and the disc is
    // passed over.
    if (it->kind != DriveKind::Cdrom) continue;
    it->folder = disc.folder;
    it->device = disc.image;
    // A label that cannot be put into the ANSI code page becomes empty; the drive is still mapped.
    it->label = HostNameToAnsi(disc.label).value_or(std::string());
  }
}

}  // namespace w16
