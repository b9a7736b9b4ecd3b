// System colours: the Windows 3.1 defaults, and w16.ini's [colors] overriding them as
// WIN.INI did.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/gdi/sys_colors.h"
#include "support/temp_dir.h"

namespace {

using namespace w16;

// Points W16_ROOT at an empty directory of its own, so that a w16.ini elsewhere cannot change the
// colours under test.
class SysColorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("W16_ROOT", root_.path().c_str(), 1);
    // Must follow setenv, so that colours kept from an earlier test give way to those of the new
    // root.
    ResetSysColors();
  }
  void TearDown() override {
    unsetenv("W16_ROOT");
    // Also undoes what SetSysColors changed, which would otherwise last for the rest of the
    // process.
    ResetSysColors();
  }
  testing_support::TempDir root_;
};

TEST_F(SysColorTest, DefaultsAreTheWindows31Scheme) {
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
  EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), RGB(0, 0, 0));
  EXPECT_EQ(GetSysColor(COLOR_ACTIVECAPTION), RGB(0, 0, 128));
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
  EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), RGB(128, 128, 128));
  EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT), RGB(255, 255, 255));
  // An index out of range gives 0, the same value as black.
  EXPECT_EQ(GetSysColor(-1), 0u);
  EXPECT_EQ(GetSysColor(COLOR_ENDCOLORS + 1), 0u);
}

TEST_F(SysColorTest, ColorsSectionOverridesAndBadValuesAreIgnored) {
  testing_support::WriteFile(root_ / "w16.ini",
                             "[colors]\n"
                             "ActiveTitle=255 255 255\n"
                             "ButtonFace=200 201 202\n"
                             "Window=300 0 0\n"
                             "WindowText=1 2\n"
                             "Hilight=red\n");
  // The file was written after the reset in SetUp, so the colours have to be read again. Each
  // entry is judged alone: the bad ones keep their defaults while the two good ones apply.
  ResetSysColors();
  EXPECT_EQ(GetSysColor(COLOR_ACTIVECAPTION), RGB(255, 255, 255));
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(200, 201, 202));
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255)) << "out of range";
  EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), RGB(0, 0, 0)) << "too few parts";
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(0, 0, 128)) << "not numbers";
}

TEST_F(SysColorTest, SetSysColorsChangesThisProcess) {
  // 99 names no system colour; its entry must not keep the first from taking effect.
  const int indexes[] = {COLOR_WINDOW, 99};
  const COLORREF colors[] = {RGB(1, 2, 3), RGB(4, 5, 6)};
  SetSysColors(2, indexes, colors);
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(1, 2, 3));
  // A missing index array must be tolerated, even with a count of 1.
  SetSysColors(1, nullptr, colors);
}

}  // namespace
