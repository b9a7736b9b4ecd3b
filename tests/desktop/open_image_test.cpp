// w16 insert --run, what a double-click on an image in the file manager does: the image goes
// into the first cdrom drive, tuvo starts the disc's program, and once both have ended the
// image is ejected. A second image asks before it replaces the first.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "host_tools.h"
#include "image_formats.h"
#include "kernel/dos_fixture.h"
#include "support/run.h"
#include "support/trace_log.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// The disc's program leaves a mark in the root, after a pause that the eject must wait out.
constexpr const char* kViewer = "#!/bin/sh\nsleep 1\necho ran > \"$W16_ROOT/viewer-ran\"\n";

}  // namespace

class OpenImage : public DosFixture {
 protected:
  void SetUp() override {
    DosFixture::SetUp();
    if (!CanMountImages())
      GTEST_SKIP() << "no way to mount an image here: not root, and /dev/fuse is not usable";
    // No Rock Ridge: the viewer is runnable only by the drive's rule for such discs.
    iso = MakeIso(root.path(), "PHOTOS", {{"VIEWER.EXE", kViewer}}, {"--norock", "-J"});
    ASSERT_FALSE(iso.empty());
    fs::create_directories(root / "c/WINDOWS");
    WriteFile(root / "c/WINDOWS/TUVO.INI", "[General]\r\nCD Drive=D:\r\n[Discs]\r\nPHOTOS;1=D:\\VIEWER.EXE,Viewer\r\n");
  }
  void TearDown() override {
    EndTracedProcesses(trace);
    UnmountAllUnder(root.path());
    DosFixture::TearDown();
  }

  RunResult Open(const std::string& image, const std::string& script = "") {
    std::vector<std::string> env{"W16_TRACE=" + trace, "W16_UI=headless", "XDG_RUNTIME_DIR=" + root.path()};
    if (!script.empty()) {
      WriteFile(root / "script.txt", script);
      env.push_back("W16_SCRIPT=" + (root / "script.txt"));
    }
    return RunProgram("w16", {"insert", "--run", image}, env);
  }

  std::string iso;
  std::string trace = root / "trace.txt";
};

TEST_F(OpenImage, RunsTheDiscsProgramThenEjects) {
  const std::string cue = MakeBinCue(iso, "photos-cue", 1);
  for (const std::string& image : {iso, cue}) {
    SCOPED_TRACE(image);
    fs::remove(root / "viewer-ran");
    const auto r = Open(image);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadFile(root / "viewer-ran"), "ran\n") << "the disc's program did not run before the eject";
    EXPECT_FALSE(MountedUnder(root.path())) << "the image stayed in";
    EXPECT_EQ(ReadFile(root / "inserted.ini").find("[D]"), std::string::npos);
    const auto lines = ReadTrace(trace);
    ExpectInOrder(lines, {"insert-run drive=\"D:\" image=\"" + image + "\"", "winexec cmdline=\"D:\\\\VIEWER.EXE\"",
                          "eject drive=\"D:\""});
    fs::remove(trace);
  }
}

TEST_F(OpenImage, ImageInTheDriveIsReplacedOnlyWhenTheUserSaysSo) {
  const std::string other = MakeIso(root / "other", "OTHER", {{"A.TXT", "a"}});
  ASSERT_EQ(RunProgram("w16", {"insert", "D:", other}, {"W16_UI=headless"}).exitCode, 0);
  const std::string question =
      "message \"Drive D: holds the disc image " + other + ".\\r\\n\\r\\nReplace it with " + iso + "?\"\n";

  const auto cancelled = Open(iso, question + "answer Cancel\n");
  EXPECT_EQ(cancelled.exitCode, 1);
  EXPECT_NE(cancelled.err.find("cancelled; D: keeps " + other), std::string::npos) << cancelled.err;
  EXPECT_NE(ReadFile(root / "inserted.ini").find("Image=" + other), std::string::npos);
  EXPECT_FALSE(fs::exists(root / "viewer-ran"));

  const auto replaced = Open(iso, question + "answer OK\n");
  EXPECT_EQ(replaced.exitCode, 0) << replaced.err;
  EXPECT_EQ(ReadFile(root / "viewer-ran"), "ran\n");
  EXPECT_FALSE(MountedUnder(root.path()));
  EXPECT_EQ(CountLines(ReadTrace(trace), "script-fail"), 0);
}

TEST_F(OpenImage, NoCdromDriveMakesOne) {
  WriteFile(root / "w16.ini", "[Drives]\nC=" + root / "c" + "\nZ=/\n");
  WriteFile(root / "c/WINDOWS/TUVO.INI", "[General]\r\nCD Drive=D:\r\n[Discs]\r\nPHOTOS;1=D:\\VIEWER.EXE,Viewer\r\n");
  const auto r = Open(iso);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(ReadFile(root / "viewer-ran"), "ran\n");
  EXPECT_FALSE(MountedUnder(root.path()));
}

// The "Open with" entry as a desktop reads it: valid, and the handler of every image type it
// names once installed beside the MIME types it adds, while nothing else claims them.
TEST(OpenWithEntry, ValidAndTheDefaultForDiscImages) {
  const std::string entry = SourceDir() + "/desktop/tuvo-disc-image.desktop";
  const auto valid = RunTool("desktop-file-validate", {entry});
  if (valid.exitCode == -1) GTEST_SKIP() << valid.err;
  EXPECT_EQ(valid.exitCode, 0) << valid.out << valid.err;
  EXPECT_NE(ReadFile(entry).find("\nExec=w16 insert --run %f\n"), std::string::npos);

  TempDir home;
  fs::create_directories(home / "data/applications");
  fs::create_directories(home / "data/mime/packages");
  fs::copy_file(entry, home / "data/applications/tuvo-disc-image.desktop");
  fs::copy_file(SourceDir() + "/desktop/tuvo-disc-images.xml", home / "data/mime/packages/tuvo-disc-images.xml");
  if (RunTool("update-mime-database", {home / "data/mime"}).exitCode != 0 ||
      RunTool("update-desktop-database", {home / "data/applications"}).exitCode != 0)
    GTEST_SKIP() << "the desktop's database tools are not installed";
  const std::vector<std::string> env{"XDG_DATA_HOME=" + home / "data", "XDG_CONFIG_HOME=" + home / "config",
                                     "XDG_DATA_DIRS=" + home / "data:/usr/share"};
  for (const char* type : {"application/x-cd-image", "application/x-iso9660-image", "application/x-cue",
                           "application/x-nrg", "application/x-mdf", "application/x-mds"}) {
    std::vector<std::string> argv{"env"};
    argv.insert(argv.end(), env.begin(), env.end());
    argv.insert(argv.end(), {"xdg-mime", "query", "default", type});
    const auto r = RunTool("env", std::vector<std::string>(argv.begin() + 1, argv.end()));
    if (r.exitCode == -1) GTEST_SKIP() << r.err;
    EXPECT_EQ(r.out, "tuvo-disc-image.desktop\n") << type;
  }
}
