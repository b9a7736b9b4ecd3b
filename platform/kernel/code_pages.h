#pragma once
// The character sets a DOS name passes through: Windows-1252 (the ANSI set of the programs'
// texts), code page 437 (the OEM set of the DOS file services) and UTF-8 (host file names).

#include <optional>
#include <string>
#include <string_view>

namespace w16 {

// Characters the other set lacks become '_': a path keeps its shape and never gains a
// wildcard or a separator it did not have.
std::string AnsiToOem(std::string_view ansi);
std::string OemToAnsi(std::string_view oem);

// True when every character of the Windows-1252 text exists in code page 437, so that the
// text can appear in a DOS directory listing unchanged.
bool FitsOem(std::string_view ansi);

// Host names are UTF-8. A name that is not valid UTF-8, or holds a character Windows-1252
// lacks, has no ANSI form.
std::optional<std::string> HostNameToAnsi(std::string_view utf8);
std::string AnsiToHostName(std::string_view ansi);

}  // namespace w16
