#pragma once
// A program group as the Program Manager service keeps it. Texts are Windows-1252, as the
// programs sent them.

#include <string>
#include <string_view>
#include <vector>

namespace w16::progman {

struct ProgramItem {
  std::string name;
  std::string commandLine;
  std::string iconPath;  // as sent; empty for none
  int iconIndex = 0;
  // What the command line's program was when the item was added, so that a folder that
  // later takes its alias never redirects the item: the file's host path, and the name
  // that finds it from its own folder. Empty when it named no file then.
  std::string host;
  std::string dosName;
};

struct ProgramGroup {
  std::string title;
  std::string groupFile;  // the bare name the installer chose for the group, may be empty
  std::vector<ProgramItem> items;
};

// Titles and item names are compared without regard to ASCII case, as Program Manager did.
bool SameTitle(std::string_view a, std::string_view b);

// A stable key for a title or name, the same for every spelling of its case.
std::string TitleKey(std::string_view title);

}  // namespace w16::progman
