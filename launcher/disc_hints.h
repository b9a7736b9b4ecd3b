#pragma once
// The hints a disc gives about itself in AUTORUN.INF at its root: what it is called and
// what to start. They only pre-fill the register dialog; the user still confirms them, and
// nothing in the file is ever run by itself.

#include <string>

#include "platform/gdi/icon.h"

struct DiscHints {
  std::string title;    // label=, else the disc's id
  std::string command;  // open= (or shellexecute=), as a DOS path on the disc
  std::string icon;     // icon= naming an .ICO file, as a DOS path on the disc
};

// A file larger than this is no hint file: it is not read at all.
inline constexpr unsigned kAutorunMaxBytes = 64 * 1024;

// The hints of the disc in drive (a letter); both empty when the disc's root holds no
// AUTORUN.INF (in any case), or one too large, or not a plain file.
DiscHints ReadDiscHints(char drive, const std::string& discId);

// The disc's icon as an icon the dialogs can show; nullptr when it has none or the file is
// no icon w16 reads. The caller destroys it.
w16::HICON LoadDiscIcon(const DiscHints& hints);
