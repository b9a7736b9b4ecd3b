#pragma once
// The DOS services for drives and directories, as a program reaches them through its run
// time. Paths are in the OEM character set (code page 437), as the programs pass them
// after AnsiToOem.

#include <cstddef>
#include <string>
#include <string_view>

namespace w16 {

// Makes the drive current: true when it now is. Any mapped drive can be selected, a cdrom
// drive without a disc too; an unmapped one leaves the current drive as it was.
bool DosSetDrive(char letter);
char DosGetDrive();

// The run time's change of directory: an empty text changes nothing; "X:" first makes
// drive X current (and a bare "X:" stops there); then the named directory, absolute or
// relative to that drive's current directory, becomes its current directory. False when
// the drive cannot be made current or the directory does not exist (the drive stays
// current then). Traced as chdir.
bool DosChangeDir(std::string_view oemPath);

// Makes one directory level; its parent must exist and the name must be free. Traced as
// mkdir.
bool DosMakeDir(std::string_view oemPath);

// "C:\DIR\SUB" (or "C:\"), the drive's current directory in upper case; letter 0 means
// the current drive. Empty for an unmapped drive. Cut to size - 1 characters.
std::string DosGetCurrentDir(char letter, std::size_t size);

}  // namespace w16
