// What `cmake --install` puts in place for a desktop, and the Debian package made of it,
// checked with the desktop's and Debian's own tools.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host_tools.h"
#include "support/run.h"
#include "support/temp_dir.h"
#include "support/trace_log.h"

using testing_support::ReadFile;
using testing_support::SourceDir;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

// The width and height in a PNG file's header; {0, 0} for anything else.
std::pair<int, int> PngSize(const std::string& path) {
  const std::string head = ReadFile(path).substr(0, 24);
  if (head.size() < 24 || head.substr(1, 3) != "PNG") return {0, 0};
  const auto word = [&](std::size_t at) {
    int n = 0;
    for (std::size_t i = at; i < at + 4; ++i) n = n * 256 + static_cast<unsigned char>(head[i]);
    return n;
  };
  return {word(16), word(20)};
}

// Makes the .deb of this build tree in `out` and returns its path ("" when none was made).
std::string MakePackage(const std::string& out) {
  const auto made = RunTool(W16_CPACK, {"-G", "DEB", "--config", std::string(W16_BUILD_DIR) + "/CPackConfig.cmake",
                                        "-B", out});
  EXPECT_EQ(made.exitCode, 0) << made.out << made.err;
  for (const auto& entry : fs::directory_iterator(out)) {
    if (entry.path().extension() == ".deb") return entry.path().string();
  }
  return std::string();
}

}  // namespace

TEST(Install, PutsProgramsMenuEntriesAndIconsInPlace) {
  TempDir stage;
  ::setenv("DESTDIR", stage.path().c_str(), 1);
  const auto installed = RunTool(W16_CMAKE, {"--install", W16_BUILD_DIR, "--prefix", "/usr"});
  ::unsetenv("DESTDIR");
  ASSERT_EQ(installed.exitCode, 0) << installed.err;

  for (const char* file : {"usr/bin/tuvo", "usr/bin/w16", "usr/bin/w16-desktop", "usr/share/tuvo/Tuvo.HLP",
                           "usr/share/applications/tuvo.desktop", "usr/share/applications/tuvo-disc-image.desktop",
                           "usr/share/mime/packages/tuvo-disc-images.xml",
                           "etc/xdg/autostart/w16-autoplay.desktop", "usr/share/man/man1/tuvo.1.gz",
                           "usr/share/man/man1/setup.1.gz", "usr/share/man/man1/w16.1.gz",
                           "usr/share/bash-completion/completions/w16", "usr/share/doc/tuvo/copyright"})
    EXPECT_TRUE(fs::is_regular_file(stage / file)) << file;
  EXPECT_FALSE(fs::exists(stage / "usr/bin/Tuvo.HLP")) << "data stays out of bin";
  for (int size : {32, 64}) {
    const std::string dir = std::to_string(size) + "x" + std::to_string(size);
    EXPECT_EQ(PngSize(stage / ("usr/share/icons/hicolor/" + dir + "/apps/tuvo.png")), std::make_pair(size, size))
        << dir;
  }
  // Only the icon a menu entry names is installed.
  for (const auto& entry : fs::recursive_directory_iterator(stage / "usr/share/icons"))
    if (entry.is_regular_file()) EXPECT_EQ(entry.path().filename(), "tuvo.png") << entry.path();

  int entries = 0;
  for (const auto& entry : fs::recursive_directory_iterator(stage.path())) {
    if (entry.path().extension() != ".desktop") continue;
    ++entries;
    const auto r = RunTool("desktop-file-validate", {entry.path().string()});
    EXPECT_EQ(r.exitCode, 0) << entry.path() << "\n" << r.out << r.err;
    EXPECT_EQ(r.out + r.err, "") << entry.path();
  }
  EXPECT_GE(entries, 2) << "the menu entry and the autostart entry";
  EXPECT_NE(ReadFile(stage / "etc/xdg/autostart/w16-autoplay.desktop").find("\nExec=w16 autoplay\n"),
            std::string::npos);
}

