#pragma once
// Finding a font file for a face name through fontconfig.

#include <string>
#include <string_view>

namespace w16 {

struct FontFile {
  std::string path;   // empty when no font at all was found
  int index = 0;      // face index inside the file
  bool bold = false;  // the file's face is bold (else bold must be made up)
};

// The file of `face` when fontconfig has that family; otherwise the first metric-compatible
// sans that it has (Liberation Sans, Arimo), then DejaVu Sans, then its idea of sans-serif.
FontFile FindFontFile(std::string_view face, bool bold);

}  // namespace w16
