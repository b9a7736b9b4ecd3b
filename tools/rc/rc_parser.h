#pragma once
// The statements of a resource script that the programs use: DIALOG (with STYLE, CAPTION,
// CLASS, FONT and the control statements CONTROL, LTEXT, CTEXT, RTEXT, ICON, DEFPUSHBUTTON,
// PUSHBUTTON, EDITTEXT, COMBOBOX, LISTBOX) and ICON resources naming an .ico file.

#include <optional>
#include <string>
#include <vector>

#include "platform/user/resources.h"
#include "tools/rc/rc_error.h"
#include "tools/rc/rc_lexer.h"

namespace w16rc {

struct IconFile {
  int id = 0;
  std::string path;  // as resolved against the script's folder
  std::string file;  // where the statement is, for errors about the file
  int line = 0;
};

struct ResourceScript {
  std::vector<w16::DialogTemplate> dialogs;
  std::vector<IconFile> icons;
};

struct ParseResult {
  ResourceScript script;
  std::optional<RcError> error;
};

ParseResult ParseResourceScript(const std::string& file, const std::string& text,
                                const FileReader& reader);

}  // namespace w16rc
