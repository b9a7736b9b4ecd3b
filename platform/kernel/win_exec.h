#pragma once
// WinExec: a DOS command line started as a host process.
//
// The line is split at blanks (no shell, no quoting). Its first word is the program: a
// path is resolved as a DOS path; a bare name is looked for in the current directory, the
// Windows directory, the system directory and then the host's PATH; a name without an
// extension that is not found is tried again with ".EXE". A host program (an ELF file, or
// a script starting with "#!", executable) runs directly with the other words as its
// arguments. Any other file goes to the handler named for its extension in [Handlers] of
// w16.ini (EXE=/usr/bin/runner --option): the handler's words, the file's host path and
// the other words. The process starts in a new session, in the host folder of the current
// directory, and outlives its starter.

#include <cstdint>
#include <string>
#include <string_view>

namespace w16 {

// An instance handle of 32 or more, or an error code: ERROR_FILE_NOT_FOUND (2, also for an
// empty line, a folder, or a handler that cannot be found), ERROR_PATH_NOT_FOUND (3, a
// folder, drive or disc of the path missing), ERROR_ACCESS_DENIED (5, a host program that
// cannot be run), ERROR_BAD_FORMAT (11, a file that is not a host program and has no
// handler). Traced as winexec. The show command is recorded, not acted on: how a host
// program shows itself is its own affair.
std::uint16_t WinExec(std::string_view cmdLine, unsigned show);

// True when WinExec would start the host file as a program: a host program, or a file
// whose extension has a handler. Anything else is a document.
bool IsStartableFile(const std::string& hostPath);

}  // namespace w16
