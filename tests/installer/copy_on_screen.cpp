/*
 * Builds a disk of numbered files for setup to copy, then measures the progress bar in a
 * screenshot by colour alone. The files and the script listing them share one naming function, so
 * they cannot disagree. The search goes downward: caption first, then the bar's edge, then its
 * fill.
 */
#include "copy_on_screen.h"

#include <filesystem>

#include "support/run.h"
#include "support/temp_dir.h"

namespace installer_test {

std::string CopiedName(int i) { return "F" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".DAT"; }

void MakeCopyDisk(const std::string& root, int files, std::size_t size) {
  namespace fs = std::filesystem;
  using testing_support::WriteFile;
  const std::string disc = root + "/disc";
  fs::create_directories(disc);
  fs::create_directories(root + "/c/WINDOWS/SYSTEM");
  WriteFile(root + "/w16.ini", "[Drives]\nC=" + root + "/c\nD=" + disc + "\nZ=/\n[Drive D]\nType=cdrom\n");
  // copy_file throws if the target exists, so each call needs a fresh root.
  fs::copy_file(testing_support::BinDir() + "/setup", disc + "/SETUP.EXE");
  std::string inf = "[Setup]\nName=Demo\nSpaceNeeded=1\n[Files]\n";
  for (int i = 1; i <= files; ++i) {
    WriteFile(disc + "/" + CopiedName(i), std::string(size, static_cast<char>('a' + i % 26)));
    inf += CopiedName(i) + "=$D\\" + CopiedName(i) + "\n";
  }
  WriteFile(disc + "/Setup.inf", inf);
}

namespace {
constexpr w16::COLORREF kNavy = w16::RGB(0, 0, 128);  // the active caption, and the bar
constexpr w16::COLORREF kDarkGray = w16::RGB(128, 128, 128);
constexpr int kCaptionHeight = 18;
}  // namespace

BarOnScreen FindBar(const w16::Surface& screen) {
  BarOnScreen bar;
  int caption = -1;
  // The first row from the top with 40 navy pixels in a line is taken as the caption.
  for (int y = 0; y < screen.height && caption < 0; ++y)
    for (int x = 0; x + 40 < screen.width && caption < 0; ++x) {
      bool run = true;
      for (int i = 0; i < 40 && run; ++i) run = screen.GetPixel(x + i, y) == kNavy;
      if (run) caption = y;
    }
  if (caption < 0) return bar;
  bar.captionFound = true;
  int edgeY = -1, edgeX = 0, edgeWidth = 0;
  for (int y = caption + kCaptionHeight; y < screen.height; ++y)
    for (int x = 0, run = 0; x < screen.width; ++x) {
      run = screen.GetPixel(x, y) == kDarkGray ? run + 1 : 0;
      // Strictly greater, so the topmost of equally long lines wins.
      if (run > edgeWidth) edgeWidth = run, edgeY = y, edgeX = x - run + 1;
    }
  // The caption stays reported as found, with a bar width of 0.
  if (edgeY < 0 || edgeWidth < 3) return bar;
  // The dark top edge runs from the window's left to one short of its right; the client
  // lies inside the one-pixel edge, its fill below the client's black top line.
  const int row = edgeY + 3;
  bar.width = edgeWidth - 1;
  // Counting stops at the first pixel that is not navy. An edge of 201 pixels starting at column
  // 10 gives a width of 200, columns 11 to 210.
  for (int x = edgeX + 1; x < edgeX + 1 + bar.width && screen.GetPixel(x, row) == kNavy; ++x) ++bar.filled;
  return bar;
}

}  // namespace installer_test
