#pragma once
// What a disc image file holds, found from its content rather than its name: where the data
// track lies in which file, and how its sectors are laid out. A CUE sheet or an MDS
// descriptor leads to the file beside it that holds the sectors.

#include <cstdint>
#include <optional>
#include <string>

namespace w16 {

struct DataTrack {
  std::string format;          // for people: "ISO 9660", "BIN (raw, mode 1)", "NRG", ...
  std::string file;            // absolute host path of the file that holds the sectors
  std::uint64_t start = 0;     // byte offset of the track's first sector in that file
  unsigned sectorSize = 2048;  // bytes per sector as stored: 2048, 2336, 2352 or 2448
  unsigned dataOffset = 0;     // where the 2048 user bytes begin inside a stored sector
  std::string filesystem;      // "iso9660" or "udf"
  bool rockRidge = false;      // ISO 9660 with Rock Ridge: it stores each file's modes

  bool Cooked() const { return sectorSize == 2048; }
};

struct DiscImageProbe {
  std::optional<DataTrack> track;
  std::string error;  // why the file is no disc image w16 can use; empty with a track
};

// image: a host path of a regular file (ISO, BIN, CUE, NRG, MDF or MDS).
DiscImageProbe ProbeDiscImage(const std::string& image);

// The volume label of the track's filesystem; empty when it has none or cannot be read.
std::string DataTrackLabel(const DataTrack& track);

// The 2048 user bytes of logical sector n of the track; false past its end.
bool ReadTrackSector(const DataTrack& track, std::uint64_t n, std::string& sector);

}  // namespace w16
