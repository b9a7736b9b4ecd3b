#pragma once
// The resources a program carries: dialog templates and icons, compiled from its .rc script
// at build time (tools/rc) into tables that register themselves here at start-up.

#include <cstdint>
#include <string>
#include <vector>

namespace w16 {

struct DialogItemTemplate {
  std::string className;  // "BUTTON", "EDIT", "STATIC", "LISTBOX", "COMBOBOX" or an own class
  std::string text;       // for an icon static: the icon's resource id in decimal
  int id = 0;
  std::uint32_t style = 0;
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
};

struct DialogTemplate {
  int id = 0;
  std::uint32_t style = 0;
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  std::string caption;
  std::string className;  // empty: the platform's dialog class
  std::string fontName;   // empty: the system font
  int pointSize = 0;
  std::vector<DialogItemTemplate> items;
};

// An icon: the bytes of its .ico file.
struct IconResource {
  int id = 0;
  std::vector<std::uint8_t> ico;
};

// Called by the generated tables; a later registration of an id replaces an earlier one.
void RegisterDialogTemplate(DialogTemplate dialog);
void RegisterIconResource(IconResource icon);

const DialogTemplate* FindDialogTemplate(int id);
const IconResource* FindIconResource(int id);

}  // namespace w16
