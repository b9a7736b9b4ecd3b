// w16 insert and w16 eject with a real ISO image: the image becomes the disc in a cdrom
// drive (as root a loop mount, else FUSE), its label and files are the drive's, and eject
// gives the drive back as it was.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "host_tools.h"
#include "kernel/dos_fixture.h"
#include "support/run.h"

using testing_support::ReadFile;
using testing_support::RunProgram;
using testing_support::WriteFile;
namespace fs = std::filesystem;

namespace {

// The line of `w16 drives` for one drive.
std::string DrivesLine(char letter) {
  const std::string out = RunProgram("w16", {"drives"}).out;
  const auto at = out.find(std::string(1, letter) + ":\t");
  return at == std::string::npos ? std::string() : out.substr(at, out.find('\n', at) - at);
}

// The same line without its last field, the words that describe the drive.
std::string DrivesFields(char letter) {
  const std::string line = DrivesLine(letter);
  return line.substr(0, line.rfind('\t') + 1);
}

}  // namespace

class DiscImage : public DosFixture {
 protected:
  void SetUp() override {
    DosFixture::SetUp();
    // With no watcher, w16 insert asks about the disc itself: never on the developer's display.
    ::setenv("W16_UI", "headless", 1);
    if (!CanMountImages())
      GTEST_SKIP() << "no way to mount an image here: not root, and /dev/fuse is not usable";
    iso = MakeIso(root.path(), "PHOTOS", {{"DOCS/README.TXT", "Twelve photos.\r\n"}, {"VIEWER.EXE", "x"}});
    ASSERT_FALSE(iso.empty()) << "xorriso could not make the image";
  }
  void TearDown() override {
    UnmountAllUnder(root.path());
    ::unsetenv("W16_UI");
    DosFixture::TearDown();
  }

  std::string iso;
};

TEST_F(DiscImage, InsertedImageIsTheDiscUntilEjected) {
  const auto inserted = RunProgram("w16", {"insert", "d:", iso});
  ASSERT_EQ(inserted.exitCode, 0) << inserted.err;
  const std::string d = DrivesLine('D');
  EXPECT_NE(d.find("\tcdrom\t"), std::string::npos) << d;
  EXPECT_NE(d.find("\tready\tPHOTOS\t" + iso), std::string::npos) << d;

  const auto path = RunProgram("w16", {"path", "D:\\docs\\readme.txt"});
  ASSERT_EQ(path.exitCode, 0) << path.err;
  EXPECT_EQ(ReadFile(path.out.substr(0, path.out.size() - 1)), "Twelve photos.\r\n");
  EXPECT_TRUE(MountedUnder(root.path()));

  const auto ejected = RunProgram("w16", {"eject", "D:"});
  ASSERT_EQ(ejected.exitCode, 0) << ejected.err;
  EXPECT_EQ(DrivesFields('D'), "D:\tcdrom\t" + disc() + "\tnot ready\t\t");
  EXPECT_FALSE(MountedUnder(root.path()));
  EXPECT_FALSE(fs::exists(root / "media/D")) << "the private mount folder is left behind";
}

TEST_F(DiscImage, ImageInAnUnmappedLetterMakesACdromDrive) {
  ASSERT_EQ(RunProgram("w16", {"insert", "G:", iso}).exitCode, 0);
  EXPECT_NE(DrivesLine('G').find("\tcdrom\t"), std::string::npos);
  EXPECT_EQ(RunProgram("w16", {"path", "G:\\VIEWER.EXE"}).exitCode, 0);
  ASSERT_EQ(RunProgram("w16", {"eject", "g"}).exitCode, 0);
  EXPECT_EQ(DrivesLine('G'), "");
}

