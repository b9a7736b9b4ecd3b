#pragma once
// GDI: device contexts that draw on a Surface, with the platform's objects (pens, brushes,
// fonts), its drawing calls and its pixel rules. Coordinates given to a DC are logical:
// the DC's origin is added to reach the surface, and nothing is drawn outside its clip
// rectangle. Every call refuses a null or unknown handle with its failure value (FALSE,
// 0, nullptr, CLR_INVALID) and draws nothing.

#include <string_view>

#include "platform/gdi/rect.h"
#include "platform/gdi/surface.h"
#include "platform/gdi/types.h"

namespace w16 {

// Handles are opaque tokens, never dereferenced; a pen, brush or font converts to HGDIOBJ
// by itself and back with a cast, as programs are used to.
struct HGDIOBJ__ {};
struct HPEN__ : HGDIOBJ__ {};
struct HBRUSH__ : HGDIOBJ__ {};
struct HFONT__ : HGDIOBJ__ {};
struct HDC__ {};
using HGDIOBJ = HGDIOBJ__*;
using HPEN = HPEN__*;
using HBRUSH = HBRUSH__*;
using HFONT = HFONT__*;
using HDC = HDC__*;

// Pen styles.
constexpr int PS_SOLID = 0;
constexpr int PS_DOT = 2;  // every other pixel, as focus rectangles are drawn
constexpr int PS_NULL = 5;

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;
constexpr int DEVICE_DEFAULT_FONT = 14;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// ExtTextOut options.
constexpr UINT ETO_OPAQUE = 2;
constexpr UINT ETO_CLIPPED = 4;

// Raster operations of PatBlt.
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD PATINVERT = 0x005A0049;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

// DrawText formats.
constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_EXPANDTABS = 0x0040;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;

// --- Device contexts ---------------------------------------------------------------

// A DC drawing on `surface` (which must outlive it). Logical (0, 0) is the surface pixel
// `origin`; `clip` is in surface pixels and is cut to the surface. USER makes one per
// BeginPaint/GetDC/GetWindowDC: origin at the client's or the window's top-left.
// A new DC has the black pen, the white brush, the system font, text colour black,
// background white and mode OPAQUE, current position (0, 0).
HDC CreateSurfaceDC(Surface& surface, POINT origin, RECT clip);
BOOL DeleteDC(HDC dc);

// Narrows the DC's clip rectangle to a logical rectangle; returns FALSE for a bad DC.
BOOL IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
// The clip rectangle in logical coordinates.
BOOL GetClipBox(HDC dc, RECT* rc);

// --- Objects -----------------------------------------------------------------------

// A pen of the style (PS_SOLID, PS_DOT, PS_NULL); lines are one pixel wide whatever the
// width asked.
HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
// The stock objects above; they are never deleted (DeleteObject on one is a no-op TRUE).
HGDIOBJ GetStockObject(int index);
// Makes a pen, brush or font the DC's current one of its kind; returns the previous one
// of that kind, or nullptr for a bad DC or object.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// Frees a pen, brush or font. Objects still selected into a DC stay usable by that DC
// until it selects another (the platform leaves that case undefined; we keep it safe).
BOOL DeleteObject(HGDIOBJ object);

// --- Lines and shapes ----------------------------------------------------------------

// Sets the current position; returns the previous one as MAKELONG(x, y).
DWORD MoveTo(HDC dc, int x, int y);
// A line with the current pen from the current position to (x, y), the end point not
// drawn; (x, y) becomes the current position.
BOOL LineTo(HDC dc, int x, int y);
// Outline with the pen, inside with the brush; right and bottom exclusive, so the pen
// draws the columns left and right - 1 and the rows top and bottom - 1.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
// Fills with the brush, pen unused, right and bottom exclusive; 0 on failure.
int FillRect(HDC dc, const RECT* rc, HBRUSH brush);
// A one-pixel border with the brush.
int FrameRect(HDC dc, const RECT* rc, HBRUSH brush);
// Inverts the RGB of every pixel in the rectangle.
BOOL InvertRect(HDC dc, const RECT* rc);
// The dotted focus outline; XOR, so drawing it twice removes it.
void DrawFocusRect(HDC dc, const RECT* rc);
// Paints with the current brush (PATCOPY, PATINVERT) or without it (DSTINVERT,
// BLACKNESS, WHITENESS).
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC dc, int x, int y);

// --- Text ----------------------------------------------------------------------------
// Texts are Windows-1252 bytes. (x, y) is the top-left of the text cell; the baseline is
// at y + ascent of the selected font.

COLORREF SetBkColor(HDC dc, COLORREF color);    // returns the previous colour
COLORREF GetBkColor(HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF color);  // returns the previous colour
COLORREF GetTextColor(HDC dc);
int SetBkMode(HDC dc, int mode);                // TRANSPARENT or OPAQUE; returns the previous
int GetBkMode(HDC dc);

// Width and height of the text in the selected font, as MAKELONG(cx, cy).
DWORD GetTextExtent(HDC dc, std::string_view text);
BOOL GetTextExtentPoint(HDC dc, std::string_view text, SIZE* size);

// Draws the text; in OPAQUE mode its cell is filled with the background colour first.
BOOL TextOut(HDC dc, int x, int y, std::string_view text);
// ETO_OPAQUE fills `rc` with the background colour (whatever the mode); ETO_CLIPPED keeps
// the text inside `rc`. rc may be null when neither option is given.
BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rc, std::string_view text);
// Lays the text out in rc (lines broken at "\r\n" or "\n"; with DT_WORDBREAK also between
// words), "&x" underlining x unless DT_NOPREFIX ("&&" is one "&"). With DT_CALCRECT only
// measures: rc's right and bottom are set to fit the text. Returns the text's height.
int DrawText(HDC dc, std::string_view text, RECT* rc, UINT format);

}  // namespace w16
