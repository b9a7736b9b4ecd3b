#pragma once
// The small pictures of the open-file dialog (internal): folders in the Directories tree
// and drives in the Drives box, drawn from pixel tables in the era's colours.

#include "platform/gdi/gdi.h"

namespace w16 {

enum class SmallIcon { OpenFolder, ClosedFolder, FixedDrive, CdromDrive, NetworkDrive };

constexpr int kSmallIconWidth = 16;
// Draws the picture with its top-left corner at (x, y); its blank pixels are left alone.
void DrawSmallIcon(HDC dc, int x, int y, SmallIcon icon);
// Rows of the picture, for centring it in a line.
int SmallIconHeight(SmallIcon icon);

}  // namespace w16
