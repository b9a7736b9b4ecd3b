#include "platform/kernel/drive_map.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <filesystem>

#include "platform/kernel/atomic_file.h"
#include "platform/kernel/dos_path.h"
#include "platform/kernel/file_stamp.h"
#include "platform/kernel/inserted_discs.h"
#include "platform/kernel/module_file.h"
#include "platform/kernel/mounts.h"
#include "platform/kernel/profile_document.h"
#include "platform/kernel/profile_file.h"
#include "platform/kernel/w16_root.h"

namespace w16 {

namespace {

constexpr std::size_t kListRoom = 65536;
constexpr std::size_t kValueRoom = 4096;

struct KindName {
  DriveKind kind;
  const char* name;
};
constexpr KindName kKindNames[] = {{DriveKind::Fixed, "fixed"},
                                   {DriveKind::Removable, "removable"},
                                   {DriveKind::Cdrom, "cdrom"},
                                   {DriveKind::Network, "network"}};

DriveKind ParseKind(const std::string& text) {
  for (const KindName& k : kKindNames) {
    if (EqualNoCase(text, k.name)) return k.kind;
  }
  return DriveKind::Fixed;
}

bool HasDrivesSection(const std::string& ini) {
  std::string text;
  if (!ReadWholeFile(ini, text)) return false;
  return ProfileDocument::Parse(std::move(text))->FindSection("Drives") != nullptr;
}

// The host's root given by the map itself, not by the user's [Drives], is read only unless
// the user's [Drive X] Writable says otherwise.
bool MarkedWritable(const std::string& ini, char letter) {
  const std::string value = ReadProfileString(ini, std::string("Drive ") + letter, "Writable", "", kValueRoom);
  for (const char* yes : {"yes", "true", "on", "1"})
    if (EqualNoCase(value, yes)) return true;
  return false;
}

bool LetterTaken(const std::vector<DriveConfig>& map, char letter) {
  return std::any_of(map.begin(), map.end(), [&](const DriveConfig& d) { return d.letter == letter; });
}

DriveConfig MakeDrive(char letter, DriveKind kind, std::string folder, std::string device) {
  DriveConfig d;
  d.letter = letter;
  d.kind = kind;
  d.folder = std::move(folder);
  d.device = std::move(device);
  return d;
}

std::vector<DriveConfig> ConfiguredMap(const std::string& ini) {
  std::vector<DriveConfig> map;
  for (const std::string& key : SplitKeyList(ReadProfileKeys(ini, "Drives", kListRoom))) {
    const std::string letter = UpperAscii(key);
    const std::string folder = ReadProfileString(ini, "Drives", key, "", kValueRoom);
    if (letter.size() != 1 || letter[0] < 'A' || letter[0] > 'Z' || !folder.starts_with("/")) continue;
    const std::string section = "Drive " + letter;
    DriveConfig d = MakeDrive(letter[0], ParseKind(ReadProfileString(ini, section, "Type", "fixed", kValueRoom)),
                              folder, "");
    if (d.kind == DriveKind::Cdrom) {
      d.label = ReadProfileString(ini, section, "Label", "", kValueRoom);
      d.device = ReadProfileString(ini, section, "Device", "", kValueRoom);
    }
    if (!LetterTaken(map, d.letter)) map.push_back(std::move(d));
  }
  return map;
}

bool Holds(const std::string& folder, const std::string& path) {
  std::string inside = std::filesystem::path(folder).lexically_normal().string();
  while (inside.ends_with('/')) inside.pop_back();
  return std::filesystem::path(path).lexically_normal().string().starts_with(inside + "/");
}

// A program restarts itself, and finds the files beside it, by its own DOS name: without a
// drive holding it, an explicit map would leave it nameless.
void AddDriveForProgram(std::vector<DriveConfig>& map, const std::string& ini) {
  const std::string& program = ModuleHostPath();
  if (program.empty() || std::any_of(map.begin(), map.end(), [&](const DriveConfig& d) {
        return !d.folder.empty() && Holds(d.folder, program);
      }))
    return;
  for (char letter = 'Z'; letter >= 'A'; --letter) {
    if (LetterTaken(map, letter)) continue;
    DriveConfig d = MakeDrive(letter, DriveKind::Fixed, "/", "");
    d.addedForProgram = true;
    d.readOnly = !MarkedWritable(ini, letter);
    map.push_back(std::move(d));
    return;
  }
}

std::vector<DriveConfig> DefaultMap(const std::string& ini) {
  std::vector<DriveConfig> map;
  map.push_back(MakeDrive('C', DriveKind::Fixed, W16Root() + "/c", ""));
  map.push_back(MakeDrive('Z', DriveKind::Fixed, "/", ""));
  map.back().readOnly = !MarkedWritable(ini, 'Z');
  const std::vector<Mount> mounts = ReadMounts();
  char letter = 'D';
  for (const OpticalDevice& dev : FindOpticalDevices()) {
    while (letter < 'Z' && LetterTaken(map, letter)) ++letter;
    if (letter >= 'Z') break;
    map.push_back(MakeDrive(letter, DriveKind::Cdrom, MountPointOf(mounts, dev.device), dev.path));
  }
  return map;
}

// What the map is made of, as it was when the map was made: w16.ini, the record of inserted
// discs, the mount table (where optical discs are), and the time it was read.
struct MapSources {
  std::string ini;
  FileStamp iniStamp;
  FileStamp discsStamp;
  std::uint64_t mounts = 0;
  bool operator==(const MapSources&) const = default;
};

MapSources CurrentSources(const std::string& ini) {
  const auto stamp = [](const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? StampOf(st) : FileStamp{};
  };
  return {ini, stamp(ini), stamp(InsertedDiscsPath()), MountTableGeneration()};
}

std::vector<DriveConfig> MakeDriveMap(const std::string& ini) {
  const bool configured = HasDrivesSection(ini);
  std::vector<DriveConfig> map = configured ? ConfiguredMap(ini) : DefaultMap(ini);
  ApplyInsertedDiscs(map);
  if (configured) AddDriveForProgram(map, ini);
  std::sort(map.begin(), map.end(), [](const DriveConfig& a, const DriveConfig& b) { return a.letter < b.letter; });
  return map;
}

std::mutex gMapMutex;

}  // namespace

std::vector<DriveConfig> LoadDriveMap() {
  // Every path a program resolves asks for its drive: the map is made again only when one
  // of its sources changed, which costs two stats and a poll to tell.
  static std::optional<MapSources> madeFrom;
  static std::vector<DriveConfig> made;
  EnsureW16Root();
  const std::string ini = W16IniPath();
  const MapSources before = CurrentSources(ini);
  {
    std::lock_guard lock(gMapMutex);
    if (madeFrom && *madeFrom == before) return made;
  }
  const std::int64_t readAt = NowNs();
  std::vector<DriveConfig> map = MakeDriveMap(ini);
  // Kept only when nothing changed while it was made and the stamps will show the next
  // change; an unknown mount table (generation 0) is read at every use.
  const bool keep = before.mounts != 0 && CurrentSources(ini) == before && StampSettled(before.iniStamp, readAt) &&
                    StampSettled(before.discsStamp, readAt);
  std::lock_guard lock(gMapMutex);
  if (keep) {
    madeFrom = before;
    made = map;
  } else {
    madeFrom.reset();
  }
  return map;
}

std::optional<DriveConfig> FindDrive(char letter) {
  letter = UpperAscii(std::string(1, letter))[0];
  for (DriveConfig& d : LoadDriveMap()) {
    if (d.letter == letter) return std::move(d);
  }
  return std::nullopt;
}

const char* DriveKindName(DriveKind kind) {
  for (const KindName& k : kKindNames) {
    if (k.kind == kind) return k.name;
  }
  return "fixed";
}

}  // namespace w16
