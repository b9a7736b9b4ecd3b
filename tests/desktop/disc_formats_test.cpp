// Disc images in every format people keep: each becomes the disc in D: with its label, its
// files under long and 8.3 names, and goes again on eject with nothing left mounted. What
// is no disc is refused with a line naming the file, and nothing is mounted or recorded.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "host_tools.h"
#include "image_formats.h"
#include "kernel/dos_fixture.h"
#include "support/run.h"

using testing_support::ReadFile;
using testing_support::RunProgram;
using testing_support::WriteFile;
namespace fs = std::filesystem;

namespace {

// The command ends its answer with a newline, which is cut off here. A path that cannot be
// resolved gives an empty string.
std::string PathOf(const std::string& dosPath) {
  const auto r = RunProgram("w16", {"path", dosPath});
  return r.exitCode == 0 ? r.out.substr(0, r.out.size() - 1) : std::string();
}

// Matches the letter with its colon and tab, and returns the line without its newline, or an empty
// string when the drive is not listed.
std::string DrivesLine(char letter) {
  const std::string out = RunProgram("w16", {"drives"}).out;
  const auto at = out.find(std::string(1, letter) + ":\t");
  return at == std::string::npos ? std::string() : out.substr(at, out.find('\n', at) - at);
}

// The mount options of what is mounted at folder, or empty.
std::string MountOptions(const std::string& folder) {
  // In mountinfo the mount point stands between spaces with its options as the next field, so they
  // begin after the folder's length plus those two spaces.
  const std::string info = ReadFile("/proc/self/mountinfo");
  const auto at = info.find(" " + fs::weakly_canonical(folder).string() + " ");
  if (at == std::string::npos) return {};
  const auto start = at + folder.size() + 2;
  return info.substr(start, info.find(' ', start) - start);
}

// One name already fits 8.3; the other has a space and a long stem, so it needs a made-up short
// name.
const std::vector<std::pair<std::string, std::string>> kFiles = {
    {"DOCS/README.TXT", "Twelve photos.\r\n"}, {"Photo Viewer.exe", "x"}};

}  // namespace

// Two ISO images are made for each test and the other formats are converted from them. Results
// land beside their source, so a path through the joliet folder marks a disc without Rock Ridge.
class DiscFormats : public DosFixture {
 protected:
  void SetUp() override {
    DosFixture::SetUp();
    // With no watcher, w16 insert asks about the disc itself: never on the developer's display.
    ::setenv("W16_UI", "headless", 1);
    // A skip here ends SetUp before any image is made, but TearDown still runs.
    if (!CanMountImages())
      GTEST_SKIP() << "no way to mount an image here: not root, and /dev/fuse is not usable";
    fs::create_directories(root / "images");
    rockRidge = MakeIso(root / "images", "PHOTOS", kFiles, {"-r"});
    // With Rock Ridge off, Joliet is the only source of long names on this disc.
    jolietOnly = MakeIso(root / "joliet", "PHOTOS", kFiles, {"--norock", "-J"});
    ASSERT_FALSE(rockRidge.empty() || jolietOnly.empty()) << "xorriso could not make the images";
  }
  void TearDown() override {
    // Comes before the base teardown, so that a test that stopped halfway leaves no image mounted
    // under the root.
    UnmountAllUnder(root.path());
    ::unsetenv("W16_UI");
    DosFixture::TearDown();
  }

  // losetup prints a line for each loop device backed by the file, so any output means one is
  // still attached.
  bool LoopDevicesOf(const std::string& file) {
    return !RunTool("losetup", {"--associated", file}).out.empty();
  }

  std::string rockRidge, jolietOnly;
};

