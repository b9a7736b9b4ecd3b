#include "platform/kernel/disc_image.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/kernel/cue_sheet.h"
#include "platform/kernel/profile_document.h"
#include "platform/kernel/unique_fd.h"
#include "platform/kernel/volume_label.h"

namespace w16 {

namespace {

namespace fs = std::filesystem;

constexpr unsigned kUserBytes = 2048;
constexpr std::uint64_t kFirstDescriptor = 16;  // the primary volume descriptor's sector
constexpr char kDescriptorId[] = "CD001";
constexpr unsigned char kSync[12] = {0, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0};
constexpr std::size_t kHeadRoom = 64 * 1024;

std::string ReadAt(int fd, std::uint64_t at, std::size_t size) {
  std::string bytes(size, '\0');
  const ssize_t got = ::pread(fd, bytes.data(), size, static_cast<off_t>(at));
  bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  return bytes;
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A file a sheet names, beside the sheet; sheets made elsewhere often differ in case.
std::string FileBeside(const std::string& sheet, const std::string& name) {
  const fs::path folder = fs::path(sheet).parent_path();
  if (IsRegularFile((folder / name).string())) return (folder / name).string();
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (EqualNoCase(entry.path().filename().string(), name) && IsRegularFile(entry.path().string()))
      return entry.path().string();
  }
  return {};
}

struct Layout {
  unsigned sectorSize;
  bool raw;  // each stored sector begins with the sync pattern
};
constexpr Layout kLayouts[] = {{2048, false}, {2352, true}, {2448, true}, {2336, false}};

// Given a primary volume descriptor found at byte `at`, the track it belongs to: its layout
// is the one where the next descriptor follows one stored sector later.
std::optional<DataTrack> TrackAround(int fd, std::uint64_t at) {
  for (const Layout& layout : kLayouts) {
    unsigned dataOffset = layout.sectorSize == 2336 ? 8 : 0;
    if (layout.raw) {
      if (at < 24) continue;
      const std::string head = ReadAt(fd, at - 24, 24);
      if (head.size() != 24) continue;
      // Mode 1 puts the user bytes after the 16-byte header, mode 2 form 1 after 8 more.
      if (std::memcmp(head.data() + 8, kSync, sizeof kSync) == 0 && head[8 + 15] == 1) dataOffset = 16;
      else if (std::memcmp(head.data(), kSync, sizeof kSync) == 0 && head[15] == 2) dataOffset = 24;
      else continue;
    }
    const std::uint64_t before = kFirstDescriptor * layout.sectorSize + dataOffset;
    if (at < before || ReadAt(fd, at + layout.sectorSize + 1, 5) != kDescriptorId) continue;
    DataTrack track;
    track.start = at - before;
    track.sectorSize = layout.sectorSize;
    track.dataOffset = dataOffset;
    track.filesystem = "iso9660";
    return track;
  }
  return std::nullopt;
}

// The first ISO 9660 volume in the file from `from` on: a track after audio tracks, a
// track behind an image format's own header, or raw sectors. A CD holds less than a GiB,
// so a file that shows none by then is not searched further (a film is no disc).
std::optional<DataTrack> ScanForVolume(int fd, std::uint64_t from) {
  constexpr std::size_t kChunk = 1 << 20;
  constexpr std::uint64_t kSearched = std::uint64_t{1} << 30;
  constexpr char kPrimary[] = "\x01" "CD001" "\x01";
  constexpr std::size_t kKey = sizeof kPrimary - 1;
  for (std::uint64_t at = from;;) {
    const std::string chunk = ReadAt(fd, at, kChunk);
    if (chunk.size() < kKey) return std::nullopt;
    for (std::size_t hit = chunk.find(kPrimary, 0, kKey); hit != std::string::npos;
         hit = chunk.find(kPrimary, hit + 1, kKey)) {
      if (auto track = TrackAround(fd, at + hit)) return track;
    }
    if (chunk.size() < kChunk || at - from >= kSearched) return std::nullopt;
    at += chunk.size() - (kKey - 1);
  }
}

// Which kind of image holds the sectors, for the user's eyes: the track's layout says most.
std::string FormatName(int fd, const DataTrack& track, const std::string& via) {
  if (!via.empty()) return via;
  struct stat st {};
  ::fstat(fd, &st);
  if (st.st_size >= 12) {
    const std::string tail = ReadAt(fd, static_cast<std::uint64_t>(st.st_size) - 12, 12);
    if (tail.substr(0, 4) == "NER5" || tail.substr(4, 4) == "NERO") return "NRG";
  }
  if (track.sectorSize == 2448) return "MDF (raw with sub-channel data)";
  if (track.sectorSize == 2352) return track.dataOffset == 16 ? "BIN (raw, mode 1)" : "BIN (raw, mode 2 form 1)";
  if (track.sectorSize == 2336) return "BIN (mode 2, 2336-byte sectors)";
  return track.filesystem == "udf" ? "UDF" : "ISO 9660";
}

std::uint32_t Little32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// Rock Ridge announces itself in the root folder's own entry: its system use area begins
// with the "SP" entry (check bytes BE EF).
bool HasRockRidge(const DataTrack& track) {
  std::string descriptor, folder;
  if (!ReadTrackSector(track, kFirstDescriptor, descriptor)) return false;
  constexpr std::size_t kRootRecord = 156;
  if (!ReadTrackSector(track, Little32(descriptor, kRootRecord + 2), folder)) return false;
  const auto length = static_cast<unsigned char>(folder[0]);
  const auto nameLength = static_cast<unsigned char>(folder[32]);
  const std::size_t use = 33 + nameLength + (nameLength % 2 == 0 ? 1 : 0);
  return length >= use + 7 && folder.compare(use, 2, "SP") == 0 &&
         static_cast<unsigned char>(folder[use + 4]) == 0xBE && static_cast<unsigned char>(folder[use + 5]) == 0xEF;
}

DiscImageProbe Locate(const std::string& file, std::uint64_t from, const std::string& via) {
  const Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) return {std::nullopt, file + ": cannot be read: " + std::strerror(errno)};
  std::optional<DataTrack> track;
  if (from == 0) {
    // A plain image: libblkid knows every filesystem, so anything but a disc's is named.
    const FilesystemProbe probe = ProbeFilesystem(file);
    if (probe.type == "iso9660" || probe.type == "udf") {
      track = DataTrack{};
      track->filesystem = probe.type;
    } else if (!probe.type.empty()) {
      return {std::nullopt, file + ": holds a " + probe.type + " filesystem, not a disc's (ISO 9660 or UDF)"};
    }
  }
  if (!track) track = ScanForVolume(fd.get(), from);
  if (!track) return {std::nullopt, file + ": not a disc image: no ISO 9660 or UDF data track found in it"};
  track->file = file;
  track->format = FormatName(fd.get(), *track, via);
  if (track->Cooked() && track->start != 0) {
    // Behind a format's own header the filesystem may still be UDF-bridged; ask libblkid.
    const std::string type = ProbeFilesystem(file, track->start).type;
    if (type == "udf") track->filesystem = type;
  }
  track->rockRidge = track->filesystem == "iso9660" && HasRockRidge(*track);
  return {track, {}};
}

DiscImageProbe FromCueSheet(const std::string& sheet, const std::string& text) {
  const auto cue = FirstDataTrack(text);
  if (!cue) return {std::nullopt, sheet + ": the CUE sheet names no data track (an audio disc?)"};
  const std::string file = FileBeside(sheet, cue->file);
  if (file.empty()) return {std::nullopt, sheet + ": the file of its data track, " + cue->file + ", is not beside it"};
  DiscImageProbe probe = Locate(file, cue->startHint, "BIN/CUE");
  if (probe.track && probe.track->sectorSize != cue->sectorSize)
    probe.track->format += " (the sheet says " + std::to_string(cue->sectorSize) + "-byte sectors)";
  return probe;
}

// An MDS descriptor describes the MDF of the same name beside it.
DiscImageProbe FromDescriptor(const std::string& descriptor) {
  const std::string mdf = FileBeside(descriptor, fs::path(descriptor).stem().string() + ".mdf");
  if (mdf.empty()) return {std::nullopt, descriptor + ": its MDF file is not beside it"};
  return Locate(mdf, 0, "MDF/MDS");
}

}  // namespace

