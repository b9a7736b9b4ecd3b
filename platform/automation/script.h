#pragma once
// The automation script (W16_SCRIPT): one command a line, '#' starts a comment, texts in
// double quotes with C escapes. Parsing never fails as a whole: a line it cannot read
// becomes an Invalid command that fails the script when the player reaches it.

#include <string>
#include <string_view>
#include <vector>

namespace w16 {

enum class ScriptOp {
  Invalid,
  Window,    // window 102 | window "Caption"
  Text,      // text 103 "..."
  Items,     // items 1000 "A" "B" ...
  Type,      // type 101 "..."
  SetText,   // settext 101 "..."
  Select,    // select 1000 1
  DblClick,  // dblclick 1000 1
  Click,     // click 1
  Key,       // key Enter | Esc | Tab | Shift+Tab | Alt+Space | Alt+S | a ...
  SysMenu,   // sysmenu 100
  Message,   // message "text"
  Answer,    // answer Yes
  OpenFile,  // openfile "C:\DIR\F.EXE" | openfile cancel
  Snapshot,  // snapshot "out.png"
  Sleep,     // sleep 600
};

struct ScriptKey {
  int virtualKey = 0;
  unsigned modifiers = 0;  // kMod* bits of platform/display/input_event.h
  char character = 0;      // the character the key types, 0 for none
};

struct ScriptCommand {
  int line = 0;            // from 1
  std::string source;      // the line as written, for the trace
  ScriptOp op = ScriptOp::Invalid;
  std::string reason;      // Invalid: what is wrong
  bool byCaption = false;  // Window: by caption (texts[0]) instead of template (number)
  int number = 0;          // the control, template, menu command, ms; Answer: IDOK...
  int index = 0;           // Select, DblClick: the item
  std::vector<std::string> texts;
  ScriptKey key;
  bool cancel = false;     // OpenFile: answer with Cancel
};

// The commands of the script's non-empty lines, in order.
std::vector<ScriptCommand> ParseScript(std::string_view text);

// One key name as the script writes it; false when the name is unknown.
bool ParseScriptKey(std::string_view name, ScriptKey& key);

}  // namespace w16
