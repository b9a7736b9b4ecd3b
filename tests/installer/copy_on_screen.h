#pragma once
// setup copying many files, seen on the screen: a distribution disk for it, and finding its
// copy dialog and progress bar in a picture of the whole screen.

#include <cstddef>
#include <string>

#include "platform/gdi/surface.h"

namespace installer_test {

// "F01.DAT" ...: the name of file `i` of the disk.
std::string CopiedName(int i);
// Under `root`: drive C: (with its Windows folders) and a CD-ROM drive D: holding setup and
// `files` files of `size` bytes that its script copies to the destination directory.
void MakeCopyDisk(const std::string& root, int files, std::size_t size);

struct BarOnScreen {
  bool captionFound = false;  // the active caption (the copy dialog's) is on the screen
  int filled = 0;             // pixels of the bar's client filled, on its middle row
  int width = 0;              // the bar's client width; 0 when no bar was found
};

// The copy dialog is the active window, the only caption in the bar colour; the bar is the
// longest dark-gray line below it (its sunken top edge).
BarOnScreen FindBar(const w16::Surface& screen);

}  // namespace installer_test
