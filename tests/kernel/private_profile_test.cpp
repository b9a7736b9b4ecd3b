// The profile calls on DOS file names, and the Windows and system directories.

#include <gtest/gtest.h>

#include <filesystem>

#include "dos_fixture.h"
#include "platform/kernel/current_directory.h"
#include "platform/kernel/private_profile.h"
#include "platform/kernel/windows_dirs.h"

using namespace w16;
using testing_support::ReadFile;
using testing_support::WriteFile;

using PrivateProfile = DosFixture;

TEST_F(PrivateProfile, WindowsAndSystemDirectoriesAreMadeOnC) {
  EXPECT_EQ(GetWindowsDirectory(81), "C:\\WINDOWS");
  EXPECT_EQ(GetSystemDirectory(81), "C:\\WINDOWS\\SYSTEM");
  // The size counts the terminating NUL, so 4 leaves room for three characters and the full path
  // is cut to its drive root.
  EXPECT_EQ(GetSystemDirectory(4), "C:\\");
  EXPECT_TRUE(std::filesystem::is_directory(c() + "/WINDOWS/SYSTEM"));
}

TEST_F(PrivateProfile, BareNamesLiveInTheWindowsDirectory) {
  EXPECT_TRUE(WritePrivateProfileString("General", "CD Drive", "D:", "TUVO.INI"));
  EXPECT_EQ(ReadFile(c() + "/WINDOWS/TUVO.INI"), "[General]\r\nCD Drive=D:\r\n");
  // Section, key and file name all differ in case from what was written, yet reach the same entry.
  EXPECT_EQ(GetPrivateProfileString("general", "cd drive", "", 6, "tuvo.ini"), "D:");
  // A default is cut like a stored value: size 3 keeps two characters of "dflt".
  EXPECT_EQ(GetPrivateProfileString("General", "Missing", "dflt", 3, "TUVO.INI"), "df");
}

TEST_F(PrivateProfile, NamesWithADirectoryAreExactlyThatFile) {
  std::filesystem::create_directories(c() + "/setupdir");
  WriteFile(c() + "/setupdir/setup.inf", "[Setup]\nName=Photos\nSpaceNeeded=120x\n[Files]\na.ex_=$D\\a.exe\nb=$W\\b\n");
  const char* script = "C:\\SETUPDIR\\SETUP.INF";
  EXPECT_EQ(GetPrivateProfileString("Setup", "Name", "", 100, script), "Photos");
  EXPECT_EQ(GetPrivateProfileInt("Setup", "SpaceNeeded", 0, script), 120);
  // With no key given, the result lists the section's key names, each ended by a NUL, with one
  // more NUL closing the list: 6 + 2 + 1 = 9 bytes. The length is passed because a plain literal
  // would stop at the first NUL.
  EXPECT_EQ(GetPrivateProfileString("Files", std::nullopt, "", 1025, script), std::string("a.ex_\0b\0\0", 9));
  ASSERT_TRUE(DosChangeDir("C:\\SETUPDIR"));
  // The leading ".\" counts as a directory, so the name is resolved against the current directory
  // set just above instead of the Windows directory.
  EXPECT_EQ(GetPrivateProfileString("Setup", "Name", "", 100, ".\\setup.inf"), "Photos") << "relative";
}

TEST_F(PrivateProfile, NamesThatReachNoFileReadAsMissingAndCannotBeWritten) {
  for (const char* file : {"Q:\\X.INI", "D:\\X.INI", "C:\\NODIR\\X.INI", "C:\\WINDOWS", "A|B.INI", ""}) {
    EXPECT_EQ(GetPrivateProfileString("S", "K", "dflt", 10, file), "dflt") << file;
    // An empty key list is still one NUL, not an empty string.
    EXPECT_EQ(GetPrivateProfileString("S", std::nullopt, "", 10, file), std::string("\0", 1)) << file;
    EXPECT_EQ(GetPrivateProfileInt("S", "K", 7, file), 7) << file;
    EXPECT_FALSE(WritePrivateProfileString("S", "K", "V", file)) << file;
  }
}

TEST_F(PrivateProfile, ASettingsFileLinkedInFromElsewhereIsReadAndWritten) {
  // The user keeps TUVO.INI with other settings and links it into the Windows directory.
  std::filesystem::create_directories(root / "dotfiles");
  std::filesystem::create_directories(c() + "/WINDOWS");
  WriteFile(root / "dotfiles/tuvo.ini", "[General]\r\nCD Drive=D:\r\n");
  std::filesystem::create_symlink(root / "dotfiles/tuvo.ini", c() + "/WINDOWS/TUVO.INI");
  EXPECT_EQ(GetPrivateProfileString("General", "CD Drive", "", 6, "TUVO.INI"), "D:");
  ASSERT_TRUE(WritePrivateProfileString("General", "CD Drive", "E:", "TUVO.INI"));
  // Renaming a new file over the link's own name would leave a regular file here and the old "D:"
  // in dotfiles, so the write has to land on the link's target.
  EXPECT_TRUE(std::filesystem::is_symlink(c() + "/WINDOWS/TUVO.INI"));
  EXPECT_EQ(ReadFile(root / "dotfiles/tuvo.ini"), "[General]\r\nCD Drive=E:\r\n");
}
