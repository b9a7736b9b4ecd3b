// The drive probe and the disc id, on a CD drive mapped to a folder of the test's own.

#include "launcher/start_up.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include "support/temp_dir.h"

using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

class DiscTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("W16_ROOT", root.path().c_str(), 1);
    ::mkdir((root / "c").c_str(), 0755);
    ::mkdir(disc.c_str(), 0755);
  }
  void MapDrive(const std::string& label) {
    std::string ini = "[Drives]\nC=" + root / "c" + "\nD=" + disc + "\n[Drive D]\nType=cdrom\n";
    if (!label.empty()) ini += "Label=" + label + "\n";
    WriteFile(root / "w16.ini", ini);
  }
  TempDir root;
  std::string disc = root / "disc";
};

}  // namespace

TEST_F(DiscTest, TheLabelInItsShortForm) {
  struct Case {
    std::string label, id;
  } cases[] = {{"PHOTOS", "PHOTOS"}, {"photos2024a", "PHOTOS20.24A"}, {"MUSIC 1", "MUSIC 1"},
               // an id that can be registered: no "=", "[" or "]" in a settings key
               {"A=B", "A_B"}, {"[DEMO]", "_DEMO_"}};
  WriteFile(disc + "/A.TXT", "a");
  for (const Case& c : cases) {
    MapDrive(c.label);
    ASSERT_TRUE(ProbeDrive("D:"));
    EXPECT_EQ(IdentifyDisc(), c.id) << c.label;
  }
}

TEST_F(DiscTest, WithoutALabelTheFirstRootEntryFileOrFolder) {
  MapDrive("");
  WriteFile(disc + "/zeta.txt", "z");
  ::mkdir((disc + "/Alpha").c_str(), 0755);
  ASSERT_TRUE(ProbeDrive("d:"));  // a letter of either case
  EXPECT_EQ(IdentifyDisc(), "ALPHA");
}

TEST_F(DiscTest, AnEmptyRootGivesAnEmptyId) {
  MapDrive("");
  ASSERT_TRUE(ProbeDrive("D:"));
  EXPECT_EQ(IdentifyDisc(), "");
}

TEST_F(DiscTest, ProbeFailsWithoutADiscOrDrive) {
  MapDrive("PHOTOS");
  ::rmdir(disc.c_str());  // the disc taken out
  EXPECT_FALSE(ProbeDrive("D:"));
  EXPECT_FALSE(ProbeDrive("Q:"));   // no such drive
  EXPECT_FALSE(ProbeDrive("D:\\NOWHERE"));
}
