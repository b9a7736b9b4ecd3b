// Which track of a CUE sheet holds the disc's data, and where it starts in its file.

#include "platform/kernel/cue_sheet.h"

#include <gtest/gtest.h>

namespace {

// start is a byte offset into file, not a sector number. Where found is false, the three fields
// after it are not compared.
struct Case {
  const char* name;
  const char* sheet;
  bool found;
  const char* file;
  std::uint64_t start;
  unsigned sectorSize;
};

// CUE times are minutes, seconds and frames, 75 frames to the second: INDEX 01 at 00:04:00 is
// sector 300, so byte 300 * 2352 = 705600. INDEX 00 at 00:02:00 marks the gap before the track and
// must not be taken as its start.
const Case kCases[] = {
    {"one data track", "FILE \"GAME.BIN\" BINARY\r\n  TRACK 01 MODE1/2352\r\n    INDEX 01 00:00:00\r\n", true,
     "GAME.BIN", 0, 2352},
    {"audio first: its sectors are passed over",
     "FILE \"cd.bin\" BINARY\nTRACK 01 AUDIO\nINDEX 01 00:00:00\nTRACK 02 MODE2/2352\nINDEX 00 00:02:00\n"
     "INDEX 01 00:04:00\n",
     true, "cd.bin", 300 * 2352, 2352},
    {"a file of its own per track", "FILE a.wav WAVE\nTRACK 01 AUDIO\nINDEX 01 00:00:00\nFILE \"data track.bin\" BINARY\n"
     "TRACK 02 MODE1/2048\nINDEX 01 00:00:00\n",
     true, "data track.bin", 0, 2048},
    {"lower case keywords", "file x.bin binary\ntrack 1 mode1/2352\nindex 01 00:00:10\n", true, "x.bin", 10 * 2352, 2352},
    {"no INDEX 01: the file's start", "FILE x.bin BINARY\nTRACK 01 MODE1/2352\nTRACK 02 AUDIO\n", true, "x.bin", 0, 2352},
    {"audio only", "FILE a.bin BINARY\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n", false, "", 0, 0},
    {"a track before any FILE", "TRACK 01 MODE1/2352\nINDEX 01 00:00:00\n", false, "", 0, 0},
    {"a damaged time is the file's start", "FILE x.bin BINARY\nTRACK 01 MODE1/2352\nINDEX 01 00:99:00\n", true, "x.bin", 0,
     2352},
};

}  // namespace

TEST(CueSheet, FirstDataTrack) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The search for FILE heeds case, so the lower case row is let off this check along with the
    // one that has no FILE.
    EXPECT_TRUE(w16::LooksLikeCueSheet(c.sheet) || std::string(c.sheet).find("FILE") == std::string::npos);
    const auto track = w16::FirstDataTrack(c.sheet);
    ASSERT_EQ(track.has_value(), c.found);
    if (!track) continue;
    EXPECT_EQ(track->file, c.file);
    EXPECT_EQ(track->startHint, c.start);
    EXPECT_EQ(track->sectorSize, c.sectorSize);
  }
}

// A FILE line alone is not enough. The last literal is split because C and D are hex digits and
// would otherwise join the \x01 escape.
TEST(CueSheet, OtherTextIsNoSheet) {
  for (const char* text : {"", "FILE only\n", "[autorun]\nopen=setup.exe\n", "\x01" "CD001\x01"}) {
    EXPECT_FALSE(w16::LooksLikeCueSheet(text)) << text;
  }
}
