// The settings file as the launcher reads and writes it, through the layer's profile calls
// on a root of the test's own.

#include "launcher/catalogue.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "common/text_composer.h"
#include "platform/kernel/private_profile.h"
#include "support/temp_dir.h"

namespace {

// Checks how disc entries are split, joined, counted and written back. DiscValues works on plain
// strings, while the fixture's tests go through real settings files under one temporary root, put
// into W16_ROOT before the first of them runs and shared by them all. Each takes a file of its own
// from Settings and passes its name to the catalogue functions, so the tests do not see one
// another's entries.
class CatalogueTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root = new testing_support::TempDir();
    ::setenv("W16_ROOT", root->path().c_str(), 1);
    InitTextComposer();
  }
  static void TearDownTestSuite() { delete root; }

  // A settings file of the test's own in the Windows directory, with the given text.
  std::string Settings(const std::string& text) {
    const std::string name = std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".INI";
    // Must come before WriteFile, which then replaces the scratch entry with the wanted text.
    w16::WritePrivateProfileString("Scratch", "x", "1", name);  // creates the Windows directory
    testing_support::WriteFile(w16::ProfileHostPath(name), text);
    return name;
  }
  static testing_support::TempDir* root;
};
testing_support::TempDir* CatalogueTest::root = nullptr;

}  // namespace

TEST(DiscValues, ParseAndFormat) {
  struct Case {
    std::string value;
    std::optional<std::string> command, title;
  } cases[] = {
      {"D:\\VIEWER.EXE,Photo viewer", "D:\\VIEWER.EXE", "Photo viewer"},
      {"D:\\VIEWER.EXE", "D:\\VIEWER.EXE", std::nullopt},  // no comma: no title
      {",Title only", std::nullopt, "Title only"},          // no command, still an entry
      {"cmd,", "cmd", std::nullopt},                        // empty title counts as absent
      {"a,b,c", "a", "b"},                                  // after a second comma: ignored
      {"", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    CatalogueEntry e = ParseDiscValue(c.value);
    EXPECT_EQ(e.command, c.command) << c.value;
    EXPECT_EQ(e.title, c.title) << c.value;
  }
  // The comma is written even without a title; reading "D:\V.EXE," back gives the title as absent
  // again.
  EXPECT_EQ(FormatDiscValue("D:\\V.EXE", ""), "D:\\V.EXE,");
  EXPECT_EQ(FormatDiscValue("a,b", "t"), "a,b,t");
  // This test does not use the fixture, so it has to set up the composer itself before DiscKey.
  InitTextComposer();
  EXPECT_EQ(DiscKey("PHOTOS", 1), "PHOTOS;1");
  EXPECT_EQ(DiscKey("PHOTOS20.24A", 9), "PHOTOS20.24A;9");
}

TEST_F(CatalogueTest, EntriesEndAtTheFirstGapAndNeverPassNine) {
  std::string text = "[Discs]\r\nA;1=one,One\r\nA;2=two\r\nA;4=four\r\n";
  // Ten entries are written, one more than a disc may have; the count below must still be 9.
  for (int n = 1; n <= 10; ++n) text += "NINE;" + std::to_string(n) + "=c" + std::to_string(n) + "\r\n";
  text += "GAP;1=\r\nGAP;2=x\r\n";
  const std::string file = Settings(text);
  DiscCatalogue a = LoadCatalogue(file, "A");
  EXPECT_EQ(a.entryCount, 2);
  EXPECT_EQ(a.Entry(1).title, "One");
  EXPECT_EQ(a.Entry(2).command, "two");
  // A;4 is in the file, but the missing A;3 ended the list, so it is not loaded.
  EXPECT_EQ(a.Entry(4).command, std::nullopt);
  EXPECT_EQ(LoadCatalogue(file, "NINE").entryCount, 9);
  EXPECT_EQ(LoadCatalogue(file, "GAP").entryCount, 0);  // an empty value ends the list
  EXPECT_EQ(LoadCatalogue(file, "UNKNOWN").entryCount, 0);
  EXPECT_EQ(LoadCatalogue(file, "a").entryCount, 2);    // keys without regard to case
}

TEST_F(CatalogueTest, CdDriveIsReadAsAtMostFiveCharacters) {
  EXPECT_EQ(ReadCdDrive(Settings("[General]\r\nCD Drive=D:\\LONGER\r\n")), "D:\\LO");
  EXPECT_EQ(ReadCdDrive("NO_SUCH.INI"), "");
  // The name comes from the running test, so this empties the file that the first line of the test
  // wrote.
  const std::string file = Settings("");
  WriteCdDrive(file, "E:");
  EXPECT_EQ(ReadCdDrive(file), "E:");
  WriteCdDrive(file, "");
  EXPECT_EQ(ReadCdDrive(file), "");
}

TEST_F(CatalogueTest, WritingReplacesOnlyEntryOne) {
  const std::string file = Settings("[Discs]\r\nP;1=old,Old\r\nP;2=two,Two\r\nP;3=three,Three\r\n");
  WriteDiscEntry(file, "P", "new", "");
  DiscCatalogue p = LoadCatalogue(file, "P");
  ASSERT_EQ(p.entryCount, 3);
  EXPECT_EQ(p.Entry(1).command, "new");
  EXPECT_EQ(p.Entry(1).title, std::nullopt);
  EXPECT_EQ(p.Entry(3).title, "Three");
}

TEST_F(CatalogueTest, LongValuesAreWrittenWholeAndReadBackCut) {
  const std::string file = Settings("");
  const std::string command(255, 'c'), title(255, 't');
  WriteDiscEntry(file, "LONG", command, title);
  // 255 characters, the comma and 255 more make 511: nothing is cut on writing.
  EXPECT_EQ(w16::GetPrivateProfileString("Discs", "LONG;1", "", 1024, file).size(), 511u);
  DiscCatalogue c = LoadCatalogue(file, "LONG");
  EXPECT_EQ(c.Entry(1).command, command);
  EXPECT_EQ(c.Entry(1).title, std::nullopt);  // the comma itself was cut off
  WriteDiscEntry(file, "LONG", std::string(200, 'c'), title);
  // Reading keeps 255 characters of the value: 200 of command, the comma and the first 54 of the
  // title.
  EXPECT_EQ(LoadCatalogue(file, "LONG").Entry(1).title, std::string(54, 't'));
}

TEST_F(CatalogueTest, ACommandWithACommaLosesItsTail) {
  const std::string file = Settings("");
  // The value becomes "D:\RUN.EXE a,b,Title". Its first comma ends the command and its second ends
  // the title, so "b" takes the place of "Title".
  WriteDiscEntry(file, "C", "D:\\RUN.EXE a,b", "Title");
  DiscCatalogue c = LoadCatalogue(file, "C");
  EXPECT_EQ(c.Entry(1).command, "D:\\RUN.EXE a");
  EXPECT_EQ(c.Entry(1).title, "b");
}
