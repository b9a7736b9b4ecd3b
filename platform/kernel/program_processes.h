#pragma once
// The live processes of this user that run a given program file.
//
// A process runs the file when its executable is that file, or, for a script run by an
// interpreter or a file run by a handler, when the file is among the first four words of
// its command line (interpreter, an option or two, the script; a relative word is taken in
// that process's working folder). A process forked by one of them that still runs the same
// file (a shell between its fork and exec) is part of that one, not another. The calling
// process and its ancestors are never among them.

#include <set>
#include <string>
#include <sys/types.h>

namespace w16 {

struct FileId {
  dev_t dev = 0;
  ino_t ino = 0;
  friend bool operator==(const FileId&, const FileId&) = default;
};

// The identity of the file path names, links followed; false when it does not exist.
bool FileIdOf(const std::string& path, FileId& id);

std::set<pid_t> ProgramProcesses(const FileId& program);

}  // namespace w16