TEST_F(DiscImage, RefusedRequestsChangeNothing) {
  WriteFile(root / "not-an-image.iso", std::string(64 * 1024, 'x'));
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* error;
  } cases[] = {
      {{"insert", "C:", iso}, 1, "is a fixed drive, not a cdrom drive"},
      {{"insert", "E:", iso}, 1, "is a removable drive"},
      {{"insert", "D:", root / "missing.iso"}, 1, "no such file"},
      {{"insert", "D:", root / "c"}, 1, "not a disc image file"},
      {{"insert", "D:", root / "not-an-image.iso"}, 1, "cannot mount"},
      {{"insert", "D:"}, 2, "expected a drive and an image"},
      {{"insert", "DD:", iso}, 2, "expected a drive and an image"},
      {{"eject", "D:"}, 1, "no image was inserted in D:"},
      {{"eject"}, 2, "expected a drive"},
  };
  for (const Case& c : cases) {
    const auto r = RunProgram("w16", c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args[0] << " " << c.args.back();
    EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
    EXPECT_FALSE(MountedUnder(root.path())) << c.args.back();
    EXPECT_EQ(DrivesFields('D'), "D:\tcdrom\t" + disc() + "\tnot ready\t\t");
  }
}

TEST_F(DiscImage, SecondImageWaitsForTheFirstToBeEjected) {
  const std::string other = MakeIso(root / "c", "OTHER", {{"A.TXT", "a"}});
  ASSERT_EQ(RunProgram("w16", {"insert", "D:", iso}).exitCode, 0);
  const auto r = RunProgram("w16", {"insert", "D:", other});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("holds " + iso + "; eject it first"), std::string::npos) << r.err;
  EXPECT_NE(DrivesLine('D').find("\tPHOTOS\t"), std::string::npos);
}

TEST_F(DiscImage, MountRemovedBehindW16sBackEmptiesTheDrive) {
  ASSERT_EQ(RunProgram("w16", {"insert", "D:", iso}).exitCode, 0);
  UnmountAllUnder(root.path());
  EXPECT_EQ(DrivesFields('D'), "D:\tcdrom\t" + disc() + "\tnot ready\t\t");
  // What is left is only a record: a new image goes in as into an empty drive.
  const auto again = RunProgram("w16", {"insert", "D:", iso});
  EXPECT_EQ(again.exitCode, 0) << again.err;
  EXPECT_NE(DrivesLine('D').find("\tready\tPHOTOS\t"), std::string::npos);
}

// A folder mapped as the cdrom drive and labelled from the image, with the image mounted on
// it by hand: once the mount goes away (fusermount -u) the empty folder is an empty drive,
// its label gone; the image's files copied into the folder are a disc again.
TEST_F(DiscImage, ImageMountedByHandOnTheDrivesFolderLeavesWithItsMount) {
  WriteIni("Device=" + iso + "\n");
  fs::create_directories(disc());
  const auto mounted = RunTool("fuseiso", {iso, disc()});
  ASSERT_EQ(mounted.exitCode, 0) << mounted.err;
  EXPECT_NE(DrivesLine('D').find("\tready\tPHOTOS\t"), std::string::npos) << DrivesLine('D');
  UnmountAllUnder(root.path());
  EXPECT_EQ(DrivesFields('D'), "D:\tcdrom\t" + disc() + "\tnot ready\t\t");
  EXPECT_NE(DrivesLine('D').find("the folder is empty and the disc image is not mounted on it"), std::string::npos)
      << DrivesLine('D');
  WriteFile(disc() + "/VIEWER.EXE", "x");
  EXPECT_NE(DrivesLine('D').find("\tready\tPHOTOS\t"), std::string::npos) << DrivesLine('D');
}

// A label longer than eight characters is shown as tuvo knows the disc by it, the same in
// w16 insert's answer and in w16 drives.
TEST_F(DiscImage, LongLabelShowsOneWay) {
  const std::string hello = MakeIso(root / "hello", "HELLODISC", {{"A.TXT", "a"}});
  const auto inserted = RunProgram("w16", {"insert", "D:", hello}, {"W16_UI=headless"});
  ASSERT_EQ(inserted.exitCode, 0) << inserted.err;
  EXPECT_EQ(inserted.out.substr(0, inserted.out.find('\t', 3) + 1), "D:\tHELLODIS.C\t");
  EXPECT_NE(DrivesLine('D').find("\tready\tHELLODIS.C\t"), std::string::npos) << DrivesLine('D');
}
