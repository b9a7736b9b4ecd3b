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

// One image of an .ico: the left half red, the right half blue, and the top-left pixel
// clear (by the AND mask, or by alpha at 32 bits).
std::vector<std::uint8_t> MakeImage(int w, int bits) {
  std::vector<std::uint8_t> img;
  Put32(img, 40);
  Put32(img, w);
  Put32(img, 2 * w);
  Put16(img, 1);
  Put16(img, bits);
  for (int i = 0; i < 6; ++i) Put32(img, 0);
  if (bits <= 8) {
    Put32(img, 0xFF0000);  // palette 0: red (entries are 0x00RRGGBB words)
    Put32(img, 0x0000FF);  // palette 1: blue
    for (int i = 2; i < (1 << bits); ++i) Put32(img, 0x808080);
  }
  const int rowBytes = ((w * bits + 31) / 32) * 4;
  for (int y = w - 1; y >= 0; --y) {  // rows bottom-up
    std::vector<std::uint8_t> row(rowBytes, 0);
    for (int x = 0; x < w; ++x) {
      const bool right = x >= w / 2;
      if (bits <= 8) {
        const int bit = x * bits;
        row[bit / 8] |= (right ? 1 : 0) << (8 - bits - bit % 8);
      } else {
        std::uint8_t* px = &row[x * (bits / 8)];
        px[0] = right ? 0xFF : 0;  // blue
        px[2] = right ? 0 : 0xFF;  // red
        if (bits == 32) px[3] = (x == 0 && y == 0) ? 0 : 0xFF;
      }
    }
    img.insert(img.end(), row.begin(), row.end());
  }
  const int maskBytes = ((w + 31) / 32) * 4;
  for (int y = w - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(maskBytes, 0);
    if (y == 0) row[0] = 0x80;
    img.insert(img.end(), row.begin(), row.end());
  }
  return img;
}

// An .ico holding one image per width given, all of `bits` bits per pixel.
std::vector<std::uint8_t> MakeIco(std::vector<int> widths, int bits = 1) {
  std::vector<std::uint8_t> ico;
  Put16(ico, 0);
  Put16(ico, 1);
  Put16(ico, static_cast<unsigned>(widths.size()));
  std::vector<std::vector<std::uint8_t>> images;
  for (int w : widths) images.push_back(MakeImage(w, bits));
  std::size_t offset = 6 + 16 * widths.size();
  for (std::size_t i = 0; i < widths.size(); ++i) {
    ico.push_back(static_cast<std::uint8_t>(widths[i]));
    ico.push_back(static_cast<std::uint8_t>(widths[i]));
    ico.push_back(0);
    ico.push_back(0);
    Put16(ico, 1);
    Put16(ico, bits);
    Put32(ico, static_cast<unsigned>(images[i].size()));
    Put32(ico, static_cast<unsigned>(offset));
    offset += images[i].size();
  }
  for (const auto& img : images) ico.insert(ico.end(), img.begin(), img.end());
  return ico;
}

TEST(Icon, DrawsColoursAndLeavesClearPixelsAtEveryDepth) {
  constexpr COLORREF kFullBlue = RGB(0, 0, 255);
  for (int bits : {1, 4, 8, 24, 32}) {
    HICON icon = CreateIconFromIco(MakeIco({16}, bits));
    ASSERT_NE(icon, nullptr) << bits;
    EXPECT_EQ(GetIconSize(icon), (SIZE{16, 16}));
    Canvas canvas(20, 20, kWhite);
    ASSERT_TRUE(DrawIcon(canvas.dc, 2, 2, icon));
    EXPECT_EQ(canvas.At(2, 2), kWhite) << bits << " bits: the clear pixel";
    EXPECT_EQ(canvas.At(3, 2), kRed) << bits;
    EXPECT_EQ(canvas.At(9, 17), kRed) << bits;
    EXPECT_EQ(canvas.At(10, 2), kFullBlue) << bits;
    EXPECT_EQ(canvas.At(17, 17), kFullBlue) << bits;
    EXPECT_EQ(canvas.At(18, 18), kWhite) << bits;
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_FALSE(DrawIcon(canvas.dc, 0, 0, icon)) << "destroyed";
  }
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

// Damaged files of every kind: whatever the bytes, no read strays outside the data (the
// sanitizer build checks) and a decoded icon has the size it claims.
TEST(Icon, DamagedDataIsReadSafely) {
  std::uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  for (int bits : {1, 4, 8, 24, 32}) {
    const std::vector<std::uint8_t> good = MakeIco({16, 32}, bits);
    for (int round = 0; round < 400; ++round) {
      std::vector<std::uint8_t> data = good;
      for (int k = 0; k < 4; ++k) data[next() % data.size()] = static_cast<std::uint8_t>(next());
      data.resize(data.size() - next() % 64);
      if (HICON icon = CreateIconFromIco(data)) {
        const SIZE size = GetIconSize(icon);
        EXPECT_TRUE(size.cx > 0 && size.cx <= 256 && size.cy > 0 && size.cy <= 256);
        Canvas canvas(8, 8);
        DrawIcon(canvas.dc, -4, -4, icon);
        DestroyIcon(icon);
      }
    }
  }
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
