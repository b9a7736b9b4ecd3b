// Icons from .ico data: colours, the transparency mask, the choice among sizes, and data
// that is not an icon.

#include <gtest/gtest.h>

#include <vector>

#include "gdi/canvas.h"
#include "platform/gdi/icon.h"

namespace gdi_test {
namespace {

void Put16(std::vector<std::uint8_t>& b, unsigned v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<std::uint8_t>& b, unsigned v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// An .ico holding one 1-bit image per width given: a black left half (palette 0), white
// right half (palette 1), and the top-left pixel masked out.
std::vector<std::uint8_t> MakeIco(std::vector<int> widths) {
  std::vector<std::uint8_t> ico;
  Put16(ico, 0);
  Put16(ico, 1);
  Put16(ico, static_cast<unsigned>(widths.size()));
  std::vector<std::vector<std::uint8_t>> images;
  for (int w : widths) {
    std::vector<std::uint8_t> img;
    Put32(img, 40);
    Put32(img, w);
    Put32(img, 2 * w);
    Put16(img, 1);
    Put16(img, 1);
    for (int i = 0; i < 6; ++i) Put32(img, 0);
    Put32(img, 0x000000);  // palette 0: black
    Put32(img, 0xFFFFFF);  // palette 1: white
    const int rowBytes = ((w + 31) / 32) * 4;
    for (int y = 0; y < w; ++y) {  // colour rows, bottom-up; all the same
      std::vector<std::uint8_t> row(rowBytes, 0);
      for (int x = w / 2; x < w; ++x) row[x / 8] |= 0x80 >> (x % 8);
      img.insert(img.end(), row.begin(), row.end());
    }
    for (int y = 0; y < w; ++y) {  // mask rows, bottom-up: the top row is the last
      std::vector<std::uint8_t> row(rowBytes, 0);
      if (y == w - 1) row[0] = 0x80;
      img.insert(img.end(), row.begin(), row.end());
    }
    images.push_back(img);
  }
  std::size_t offset = 6 + 16 * widths.size();
  for (std::size_t i = 0; i < widths.size(); ++i) {
    ico.push_back(static_cast<std::uint8_t>(widths[i]));
    ico.push_back(static_cast<std::uint8_t>(widths[i]));
    ico.push_back(2);
    ico.push_back(0);
    Put16(ico, 1);
    Put16(ico, 1);
    Put32(ico, static_cast<unsigned>(images[i].size()));
    Put32(ico, static_cast<unsigned>(offset));
    offset += images[i].size();
  }
  for (const auto& img : images) ico.insert(ico.end(), img.begin(), img.end());
  return ico;
}

TEST(Icon, DrawsColoursAndLeavesMaskedPixels) {
  const std::vector<std::uint8_t> ico = MakeIco({16});
  HICON icon = CreateIconFromIco(ico);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(GetIconSize(icon), (SIZE{16, 16}));
  Canvas canvas(20, 20, kRed);
  ASSERT_TRUE(DrawIcon(canvas.dc, 2, 2, icon));
  EXPECT_EQ(canvas.At(2, 2), kRed) << "masked out";
  EXPECT_EQ(canvas.At(3, 2), kBlack);
  EXPECT_EQ(canvas.At(9, 17), kBlack);
  EXPECT_EQ(canvas.At(10, 2), kWhite);
  EXPECT_EQ(canvas.At(17, 17), kWhite);
  EXPECT_EQ(canvas.At(18, 18), kRed);
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_FALSE(DrawIcon(canvas.dc, 0, 0, icon)) << "destroyed";
}

TEST(Icon, PicksTheImageClosestTo32) {
  HICON icon = CreateIconFromIco(MakeIco({16, 48, 32}));
  EXPECT_EQ(GetIconSize(icon), (SIZE{32, 32}));
  DestroyIcon(icon);
}

TEST(Icon, RefusesDataThatIsNotAnIcon) {
  const std::vector<std::uint8_t> good = MakeIco({16});
  struct Case {
    const char* name;
    std::vector<std::uint8_t> data;
  };
  std::vector<Case> cases = {
      {"empty", {}},
      {"header only", {good.begin(), good.begin() + 6}},
      {"cut in the directory", {good.begin(), good.begin() + 12}},
      {"cut in the picture", {good.begin(), good.begin() + 80}},
      {"a cursor file", good},
  };
  cases.back().data[2] = 2;
  for (const Case& c : cases) EXPECT_EQ(CreateIconFromIco(c.data), nullptr) << c.name;
}

TEST(Icon, SystemIconsAreThereAndStay) {
  for (int idi : {IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK}) {
    HICON icon = LoadSystemIcon(idi);
    ASSERT_NE(icon, nullptr) << idi;
    EXPECT_EQ(GetIconSize(icon), (SIZE{32, 32}));
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_EQ(LoadSystemIcon(idi), icon) << "never destroyed";
  }
  EXPECT_EQ(LoadSystemIcon(1), nullptr);
}

}  // namespace
}  // namespace gdi_test
