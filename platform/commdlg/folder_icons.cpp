/*
 * Paints small folder and drive icons pixel by pixel from pictures kept as rows of text.
 * DrawSmallIcon gets the picture from PictureOf and passes each character through ColorOf, which
 * decides whether a pixel is set at all. SmallIconHeight reads the same picture, so the height a
 * caller lays out by agrees with what is drawn.
 */
#include "platform/commdlg/folder_icons.h"

#include <iterator>

namespace w16 {

namespace {

// K black, W white, Y yellow, O olive, G light gray, D dark gray, L green; '.' blank.
const char* const kOpenFolder[] = {
    "..KKKKK.........",
    ".KYWYWYK........",
    "KKKKKKKKKKKK....",
    "KWYYYYYYYYYK....",
    "KYYKKKKKKKKKKKK.",
    "KYKYYYYYYYYYYOK.",
    "KYKYYYYYYYYYOK..",
    "KKYYYYYYYYYYOK..",
    "KKYYYYYYYYYOK...",
    "KKKKKKKKKKKKK...",
};
const char* const kClosedFolder[] = {
    "..KKKKK.........",
    ".KYWYWYK........",
    "KKKKKKKKKKKKKK..",
    "KWWWWWWWWWWWYK..",
    "KWYYYYYYYYYYOK..",
    "KWYYYYYYYYYYOK..",
    "KWYYYYYYYYYYOK..",
    "KWYYYYYYYYYYOK..",
    "KYOOOOOOOOOOOK..",
    "KKKKKKKKKKKKKK..",
};
// The two blank rows count towards the height: nine rows, of which seven are painted.
const char* const kFixedDrive[] = {
    "................",
    "................",
    "..KKKKKKKKKKKK..",
    ".KWWWWWWWWWWWDK.",
    "KKKKKKKKKKKKKKKK",
    "KGGGGGGGGGGGLLGK",
    "KGGGGGGGGGGGGGGK",
    "KDDDDDDDDDDDDDDK",
    "KKKKKKKKKKKKKKKK",
};
const char* const kCdromDrive[] = {
    "....KKKKKKK.....",
    "..KKWWWWWWWKK...",
    ".KWWWWWWWWWWWK..",
    ".KWWWWKKKWWWWK..",
    ".KWWWWK.KWWWWK..",
    ".KWWWWKKKWWWWK..",
    ".KWWWWWWWWWWWK..",
    "KKKKKKKKKKKKKKKK",
    "KGGKKKKKKKKKGGGK",
    "KDDDDDDDDDDDDDDK",
    "KKKKKKKKKKKKKKKK",
};
const char* const kNetworkDrive[] = {
    "..KKKKKKKKKKKK..",
    ".KWWWWWWWWWWWDK.",
    "KKKKKKKKKKKKKKKK",
    "KGGGGGGGGGGGLLGK",
    "KDDDDDDDDDDDDDDK",
    "KKKKKKKKKKKKKKKK",
    ".......KK.......",
    ".......KK.......",
    "KKKKKKKKKKKKKKKK",
};

// The height travels with the rows because a plain pointer no longer knows the array's length.
struct Picture {
  const char* const* rows;
  int height;
};

// N is deduced from the array, so adding a row needs no other edit: kCdromDrive gives 11,
// kNetworkDrive 9.
template <std::size_t N>
constexpr Picture Of(const char* const (&rows)[N]) {
  return {rows, static_cast<int>(N)};
}

Picture PictureOf(SmallIcon icon) {
  switch (icon) {
    case SmallIcon::OpenFolder: return Of(kOpenFolder);
    case SmallIcon::ClosedFolder: return Of(kClosedFolder);
    case SmallIcon::FixedDrive: return Of(kFixedDrive);
    case SmallIcon::CdromDrive: return Of(kCdromDrive);
    case SmallIcon::NetworkDrive: return Of(kNetworkDrive);
  }
  // Reached only by a value that is none of the cases above, so a picture is returned even then.
  return Of(kClosedFolder);
}

// On false *color is not written, so it may be read only after true.
bool ColorOf(char c, COLORREF* color) {
  switch (c) {
    case 'K': *color = RGB(0, 0, 0); return true;
    case 'W': *color = RGB(255, 255, 255); return true;
    case 'Y': *color = RGB(255, 255, 0); return true;
    case 'O': *color = RGB(128, 128, 0); return true;
    case 'G': *color = RGB(192, 192, 192); return true;
    case 'D': *color = RGB(128, 128, 128); return true;
    case 'L': *color = RGB(0, 255, 0); return true;
    default: return false;
  }
}

}  // namespace

void DrawSmallIcon(HDC dc, int x, int y, SmallIcon icon) {
  const Picture p = PictureOf(icon);
  for (int row = 0; row < p.height; ++row)
    for (int col = 0; col < kSmallIconWidth; ++col) {
      // Each row must hold at least kSmallIconWidth characters, as the column is not checked
      // against the row's length.
      COLORREF color;
      // Blanks keep the background: a cdrom icon at 100,50 leaves pixel 107,54 alone, the '.' in
      // the middle of the disc.
      if (ColorOf(p.rows[row][col], &color)) SetPixel(dc, x + col, y + row, color);
    }
}

int SmallIconHeight(SmallIcon icon) { return PictureOf(icon).height; }

}  // namespace w16
