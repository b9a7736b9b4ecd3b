#pragma once
// The w16 tool's sub-commands. Each takes the words after its own name and returns the
// process exit code; errors go to standard error.

#include <string>
#include <vector>

namespace w16::cli {

using Args = std::vector<std::string>;

int RunIni(const Args& args);
int RunDrives(const Args& args);
int RunPath(const Args& args);
int RunExec(const Args& args);
int RunHelp(const Args& args);
int RunExpand(const Args& args);
int RunCompress(const Args& args);

// False, after saying why on standard error, when w16.ini exists but cannot be read.
bool W16IniUsable(const char* command);
int RunProgman(const Args& args);
int RunInsert(const Args& args);
int RunEject(const Args& args);
int RunAutoplay(const Args& args);
int RunUninstall(const Args& args);

}  // namespace w16::cli
