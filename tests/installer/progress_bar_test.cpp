// The progress bar: its percentage arithmetic, its painting to the pixel, the sunken edge,
// and the binding of the object to the window the copy dialog's template makes.

#include <gtest/gtest.h>

#include "../gdi/canvas.h"
#include "installer/copy_progress_dialog.h"
#include "installer/draw_bevel.h"
#include "installer/progress_bar.h"
#include "platform/gdi/sys_colors.h"
#include "platform/user/dialog.h"
#include "platform/user/dialog_look.h"
#include "platform/user/painting.h"
#include "installer/resources/setup_ids.h"  // last: its IDOK and IDCANCEL are macros

using namespace w16;
using gdi_test::Canvas;

namespace {

constexpr COLORREF kNavy = RGB(0, 0, 128);  // the default active caption: the bar colour
constexpr COLORREF kWindow = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kLightGray = RGB(192, 192, 192);
constexpr COLORREF kDarkGray = RGB(128, 128, 128);
constexpr int kClientHeight = 18;

TEST(ProgressPercent, DividedThenMultipliedAndRoundedHalfToEven) {
  const struct {
    double done, total;
    int percent;
  } cases[] = {
      {1, 8, 12}, {3, 8, 38}, {5, 8, 62}, {1, 3, 33}, {2, 3, 67}, {3, 4, 75},
      {0, 4, 0},  {4, 4, 100}, {3, 2, 150},  // not clamped
      {5, 0, 0},  {0, 0, 0},  {3, -2, 0},    // no total: nothing done
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.done) + " of " + std::to_string(c.total));
    EXPECT_EQ(ProgressPercent(c.done, c.total), c.percent);
  }
}

// What one row of pixels holds, as runs: "N:8 K:230 G:1" (N bar, K black, G light gray,
// W window, ? anything else).
std::string Runs(const Canvas& canvas, int y) {
  std::string runs;
  char last = 0;
  int count = 0;
  auto flush = [&] {
    if (count) runs += std::string(runs.empty() ? "" : " ") + last + ":" + std::to_string(count);
  };
  for (int x = 0; x < canvas.surface.width; ++x) {
    const COLORREF c = canvas.At(x, y);
    const char k = c == kNavy ? 'N' : c == kBlack ? 'K' : c == kLightGray ? 'G' : c == kWindow ? 'W' : '?';
    if (k != last) {
      flush();
      last = k;
      count = 0;
    }
    ++count;
  }
  flush();
  return runs;
}

// Pixels of `color` in columns [left, right).
int CountIn(const Canvas& canvas, COLORREF color, int left, int right) {
  int n = 0;
  for (int y = 0; y < canvas.surface.height; ++y)
    for (int x = left; x < right; ++x) n += canvas.At(x, y) == color;
  return n;
}

