#pragma once
// Finding a font file for a face name through fontconfig.

#include <string>
#include <string_view>

namespace w16 {

struct FontFile {
  std::string path;     // empty when no font at all was found
  int index = 0;        // face index inside the file
  bool bold = false;    // the file's face is bold (else bold must be made up)
  bool strike = false;  // a hand-drawn bitmap of one pixel size, not an outline
};

// The file of `face` when fontconfig has that family. Otherwise, for an em of `pixelSize`
// pixels (0: any size), a hand-drawn screen strike of exactly that size of the sans that
// the X server's bitmap fonts carry, the nearest a Debian system has to the crisp screen
// fonts of the platform; otherwise the first metric-compatible outline sans (Liberation
// Sans, Arimo), then DejaVu Sans, then fontconfig's idea of sans-serif.
FontFile FindFontFile(std::string_view face, bool bold, int pixelSize);

}  // namespace w16
