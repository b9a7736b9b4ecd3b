#pragma once
// Decodes an .ico file into the one image a dialog shows: the 32x32 image with the most
// colours (else the largest), uncompressed DIB of 1, 4, 8, 24 or 32 bits per pixel.

#include <optional>
#include <string>
#include <string_view>

#include "platform/user/resources.h"

namespace w16rc {

struct IcoResult {
  w16::IconResource icon;
  std::string error;  // set when the file cannot be used
};

IcoResult DecodeIco(std::string_view data);

}  // namespace w16rc