TEST(ProgressPaint, FillTextAndLinesToThePixel) {
  const struct {
    int width;
    std::int16_t percent;
    int fillRight;
    const char* top;     // row 0: the fill, then the black line, then the gray corner
    const char* bottom;  // the last row: the fill, then the light-gray line
  } cases[] = {
      // In proportion to the width, whatever it is.
      {252, 50, 126, "N:126 K:125 G:1", "N:126 G:126"},
      {252, 84, 211, "N:211 K:40 G:1", "N:211 G:41"},   // not full before 100 %
      {252, 100, 252, "N:252", "N:252"},
      {249, 100, 249, "N:249", "N:249"},                // an odd width fills too
      {249, 99, 246, "N:246 K:2 G:1", "N:246 G:3"},     // whole pixels, cut down
      {251, 30, 75, "N:75 K:175 G:1", "N:75 G:176"},
      {50, 100, 50, "N:50", "N:50"},                    // a narrow bar fills
      {50, 1, 0, "K:49 G:1", "K:1 G:49"},               // half a pixel is none
      {251, 0, 0, "K:250 G:1", "K:1 G:250"},
      {251, 150, 251, "N:251", "N:251"},                // clamped to the right edge
      {251, -5, 0, "K:250 G:1", "K:1 G:250"},           // and never below nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " pixels at " + std::to_string(c.percent) + "%");
    Canvas canvas(c.width, kClientHeight, kWindow);
    PaintProgressClient(canvas.dc, RECT{0, 0, c.width, kClientHeight}, c.percent);
    EXPECT_EQ(Runs(canvas, 0), c.top);
    EXPECT_EQ(Runs(canvas, kClientHeight - 1), c.bottom);
    // The text is centred: in the window colour where it lies over the fill, in the bar
    // colour over the empty part, and never in the 2-pixel strip right of the fill.
    const int centre = c.width / 2;
    const bool textInFill = c.fillRight > centre + 12, textInEmpty = c.fillRight < centre - 12;
    if (textInFill) EXPECT_GT(CountIn(canvas, kWindow, 0, c.fillRight), 0);
    if (textInEmpty) {
      EXPECT_GT(CountIn(canvas, kNavy, c.fillRight + 2, c.width - 2), 0);
      EXPECT_EQ(CountIn(canvas, kWindow, 0, c.fillRight), 0);  // no text over the fill
    }
    if (!textInFill && !textInEmpty) {
      EXPECT_GT(CountIn(canvas, kWindow, 0, c.fillRight), 0);
      EXPECT_GT(CountIn(canvas, kNavy, c.fillRight + 2, c.width - 2), 0);
    }
    if (c.fillRight + 2 <= c.width - 2) EXPECT_EQ(CountIn(canvas, kNavy, c.fillRight, c.fillRight + 2), 0);
    // Every pixel is one of the four colours: nothing else is drawn.
    for (int y = 0; y < kClientHeight; ++y) EXPECT_EQ(Runs(canvas, y).find('?'), std::string::npos) << "row " << y;
  }
}

TEST(ProgressPaint, ABarInTheWindowColourIsDrawnInDarkBlue) {
  const int indexes[] = {COLOR_ACTIVECAPTION};
  const COLORREF white[] = {kWindow};
  SetSysColors(1, indexes, white);
  Canvas canvas(100, kClientHeight, kWindow);
  PaintProgressClient(canvas.dc, RECT{0, 0, 100, kClientHeight}, 50);
  ResetSysColors();
  EXPECT_EQ(canvas.At(0, 0), RGB(0, 0, 127));
  EXPECT_EQ(canvas.At(49, 0), RGB(0, 0, 127));
  EXPECT_EQ(canvas.At(50, 0), kBlack);
}

TEST(DrawBevel, EdgesByKind) {
  const struct {
    BevelEdge edge;
    COLORREF topLeft, bottomRight;
  } cases[] = {
      {BevelEdge::Sunken, kDarkGray, kWindow},
      {BevelEdge::Raised, kWindow, kDarkGray},
      {BevelEdge::Flat, kLightGray, kLightGray},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.edge));
    Canvas canvas(8, 6, kBlack);
    DrawBevel(canvas.dc, RECT{0, 0, 8, 6}, 1, c.edge, false, BevelFill::LightGray);
    // Inside the 1-pixel inset: top row and left column, then right column and bottom row.
    EXPECT_EQ(canvas.At(1, 1), c.topLeft);
    EXPECT_EQ(canvas.At(5, 1), c.topLeft);
    EXPECT_EQ(canvas.At(1, 3), c.topLeft);
    EXPECT_EQ(canvas.At(6, 1), c.bottomRight);
    EXPECT_EQ(canvas.At(6, 4), c.bottomRight);
    EXPECT_EQ(canvas.At(1, 4), c.bottomRight);
    // Without a frame the inside and the inset stay as they were.
    EXPECT_EQ(canvas.At(3, 2), kBlack);
    EXPECT_EQ(canvas.At(0, 0), kBlack);
  }
}

TEST(DrawBevel, AFrameIsFilledByItsKind) {
  const std::pair<BevelFill, COLORREF> cases[] = {{BevelFill::LightGray, kLightGray}, {BevelFill::Caption, kNavy}};
  for (const auto& [fill, color] : cases) {
    Canvas canvas(8, 6, kBlack);
    DrawBevel(canvas.dc, RECT{0, 0, 8, 6}, 0, BevelEdge::Raised, true, fill);
    EXPECT_EQ(canvas.At(3, 2), color);
    EXPECT_EQ(canvas.At(0, 0), kWindow);
    EXPECT_EQ(canvas.At(7, 5), kDarkGray);
  }
}

