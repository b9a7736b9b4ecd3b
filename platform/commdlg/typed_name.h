#pragma once
// What the text in the open-file dialog's name box asks for when OK is pressed
// (internal), read against the current drive and directory.

#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/types.h"

namespace w16 {

enum class NameRequest {
  Nothing,    // an empty box
  Patterns,   // list the files matching `patterns`, in `directory` when one is given
  Directory,  // change to `directory`
  File,       // the file `parts` of `drive` is chosen
  Invalid,    // no DOS name
  NoDrive,    // the drive is not mapped
  NotReady,   // the drive has no disc
  NoPath,     // the file's directory does not exist (OFN_PATHMUSTEXIST)
  NoFile,     // the file does not exist (OFN_FILEMUSTEXIST)
  NewFile,    // the file `parts` of `drive` does not exist yet: ask (OFN_CREATEPROMPT)
};

struct TypedName {
  NameRequest request = NameRequest::Nothing;
  std::string directory;  // ANSI DOS path
  std::string patterns;   // "*.TXT;*.DOC"
  char drive = 0;
  std::vector<std::string> parts;  // from the drive's root to the file
};

// `flags`: the record's OFN_* flags; `defExt` is added to a file name without extension
// unless the name as typed is a file that exists.
TypedName ReadTypedName(std::string_view text, std::string_view defExt, DWORD flags);

}  // namespace w16
