/*
 * Keeps one process-wide table of system colours, filled on first use from built-in defaults and
 * then from the ini file's overrides. Reads and changes both go through Table(), which does the
 * loading, while a reset merely marks the table as not loaded.
 */
#include "platform/gdi/sys_colors.h"

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/kernel/profile_file.h"
#include "platform/kernel/w16_root.h"

namespace w16 {
namespace {

struct SysColor {
  std::string_view iniKey;  // the key of [colors], as WIN.INI named it
  COLORREF defaultColor;    // the Windows 3.1 default scheme
};

// Indexed by the COLOR_ constants, so the rows must stay in their order.
constexpr std::array<SysColor, COLOR_ENDCOLORS + 1> kSysColors = {{
    {"Scrollbar", RGB(192, 192, 192)},
    {"Background", RGB(192, 192, 192)},
    {"ActiveTitle", RGB(0, 0, 128)},
    {"InactiveTitle", RGB(255, 255, 255)},
    {"Menu", RGB(255, 255, 255)},
    {"Window", RGB(255, 255, 255)},
    {"WindowFrame", RGB(0, 0, 0)},
    {"MenuText", RGB(0, 0, 0)},
    {"WindowText", RGB(0, 0, 0)},
    {"TitleText", RGB(255, 255, 255)},
    {"ActiveBorder", RGB(192, 192, 192)},
    {"InactiveBorder", RGB(192, 192, 192)},
    {"AppWorkspace", RGB(255, 255, 255)},
    {"Hilight", RGB(0, 0, 128)},
    {"HilightText", RGB(255, 255, 255)},
    {"ButtonFace", RGB(192, 192, 192)},
    {"ButtonShadow", RGB(128, 128, 128)},
    {"GrayText", RGB(128, 128, 128)},
    {"ButtonText", RGB(0, 0, 0)},
    {"InactiveTitleText", RGB(0, 0, 0)},
    {"ButtonHilight", RGB(255, 255, 255)},
}};

// "R G B" with each part 0..255, as WIN.INI wrote colours.
bool ParseColor(const std::string& text, COLORREF& color) {
  int r = -1, g = -1, b = -1;
  char extra = 0;
  // The final %c catches trailing text: "192 192 192 x" converts four items and is refused, while
  // trailing blanks pass. Too few numbers also fail.
  if (std::sscanf(text.c_str(), " %d %d %d %c", &r, &g, &b, &extra) != 3) return false;
  // Checked before the casts, which would wrap 256 to 0. On failure the caller's colour is left
  // untouched.
  if (r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255) return false;
  color = RGB(static_cast<BYTE>(r), static_cast<BYTE>(g), static_cast<BYTE>(b));
  return true;
}

struct ColorTable {
  bool loaded = false;
  std::array<COLORREF, kSysColors.size()> colors{};
};

// Separate from Table() so that ResetSysColors can clear the flag without causing a load.
ColorTable& Storage() {
  static ColorTable table;
  return table;
}

ColorTable& Table() {
  ColorTable& table = Storage();
  if (!table.loaded) {
    const std::string ini = W16IniPath();
    for (std::size_t i = 0; i < kSysColors.size(); ++i) {
      // The default goes in first, because ParseColor leaves it standing when the value is missing
      // or malformed.
      table.colors[i] = kSysColors[i].defaultColor;
      const std::string value = ReadProfileString(ini, "colors", kSysColors[i].iniKey, "", 64);
      ParseColor(value, table.colors[i]);
    }
    table.loaded = true;
  }
  return table;
}

}  // namespace

COLORREF GetSysColor(int index) {
  if (index < 0 || index > COLOR_ENDCOLORS) return 0;
  return Table().colors[index];
}

void SetSysColors(int count, const int* indexes, const COLORREF* colors) {
  if (!indexes || !colors) return;
  // Table() loads the colours first; otherwise the next GetSysColor would load them and overwrite
  // these changes.
  ColorTable& table = Table();
  for (int i = 0; i < count; ++i) {
    // Unknown indexes are skipped and the rest still apply. The mask keeps only the three colour
    // bytes.
    if (indexes[i] >= 0 && indexes[i] <= COLOR_ENDCOLORS) table.colors[indexes[i]] = colors[i] & 0xFFFFFF;
  }
}

// The old colours stay in memory until the next Table() call rewrites every entry.
void ResetSysColors() { Storage().loaded = false; }

}  // namespace w16
