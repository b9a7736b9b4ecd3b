#pragma once
// A CUE sheet: the text that describes a raw disc image track by track. Only what finding
// the first data track needs is read from it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace w16 {

struct CueDataTrack {
  std::string file;            // as the sheet names it, relative to the sheet's folder
  std::uint64_t startHint = 0; // byte offset in that file where the track's first sector lies
  unsigned sectorSize = 0;     // 2048, 2336 or 2352
};

// Whether text reads as a CUE sheet: a FILE line and a TRACK line among its first lines.
bool LooksLikeCueSheet(std::string_view text);

// The sheet's first track that holds data (audio tracks are passed over); none when every
// track is audio or the sheet names no file for it.
std::optional<CueDataTrack> FirstDataTrack(std::string_view text);

}  // namespace w16
