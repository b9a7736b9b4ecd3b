#pragma once
// The hints a disc gives about itself in AUTORUN.INF at its root: what it is called, what
// to start and its icon. They only pre-fill what the user confirms and dress what is made
// for the disc; nothing in the file is ever run by itself.

#include <string>

namespace w16 {

struct DiscHints {
  std::string title;    // label=, else the disc's id
  std::string command;  // open= (or shellexecute=), as a DOS path on the disc
  std::string icon;     // icon= naming an .ICO file, as a DOS path on the disc
};

// A file larger than this is no hint file: it is not read at all.
inline constexpr unsigned kAutorunMaxBytes = 64 * 1024;

// The hints of the disc in drive (a letter); all empty when the disc's root holds no
// AUTORUN.INF (in any case), or one too large, or not a plain file.
DiscHints ReadDiscHints(char drive, const std::string& discId);

}  // namespace w16