// An install into the user's home starts the disc watcher from the user's own autostart
// folder, the one a desktop reads; never from under the prefix.
TEST(Install, HomePrefixPutsAutostartEntryInTheUsersConfig) {
  TempDir home;
  const std::string prefix = home / ".local", config = home / "config";
  const std::string ownHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  ::setenv("HOME", home.path().c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  const auto installed = RunTool(W16_CMAKE, {"--install", W16_BUILD_DIR, "--prefix", prefix});
  ::unsetenv("XDG_CONFIG_HOME");
  ::setenv("HOME", ownHome.c_str(), 1);
  ASSERT_EQ(installed.exitCode, 0) << installed.err;
  EXPECT_TRUE(fs::is_regular_file(config + "/autostart/w16-autoplay.desktop"));
  EXPECT_FALSE(fs::exists(prefix + "/etc")) << "no desktop reads autostart entries there";
  EXPECT_TRUE(fs::is_regular_file(prefix + "/share/tuvo/Tuvo.HLP"));

  // The installed tuvo finds its help file in its data folder: Help opens the viewer on it.
  const std::string root = home / "root", trace = home / "trace.txt";
  fs::create_directories(root + "/c");
  testing_support::WriteFile(root + "/w16.ini", "[Drives]\nC=" + root + "/c\nD=" + home.path() + "\nZ=/\n"
                                                "[Drive D]\nType=cdrom\nLabel=HOME\n");
  testing_support::WriteFile(home / "script.txt", "window 102\nclick 999\nwindow 1800\nkey Esc\nwindow 102\nclick 2\n");
  testing_support::RunProgram(fs::relative(prefix + "/bin/tuvo", testing_support::BinDir()).string(), {},
                              {"W16_ROOT=" + root, "W16_UI=headless", "W16_SCRIPT=" + home / "script.txt",
                               "W16_TRACE=" + trace, "XDG_RUNTIME_DIR=" + home.path()});
  EXPECT_TRUE(testing_support::WaitForChainEnd(trace, 30000));
  testing_support::ExpectInOrder(testing_support::ReadTrace(trace),
                                 {"winhelp file=\"Tuvo.HLP\"", "args=\"help " + prefix + "/share/tuvo/Tuvo.HLP\""});
  testing_support::EndTracedProcesses(trace);
}

TEST(Install, DebianPackageHoldsItAllWithItsDependencies) {
  TempDir out;
  const std::string deb = MakePackage(out.path());
  ASSERT_FALSE(deb.empty());

  const auto info = RunTool("dpkg-deb", {"--field", deb, "Package", "Depends", "Recommends"});
  ASSERT_EQ(info.exitCode, 0) << info.err;
  // Libraries found by dpkg-shlibdeps from the programs, and what they load without linking.
  for (const char* wanted : {"Package: tuvo", "libsdl2-2.0-0", "libblkid1", "libpng16-16", "libfreetype6",
                             "libfontconfig1", "libc6", "fonts-liberation2 | fonts-dejavu-core", "xdg-utils", "Recommends: fuseiso"})
    EXPECT_NE(info.out.find(wanted), std::string::npos) << wanted << " in\n" << info.out;
  EXPECT_EQ(RunTool("dpkg-deb", {"--info", deb}).exitCode, 0);

  const auto contents = RunTool("dpkg-deb", {"--contents", deb});
  ASSERT_EQ(contents.exitCode, 0) << contents.err;
  for (const char* path : {"./usr/bin/tuvo", "./usr/bin/w16", "./usr/bin/w16-desktop", "./usr/share/tuvo/Tuvo.HLP",
                           "./usr/share/applications/tuvo-disc-image.desktop",
                           "./usr/share/applications/tuvo.desktop", "./etc/xdg/autostart/w16-autoplay.desktop",
                           "./usr/share/icons/hicolor/32x32/apps/tuvo.png"})
    EXPECT_NE(contents.out.find(std::string(path) + "\n"), std::string::npos) << path << " in\n" << contents.out;
  EXPECT_EQ(contents.out.find("/usr/local"), std::string::npos) << contents.out;
}

// What a Debian maintainer would be told to fix: lintian on the package finds no error and
// no warning (its informational notes are left to taste).
TEST(Install, DebianPackagePassesLintian) {
  TempDir out;
  const std::string deb = MakePackage(out.path());
  ASSERT_FALSE(deb.empty());
  std::vector<std::string> args = {"--tag-display-limit", "0", "--fail-on", "error,warning"};
  // A build that names no maintainer (no option, no git identity) has warned already and
  // writes a placeholder address; the package's own content is what is checked here.
  const auto maintainer = RunTool("dpkg-deb", {"--field", deb, "Maintainer"});
  if (maintainer.out.find("@invalid>") != std::string::npos) args.insert(args.end(), {"--suppress-tags", "bogus-mail-host"});
  args.push_back(deb);
  const auto r = RunTool("lintian", args);
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(r.out.find("\nE: "), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("W: "), std::string::npos) << r.out;
}

// The sample disc the package ships lets a user try setup: inserted, its SETUP.EXE installs
// the photo viewer from the script and compressed files beside it.
TEST(Install, SampleDiscInstallsItsProduct) {
  if (!CanMountImages())
    GTEST_SKIP() << "no way to mount an image here: not root, and /dev/fuse is not usable";
  TempDir dir;
  const std::string root = dir / "root", trace = dir / "trace.txt";
  fs::create_directories(root + "/c");
  testing_support::WriteFile(root + "/w16.ini", "[Drives]\nC=" + root + "/c\nZ=/\n");
  testing_support::WriteFile(dir / "script.txt", "window \"Photo Viewer Setup\"\nclick 101\nanswer No\nanswer No\n"
                                                 "message \"Photo Viewer setup complete\"\nanswer OK\n");
  const std::vector<std::string> env{"W16_ROOT=" + root, "XDG_RUNTIME_DIR=" + dir.path(), "W16_UI=headless",
                                     "W16_TRACE=" + trace, "XDG_DATA_HOME=" + dir / "data",
                                     "XDG_CONFIG_HOME=" + dir / "config"};
  const auto inserted = testing_support::RunProgram("w16", {"insert", "D:", W16_BUILD_DIR "/demo/photos.iso"}, env);
  ASSERT_EQ(inserted.exitCode, 0) << inserted.err;
  std::vector<std::string> scripted = env;
  scripted.push_back("W16_SCRIPT=" + dir / "script.txt");
  testing_support::RunProgram("w16", {"exec", "--wait", "D:\\SETUP.EXE"}, scripted);
  testing_support::RunProgram("w16", {"eject", "D:"}, env);
  UnmountAllUnder(root);
  const std::string log = ReadFile(trace);
  EXPECT_EQ(log.find("script-fail"), std::string::npos) << log;
  for (const char* installed : {"c/photos/VIEWER.EXE", "c/photos/README.TXT", "c/WINDOWS/PHOTOS.INI"})
    EXPECT_TRUE(fs::is_regular_file(root + "/" + installed)) << installed;
  EXPECT_EQ(::access((root + "/c/photos/VIEWER.EXE").c_str(), X_OK), 0);
}
