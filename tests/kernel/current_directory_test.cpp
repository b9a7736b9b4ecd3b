// The current drive and directory with DOS rules, making directories, and paths that
// must not leave their drive.

#include <gtest/gtest.h>

#include <filesystem>

#include "dos_fixture.h"
#include "platform/kernel/current_directory.h"
#include "platform/kernel/dos_errors.h"
#include "platform/kernel/dos_resolver.h"
#include "platform/kernel/private_profile.h"

using namespace w16;
namespace fs = std::filesystem;

class CurrentDirectory : public DosFixture {
 protected:
  void SetUp() override {
    DosFixture::SetUp();
    fs::create_directories(c() + "/sample/Sub Dir");
    testing_support::WriteFile(c() + "/sample/file.txt", "x");
    ASSERT_TRUE(DosChangeDir("C:\\"));
  }
};

TEST_F(CurrentDirectory, SelectingDrives) {
  EXPECT_TRUE(DosSetDrive('d')) << "an empty cdrom drive can be selected";
  EXPECT_EQ(DosGetDrive(), 'D');
  EXPECT_FALSE(DosChangeDir("D:\\")) << "but not entered";
  EXPECT_FALSE(DosSetDrive('Q'));
  EXPECT_EQ(DosGetDrive(), 'D') << "an unmapped drive leaves the current one";
  EXPECT_FALSE(DosSetDrive('1'));
  InsertDisc();
  EXPECT_TRUE(DosChangeDir("D:\\"));
}

TEST_F(CurrentDirectory, ChangeWithDosRules) {
  struct Case {
    const char* path;
    bool ok;
    const char* current;  // the current directory of the current drive afterwards
  } cases[] = {
      {"c:\\sample", true, "C:\\SAMPLE"},
      {"SUBDIR~1", true, "C:\\SAMPLE\\SUBDIR~1"},
      {"..", true, "C:\\SAMPLE"},
      {"sub dir", true, "C:\\SAMPLE\\SUBDIR~1"},
      {"\\", true, "C:\\"},
      {"sample\\.\\SUB DIR\\..", true, "C:\\SAMPLE"},
      {"..\\..\\..\\..", true, "C:\\"},
      {"", true, "C:\\"},
      {"missing", false, "C:\\"},
      {"sample\\file.txt", false, "C:\\"},
      {"C:\\sample\\missing\\deeper", false, "C:\\"},
      {"Q:\\", false, "C:\\"},
      {"C:sample", true, "C:\\SAMPLE"},
      {"E:", true, "E:\\"},
      {"C:", true, "C:\\SAMPLE"},  // a bare drive returns to that drive's own current directory
      {"\\sample\\bad|name", false, "C:\\SAMPLE"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DosChangeDir(c.path), c.ok) << c.path;
    EXPECT_EQ(DosGetCurrentDir(0, MAX_PATH), c.current) << c.path;
  }
}

TEST_F(CurrentDirectory, EachDriveKeepsItsOwnDirectory) {
  fs::create_directories(root / "floppy/games");
  ASSERT_TRUE(DosChangeDir("C:\\SAMPLE"));
  ASSERT_TRUE(DosChangeDir("E:\\GAMES"));
  EXPECT_EQ(DosGetDrive(), 'E');
  EXPECT_EQ(DosGetCurrentDir('C', MAX_PATH), "C:\\SAMPLE");
  EXPECT_EQ(DosGetCurrentDir('e', MAX_PATH), "E:\\GAMES");
  EXPECT_EQ(DosGetCurrentDir('Q', MAX_PATH), "");
  EXPECT_EQ(DosGetCurrentDir(0, 5), "E:\\G") << "cut to the room given";
  EXPECT_EQ(ResolveDosPath("C:file.txt").host, c() + "/sample/file.txt") << "relative to C:'s own directory";
}

TEST_F(CurrentDirectory, FailedChangeOnAnotherDriveStillSelectsIt) {
  EXPECT_FALSE(DosChangeDir("E:\\MISSING"));
  EXPECT_EQ(DosGetDrive(), 'E');
}