// The copy dialog from the installer's own template: its bar binds to the "ProgBar"
// window of control 110, paints its edge sunken and its fill after a position.
TEST(ProgressBarWindow, BindsToTheTemplatesControlAndPaints) {
  CopyProgressDialog dialog(nullptr);
  EXPECT_EQ(PendingControls().size(), 1u);
  ASSERT_TRUE(dialog.Create());
  const HWND bar = GetDlgItem(dialog.Handle(), IDC_PROGRESS);
  ASSERT_TRUE(bar);
  EXPECT_EQ(dialog.progressBar->Handle(), bar);
  EXPECT_TRUE(PendingControls().empty());

  dialog.SetProgressRange(4);
  dialog.SetProgressPosition(3);
  EXPECT_EQ(dialog.progressBar->Percent(), 75);
  UpdateWindow(dialog.Handle());
  RECT client;
  GetClientRect(bar, &client);
  HDC dc = GetWindowDC(bar);
  EXPECT_EQ(GetPixel(dc, 0, 0), kDarkGray);
  EXPECT_EQ(GetPixel(dc, client.right + 1, client.bottom + 1), kWindow);
  EXPECT_EQ(GetPixel(dc, 1, 1), kNavy);  // the client's first pixel: filled
  ReleaseDC(bar, dc);

  // A second dialog finds the class registered and binds its own bar.
  CopyProgressDialog second(nullptr);
  ASSERT_TRUE(second.Create());
  EXPECT_EQ(second.progressBar->Handle(), GetDlgItem(second.Handle(), IDC_PROGRESS));
}

// In the 3D look the bar keeps its one sunken edge: the dialog draws no ring of its own
// round it, so the pixel just outside the bar is the dialog's face.
TEST(ProgressBarWindow, OneBevelInTheThreeDLook) {
  CopyProgressDialog dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  SetDialogLook3D(dialog.Handle(), true);
  UpdateWindow(dialog.Handle());
  const HWND bar = GetDlgItem(dialog.Handle(), IDC_PROGRESS);
  RECT rc;
  GetWindowRect(bar, &rc);
  POINT outside{rc.left - 1, rc.top - 1};
  ScreenToClient(dialog.Handle(), &outside);
  HDC dialogDc = GetDC(dialog.Handle());
  EXPECT_EQ(GetPixel(dialogDc, outside.x, outside.y), kLightGray);
  EXPECT_EQ(GetPixel(dialogDc, outside.x + 1, outside.y + 1), kDarkGray);  // the bar's own edge
  ReleaseDC(dialog.Handle(), dialogDc);
}

// The percentage is drawn in the system font: a fresh DC has it, and the bar selects none.
// The bar in the dialog looks like the bar painted on a fresh canvas, not like one painted
// with the dialog's font.
TEST(ProgressBarWindow, ThePercentageIsInTheSystemFont) {
  CopyProgressDialog dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  const HWND bar = GetDlgItem(dialog.Handle(), IDC_PROGRESS);
  UpdateWindow(dialog.Handle());
  RECT client;
  GetClientRect(bar, &client);
  Canvas systemFont(client.right, client.bottom, kWindow);
  PaintProgressClient(systemFont.dc, client, 0);
  Canvas dialogFont(client.right, client.bottom, kWindow);
  SelectObject(dialogFont.dc, reinterpret_cast<HFONT>(SendMessage(dialog.Handle(), WM_GETFONT, 0, 0)));
  PaintProgressClient(dialogFont.dc, client, 0);
  HDC dc = GetDC(bar);
  int sameAsSystem = 0, sameAsDialog = 0;
  for (int y = 0; y < client.bottom; ++y)
    for (int x = 0; x < client.right; ++x) {
      sameAsSystem += GetPixel(dc, x, y) == systemFont.At(x, y);
      sameAsDialog += GetPixel(dc, x, y) == dialogFont.At(x, y);
    }
  ReleaseDC(bar, dc);
  const int all = client.right * client.bottom;
  EXPECT_EQ(sameAsSystem, all);
  EXPECT_LT(sameAsDialog, all);
}

TEST(ProgressBarWindow, AControlWhoseWindowNeverCameLeavesTheList) {
  { CopyProgressDialog unmade(nullptr); }
  EXPECT_TRUE(PendingControls().empty());
}

}  // namespace
