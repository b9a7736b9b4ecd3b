#pragma once
// Icons: pictures with transparency that DrawIcon puts on a DC, made from .ico data (the
// resource compiler embeds the file's bytes) or from plain pixels; and the platform's own
// icons of message boxes.

#include <cstdint>
#include <span>

#include "platform/gdi/gdi.h"

namespace w16 {

struct HICON__ {};
using HICON = HICON__*;

constexpr int IDI_APPLICATION = 32512;
constexpr int IDI_HAND = 32513;
constexpr int IDI_QUESTION = 32514;
constexpr int IDI_EXCLAMATION = 32515;
constexpr int IDI_ASTERISK = 32516;

// The image of an .ico file closest to 32x32 (1, 4, 8, 24 or 32 bits per pixel with the
// AND mask; PNG-compressed images are passed over). nullptr for data it cannot read.
HICON CreateIconFromIco(std::span<const std::uint8_t> ico);
// An icon from 0xAARRGGBB pixels, row after row; alpha below 128 is transparent.
HICON CreateIconFromPixels(int width, int height, std::span<const std::uint32_t> argb);
// One of the platform's icons by IDI_ value, drawn by w16 (32x32); nullptr for others.
// Never destroyed.
HICON LoadSystemIcon(int idi);
BOOL DestroyIcon(HICON icon);
// Draws the icon with its top-left at (x, y), transparent pixels left as they are.
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
// Width and height of the icon ({0, 0} for a bad handle).
SIZE GetIconSize(HICON icon);

}  // namespace w16