TEST_F(CurrentDirectory, MakeOneLevel) {
  struct Case {
    const char* path;
    bool ok;
    const char* created;  // host path below c that must exist afterwards, or ""
  } cases[] = {
      {"C:\\New", true, "New"},
      {"sample\\My Photos", true, "sample/My Photos"},
      {"C:\\NEW", false, ""},  // exists (without regard to case)
      {"C:\\A\\B", false, ""},  // no parent
      {"C:\\sample\\file.txt\\X", false, ""},  // the parent is a file
      {"C:\\", false, ""},
      {"Q:\\X", false, ""},
      {"D:\\X", false, ""},  // no disc
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DosMakeDir(c.path), c.ok) << c.path;
    if (*c.created) {
      EXPECT_TRUE(fs::is_directory(this->c() + "/" + c.created)) << c.path;
    }
  }
  EXPECT_FALSE(fs::exists(c() + "/A"));
  EXPECT_TRUE(DosChangeDir("new"));
  EXPECT_EQ(DosGetCurrentDir(0, MAX_PATH), "C:\\NEW");
}

TEST_F(CurrentDirectory, OemNamesReachTheHostInItsOwnCharacterSet) {
  ASSERT_TRUE(DosMakeDir("C:\\\x82t\x82"));  // "été" in code page 437
  EXPECT_TRUE(fs::is_directory(c() + "/\xc3\xa9t\xc3\xa9"));
  ASSERT_TRUE(DosChangeDir("C:\\\x82T\x82"));  // only ASCII letters fold
  EXPECT_EQ(DosGetCurrentDir(0, MAX_PATH), "C:\\\x82T\x82");
}

TEST_F(CurrentDirectory, DotDotStopsAtTheRoot) {
  EXPECT_EQ(ResolveDosPath("C:\\..\\..\\w16.ini").host, c() + "/w16.ini");
}

// Links are followed in every name, the last included. A fixed drive holds the user's own
// files and follows them anywhere; the other kinds hold content from elsewhere, and an entry
// whose links lead out of the drive's folder is not there, dangling or not.
TEST_F(CurrentDirectory, LinksFollowTheRuleOfTheDrivesKind) {
  InsertDisc();
  fs::create_directories(root / "outside");
  testing_support::WriteFile(root / "outside/secret.txt", "x");
  struct Drive {
    char letter;
    std::string folder;
    bool followsEverywhere;
  } drives[] = {{'C', c(), true}, {'D', disc(), false}, {'E', root / "floppy", false}, {'N', root / "net", false}};
  for (const Drive& d : drives) {
    SCOPED_TRACE(std::string(1, d.letter) + ":");
    fs::create_directories(d.folder + "/sub");
    fs::create_directory_symlink(root / "outside", d.folder + "/escape");
    fs::create_symlink(d.folder + "/escape", d.folder + "/CHAIN");  // a link to a link that leads out
    fs::create_symlink(root / "outside/new.ini", d.folder + "/DANGLE.INI");
    fs::create_directory_symlink(d.folder + "/sub", d.folder + "/inside");
    const std::string drive{d.letter, ':', '\\'};
    const int outside = d.followsEverywhere ? ERROR_SUCCESS : ERROR_PATH_NOT_FOUND;

    EXPECT_EQ(ResolveDosPath(drive + "ESCAPE\\SECRET.TXT").error, outside);
    EXPECT_EQ(ResolveDosPath(drive + "CHAIN\\SECRET.TXT").error, outside);
    EXPECT_EQ(ResolveDosPath(drive + "DANGLE.INI").error, outside);
    EXPECT_EQ(DosChangeDir(drive + "ESCAPE"), d.followsEverywhere);
    EXPECT_EQ(DosMakeDir(drive + "ESCAPE\\NEW"), d.followsEverywhere);
    EXPECT_TRUE(DosChangeDir(drive + "INSIDE")) << "a link within the drive is fine";
    EXPECT_EQ(WritePrivateProfileString("S", "k", "v", drive + "DANGLE.INI"), d.followsEverywhere);
    EXPECT_EQ(fs::exists(root / "outside/new.ini"), d.followsEverywhere) << "a write through the dangling link";
    EXPECT_TRUE(fs::is_symlink(d.folder + "/DANGLE.INI"));
    fs::remove(root / "outside/new.ini");
    fs::remove(root / "outside/NEW");
  }
}

TEST_F(CurrentDirectory, TooLongPaths) {
  std::string deep = "C:";
  while (deep.size() < MAX_PATH) deep += "\\ABCDEFGH";
  EXPECT_EQ(ResolveDosPath(deep).error, ERROR_PATH_NOT_FOUND);
  EXPECT_FALSE(DosMakeDir(deep));
  EXPECT_FALSE(DosChangeDir(deep));
}