DiscImageProbe ProbeDiscImage(const std::string& image) {
  std::string head;
  {
    const Fd fd(::open(image.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) return {std::nullopt, image + ": cannot be read: " + std::strerror(errno)};
    head = ReadAt(fd.get(), 0, kHeadRoom);
  }
  if (head.starts_with("MEDIA DESCRIPTOR")) return FromDescriptor(image);
  if (head.size() < kHeadRoom && LooksLikeCueSheet(head)) return FromCueSheet(image, head);
  return Locate(image, 0, "");
}

bool ReadTrackSector(const DataTrack& track, std::uint64_t n, std::string& sector) {
  const Fd fd(::open(track.file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) return false;
  sector = ReadAt(fd.get(), track.start + n * track.sectorSize + track.dataOffset, kUserBytes);
  return sector.size() == kUserBytes;
}

std::string DataTrackLabel(const DataTrack& track) {
  if (track.Cooked()) return ProbeFilesystem(track.file, track.start).label;
  // Raw sectors are no filesystem libblkid can read: the label is the primary volume
  // descriptor's volume identifier, 32 characters padded with blanks.
  std::string descriptor;
  if (!ReadTrackSector(track, kFirstDescriptor, descriptor)) return {};
  std::string label = descriptor.substr(40, 32);
  while (!label.empty() && (label.back() == ' ' || label.back() == '\0')) label.pop_back();
  return label;
}

}  // namespace w16
