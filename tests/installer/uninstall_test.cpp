// An installed product removed again: setup records what it installed and adds the
// product's Uninstall item; `w16 uninstall` asks, removes what the installation created
// and nobody changed, the destination when empty and the groups it created, and forgets
// the product. What was there before the installation stays.

#include <string>
#include <vector>

#include "installer/setup_fixture.h"

using namespace testing_support;
using setup_testing::SetupRun;
namespace fs = std::filesystem;

namespace {

class Uninstall : public SetupRun {
 protected:
  RunResult W16(const std::vector<std::string>& args, const std::string& script = "") {
    std::vector<std::string> env = Env();
    if (!script.empty()) {
      WriteFile(dir / "uninstall.txt", script);
      env.push_back("W16_SCRIPT=" + dir / "uninstall.txt");
    }
    return RunProgram("w16", args, env);
  }
};

TEST_F(Uninstall, RemovesWhatTheInstallationCreatedAndNobodyChanged) {
  PutCompressed("VIEWER.EX_", std::string(5000, 'v'));
  Put("README.TXT", "read me");
  Put("PHOTOS.INI", "[Viewer]\r\n");
  Put("SHARED.DLL", "new shared");
  Put("Setup.inf",
      "[Setup]\r\nName=Photo Viewer\r\n[Files]\r\nVIEWER.EX_=$D\\VIEWER.EXE\r\nREADME.TXT=$D\\README.TXT\r\n"
      "PHOTOS.INI=$W\\PHOTOS.INI\r\nSHARED.DLL=$S\\SHARED.DLL\r\n"
      "[ProgManGroups]\r\nPHOTOS.GRP=Photo Viewer\r\n[ProgManItems]\r\n1=Photo Viewer,Photo Viewer,VIEWER.EXE\r\n"
      "2=Accessories,Viewer Help,README.TXT\r\n");
  // A library another product installed earlier: replaced by a newer one, never removed.
  WriteFile(dir / "c/WINDOWS/SYSTEM/SHARED.DLL", "old shared");
  fs::last_write_time(dir / "c/WINDOWS/SYSTEM/SHARED.DLL", fs::file_time_type::clock::now() - std::chrono::hours(24 * 400));
  StartService("dde_recording_server", {"PROGMAN", dir / "sent.txt"});

  result = RunProgram(fs::relative(disc + "/SETUP.EXE", BinDir()).string(), {"/S", "/D=C:\\PHOTOS"}, Env());
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::string installSent = ReadFile(dir / "sent.txt");
  EXPECT_NE(installSent.find("[ShowGroup(Photo Viewer,1)]\\x00\n[AddItem(w16 uninstall Photo Viewer,Uninstall Photo Viewer)]"
                             "\\x00\n[ExitProgman(1)]\\x00\n"),
            std::string::npos)
      << installSent;
  EXPECT_EQ(W16({"uninstall"}).out, "Photo Viewer\tC:\\PHOTOS\n");
  WriteFile(dir / "c/WINDOWS/PHOTOS.INI", "[Viewer]\r\nSlides=3\r\n");  // the user's own settings now

  // No: nothing is touched.
  RunResult r = W16({"uninstall", "Photo", "Viewer"}, "message \"Remove Photo Viewer and its files?\"\nanswer No\n");
  EXPECT_NE(r.exitCode, 0);
  EXPECT_TRUE(fs::exists(dir / "c/PHOTOS/VIEWER.EXE"));
  EXPECT_EQ(W16({"uninstall", "--list"}).out, "Photo Viewer\tC:\\PHOTOS\n");

  // Yes, as the group's item runs it: the name arrives as the words it splits into.
  r = W16({"uninstall", "Photo", "Viewer"},
          "message \"Remove Photo Viewer and its files?\"\nanswer Yes\n"
          "message \"These files were changed since Photo Viewer was installed, and were kept:\\r\\n" +
              dir / "c/WINDOWS/PHOTOS.INI" + "\"\nanswer OK\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(CountLines(ReadTrace(trace), "script-fail"), 0);
  EXPECT_FALSE(fs::exists(dir / "c/PHOTOS")) << "the destination, empty once its files are gone";
  EXPECT_EQ(Installed("WINDOWS/PHOTOS.INI"), "[Viewer]\r\nSlides=3\r\n");
  EXPECT_EQ(Installed("WINDOWS/SYSTEM/SHARED.DLL"), "new shared");
  const std::string sent = ReadFile(dir / "sent.txt").substr(installSent.size());
  // Its own group goes whole; from a group it did not create, only its item.
  EXPECT_EQ(sent, "[DeleteGroup(Photo Viewer)]\\x00\n[ShowGroup(Accessories,1)]\\x00\n[DeleteItem(Viewer Help)]\\x00\n");
  EXPECT_EQ(W16({"uninstall"}).out, "");
  r = W16({"uninstall", "Photo", "Viewer"});
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.err.find("no installed product is named 'Photo Viewer'"), std::string::npos) << r.err;
}

std::vector<std::string> MenuFiles(const std::string& data) {
  std::vector<std::string> files;
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(data, ec))
    if (e.path().extension() == ".desktop" || e.path().extension() == ".directory") files.push_back(e.path());
  return files;
}

TEST_F(Uninstall, TheGroupServiceKeepsNoEntryOfTheProduct) {
  Put("README.TXT", "read me");
  Put("Setup.inf",
      "[Setup]\r\nName=Reader\r\n[Files]\r\nREADME.TXT=$D\\README.TXT\r\n"
      "[ProgManGroups]\r\nREADER.GRP=Reader\r\n[ProgManItems]\r\n1=Reader,Read Me,README.TXT\r\n");
  result = RunProgram(fs::relative(disc + "/SETUP.EXE", BinDir()).string(), {"/S", "/D=C:\\READER"}, Env());
  ASSERT_EQ(result.exitCode, 0) << result.err;
  ASSERT_EQ(MenuFiles(dir / "data").size(), 3u) << "the group's folder, its item and the Uninstall item";

  const RunResult r = W16({"uninstall", "Reader"}, "message \"Remove Reader and its files?\"\nanswer Yes\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(MenuFiles(dir / "data"), std::vector<std::string>{});
  EXPECT_FALSE(fs::exists(dir / "c/READER"));
  EXPECT_EQ(W16({"uninstall"}).out, "");
}

}  // namespace