TEST_F(DiscFormats, EachFormatIsTheDiscUntilEjected) {
  struct Case {
    const char* format;
    std::string image;
    std::string data;  // the file that holds the sectors
  };
  const std::string images = root / "images";
  // Names such as m1.img and burnt.dat do not tell the format, so it has to be recognized from the
  // contents. For a CUE or MDS pair, data is the file with the sectors, as a loop device would be
  // attached to that one.
  const std::vector<Case> cases = {
      {"ISO with Rock Ridge", rockRidge, rockRidge},
      {"ISO with Joliet names only", jolietOnly, jolietOnly},
      {"BIN mode 1 without a sheet", MakeRawBin(rockRidge, "m1.img", 1), images + "/m1.img"},
      {"BIN mode 2 form 1 without a sheet", MakeRawBin(jolietOnly, "m2.bin", 2), root / "joliet/m2.bin"},
      {"BIN/CUE mode 1", MakeBinCue(rockRidge, "cue1", 1), images + "/cue1.bin"},
      {"BIN/CUE mode 2", MakeBinCue(jolietOnly, "cue2", 2), root / "joliet/cue2.bin"},
      {"mixed disc, audio first", MakeMixedBinCue(rockRidge, "mixed", 377), images + "/mixed.bin"},
      {"NRG", MakeNrg(rockRidge, "burnt.dat"), images + "/burnt.dat"},
      {"MDF/MDS", MakeMdfMds(jolietOnly, "copy", false), root / "joliet/copy.mdf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    const auto inserted = RunProgram("w16", {"insert", "D:", c.image});
    // Fatal, because the later rows need D: empty again, and a drive that still holds an image
    // refuses the next.
    ASSERT_EQ(inserted.exitCode, 0) << inserted.err;
    EXPECT_NE(DrivesLine('D').find("\tready\tPHOTOS\t" + c.image), std::string::npos) << DrivesLine('D');
    // The disc stores DOCS/README.TXT, so the lower case path also shows that lookup ignores case.
    EXPECT_EQ(ReadFile(PathOf("D:\\docs\\readme.txt")), "Twelve photos.\r\n");
    const std::string viewer = PathOf("D:\\Photo Viewer.exe");
    EXPECT_FALSE(viewer.empty());
    // The short name drops the space, keeps six letters and adds a number: Photo Viewer.exe
    // becomes PHOTOV~1.EXE.
    EXPECT_EQ(PathOf("D:\\PHOTOV~1.EXE"), viewer);
    // Without Rock Ridge the disc stores no modes: its programs may run.
    if (c.data.find("/joliet/") != std::string::npos) EXPECT_EQ(::access(viewer.c_str(), X_OK), 0);
    const std::string options = MountOptions(root / "media/D");
    for (const char* option : {"ro", "nodev", "nosuid"}) {
      // Commas on both sides make this a match of whole options, so ro is not found inside a
      // longer word such as errors.
      EXPECT_NE(("," + options + ",").find("," + std::string(option) + ","), std::string::npos) << options;
    }

    const auto ejected = RunProgram("w16", {"eject", "D:"});
    ASSERT_EQ(ejected.exitCode, 0) << ejected.err;
    EXPECT_FALSE(MountedUnder(root.path()));
    EXPECT_FALSE(LoopDevicesOf(c.data)) << "a loop device outlived the eject";
  }
}

TEST_F(DiscFormats, WhatIsNoDiscIsRefusedByName) {
  const std::string images = root / "images";
  WriteFile(images + "/audio.cue", "FILE \"audio.bin\" BINARY\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n");
  WriteFile(images + "/lost.cue", "FILE \"lost.bin\" BINARY\nTRACK 01 MODE1/2352\nINDEX 01 00:00:00\n");
  // At 300 KiB the file reaches well past byte 32768, where an ISO 9660 descriptor would begin, so
  // its contents and not its size get it refused.
  WriteFile(images + "/noise.iso", std::string(300 * 1024, '\x5a'));
  WriteFile(images + "/empty.nrg", "");
  struct Case {
    std::string image;
    std::string error;
  };
  std::vector<Case> cases = {
      {images + "/audio.cue", "names no data track"},
      {images + "/lost.cue", "lost.bin, is not beside it"},
      {images + "/noise.iso", "not a disc image: no ISO 9660 or UDF data track"},
      {images + "/empty.nrg", "not a disc image"},
      {MakeMdfMds(rockRidge, "sub", true), "2448"},
  };
  const std::string ext4 = images + "/linux.iso";
  WriteFile(ext4, std::string(4 << 20, '\0'));
  // The row is added only where mkfs.ext4 ran, so a host without the tool still checks the others.
  if (RunTool("mkfs.ext4", {"-q", "-F", ext4}).exitCode == 0) cases.push_back({ext4, "holds a ext4 filesystem, not a disc's"});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.image);
    const auto r = RunProgram("w16", {"insert", "D:", c.image});
    EXPECT_EQ(r.exitCode, 1);
    // The extension is cut off before the comparison, so the message may name either file of a
    // pair: for lost.cue, anything with images/lost in it will do.
    EXPECT_NE(r.err.find(c.image.substr(0, c.image.rfind('.'))), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
    EXPECT_FALSE(MountedUnder(root.path()));
    // inserted.ini may be absent or may remain without a record; only an Image= line counts as a
    // disc recorded.
    EXPECT_FALSE(fs::exists(root / "inserted.ini") && ReadFile(root / "inserted.ini").find("Image=") != std::string::npos);
    EXPECT_FALSE(fs::exists(root / "media/D"));
  }
}

// inserted.ini is w16's, but anyone with the user's rights may edit it: a record is acted on
// only where it matches the mount w16 made.
TEST_F(DiscFormats, TamperedRecordIsReportedAndLeft) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a tmpfs needs root";
  const std::string other = root / "other";
  fs::create_directories(other);
  ASSERT_EQ(RunTool("mount", {"-t", "tmpfs", "tmpfs", other}).exitCode, 0);
  // The forged record points first at a real mount that w16 did not make, then at the root of the
  // file system. Both must be refused by eject and neither may show as a ready disc.
  for (const std::string& folder : {other, std::string("/")}) {
    SCOPED_TRACE(folder);
    WriteFile(root / "inserted.ini",
              "[D]\r\nImage=" + rockRidge + "\r\nFolder=" + folder + "\r\nMethod=loop\r\nLoop=\r\n");
    EXPECT_EQ(DrivesLine('D').find("\tready\t"), std::string::npos) << DrivesLine('D');
    const auto r = RunProgram("w16", {"eject", "D:"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("does not match what is mounted"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::exists(folder));
  }
  // Checked after both rounds, since the folder itself would still exist after an unmount and only
  // the mount table tells the difference.
  EXPECT_TRUE(MountedUnder(other)) << "eject unmounted a folder it never mounted";
}
