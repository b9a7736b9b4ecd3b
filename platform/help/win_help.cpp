/*
 * Turns a help request into a separate viewer process. WinHelp sorts out the command, FindHelpFile
 * turns the file name into a host path, and StartDetached runs the viewer on it. The running
 * program's own path, read from /proc/self/exe, yields both the folders searched and the first
 * place tried for the viewer.
 */
#include "platform/help/win_help.h"

#include <unistd.h>

#include <climits>
#include <string_view>
#include <vector>

#include "platform/trace/trace.h"
#include "platform/kernel/dos_resolver.h"
#include "platform/kernel/process_start.h"
#include "platform/kernel/windows_dirs.h"

namespace w16 {

namespace {

std::string ProgramFile() {
  char path[PATH_MAX];
  // readlink adds no terminating null, so the returned length bounds the string; a failure gives
  // an empty one.
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
}

// The folder of the running program's own file: in a build, its help files lie beside it.
std::string ProgramFolder() {
  const std::string file = ProgramFile();
  return file.substr(0, file.find_last_of('/'));
}

// Installed, a program's help files are data: PREFIX/share/PROGRAM beside PREFIX/bin.
std::string ProgramDataFolder() {
  const std::string file = ProgramFile();
  const std::string folder = ProgramFolder();
  // For /usr/bin/foo this gives /usr/share/foo.
  return folder.substr(0, folder.find_last_of('/')) + "/share/" + file.substr(file.find_last_of('/') + 1);
}

bool IsFile(const ResolvedPath& p) { return p.error == 0 && p.exists && !p.isDirectory; }

std::string ViewerProgram() {
  const std::string beside = ProgramFolder() + "/w16";
  return ::access(beside.c_str(), X_OK) == 0 ? beside : "w16";
}

}  // namespace

std::string FindHelpFile(const std::string& helpFile) {
  if (helpFile.empty()) return std::string();
  const ResolvedPath asGiven = ResolveDosPath(helpFile);
  // A drive or backslash pins the place: such a name is never searched for elsewhere.
  if (helpFile.find_first_of(":\\") != std::string::npos) return IsFile(asGiven) ? asGiven.host : std::string();
  if (IsFile(asGiven)) return asGiven.host;
  // These are host folders, so the name is tried exactly as spelled, without ResolveDosPath.
  for (const std::string& folder : {ProgramFolder(), ProgramDataFolder()}) {
    const std::string installed = folder + "/" + helpFile;
    if (::access(installed.c_str(), R_OK) == 0) return installed;
  }
  const ResolvedPath inWindows = ResolveDosPath(GetWindowsDirectory(260) + "\\" + helpFile);
  return IsFile(inWindows) ? inWindows.host : std::string();
}

BOOL WinHelp(HWND, const std::string& helpFile, UINT command, DWORD data) {
  Trace("winhelp", {TraceField::Text("file", helpFile), TraceField::Number("command", command),
                    TraceField::Number("data", data)});
  // Answered before the lookup, so quitting succeeds even with an empty or unknown file name.
  if (command == HELP_QUIT) return TRUE;
  if (command != HELP_INDEX && command != HELP_CONTEXT) return FALSE;
  const std::string host = FindHelpFile(helpFile);
  if (host.empty()) return FALSE;
  std::vector<std::string> argv{ViewerProgram(), "help", host};
  if (command == HELP_CONTEXT) argv.push_back(std::to_string(data));
  // TRUE means only that the process started; a missing topic shows up later, in the viewer's own
  // exit code.
  return StartDetached(argv, std::string()).pid > 0 ? TRUE : FALSE;
}

}  // namespace w16
