/*
 * Turns a DOS command line into a detached host process and an instance number. Exec passes the
 * line through fixed stages: split it into words, find the program file, build the host argument
 * list, start it and register the process. Each stage that fails ends the run with a DOS error
 * code in place of the instance. IsStartableFile uses the same program and handler tests without
 * starting anything.
 */
#include "platform/kernel/win_exec.h"

#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <vector>

#include "platform/trace/trace.h"
#include "platform/kernel/dos_errors.h"
#include "platform/kernel/dos_path.h"
#include "platform/kernel/dos_resolver.h"
#include "platform/kernel/dos_state.h"
#include "platform/kernel/host_search.h"
#include "platform/kernel/module_usage.h"
#include "platform/kernel/process_start.h"
#include "platform/kernel/profile_file.h"
#include "platform/kernel/w16_root.h"
#include "platform/kernel/windows_dirs.h"

namespace w16 {

namespace {

constexpr std::size_t kHandlerRoom = 4096;

struct Program {
  int error = ERROR_SUCCESS;
  std::string host;
  std::string name;  // the file's own name, for its extension
};

// Every byte up to and including the space separates words, so tabs and control characters do too;
// the unsigned casts keep bytes from 0x80 up inside words. For example, "run.exe  /x" gives
// "run.exe" and "/x".
std::vector<std::string> SplitAtBlanks(std::string_view text) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ') ++i;
    std::size_t end = i;
    while (end < text.size() && static_cast<unsigned char>(text[end]) > ' ') ++end;
    // With trailing blanks, end equals i at the end of the text, and no empty word is added.
    if (end > i) words.emplace_back(text.substr(i, end - i));
    i = end;
  }
  return words;
}

// Takes what follows the last dot, in upper case: "a.tar.gz" gives "GZ". A name without a dot, or
// ending in one, gives an empty extension and so no handler.
std::string Extension(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : UpperAscii(name.substr(dot + 1));
}

Program FromDosPath(const std::string& dosPath) {
  const ResolvedPath r = ResolveDosPath(dosPath);
  // Every resolver error is folded into this one code, which also keeps FindProgram from trying
  // ".EXE" on a path whose folder is missing.
  if (r.error != ERROR_SUCCESS) return {ERROR_PATH_NOT_FOUND, {}, {}};
  if (!r.exists || r.isDirectory) return {ERROR_FILE_NOT_FOUND, {}, {}};
  return {ERROR_SUCCESS, r.host, r.parts.back()};
}

Program SearchBareName(const std::string& name) {
  constexpr std::size_t kRoom = MAX_PATH;
  // The empty first entry leaves the name relative, which makes it the current directory's turn;
  // the order of the list is the search order.
  for (const std::string& folder : {std::string(), GetWindowsDirectory(kRoom) + "\\", GetSystemDirectory(kRoom) + "\\"}) {
    // Any error in one folder just moves the search on, so a bare name that is found nowhere ends
    // as file not found, the code that allows the ".EXE" retry.
    if (Program p = FromDosPath(folder + name); p.error == ERROR_SUCCESS) return p;
  }
  const std::string host = SearchHostPathNoCase(name);
  if (host.empty()) return {ERROR_FILE_NOT_FOUND, {}, {}};
  return {ERROR_SUCCESS, host, name};
}

Program FindProgram(const std::string& word) {
  const bool bare = word.find_first_of("\\/:") == std::string::npos;
  Program p = bare ? SearchBareName(word) : FromDosPath(word);
  const auto path = ParseDosPath(word);
  // Only the last part is tested for a dot: "C:\A.B\RUN" has no extension, although its folder
  // does.
  const bool noExtension = path && !path->parts.empty() && path->parts.back().find('.') == std::string::npos;
  if (p.error == ERROR_FILE_NOT_FOUND && noExtension) {
    Program exe = bare ? SearchBareName(word + ".EXE") : FromDosPath(word + ".EXE");
    if (exe.error == ERROR_SUCCESS) return exe;
  }
  // When the retry fails too, the caller gets the error of the name as it was typed.
  return p;
}

bool IsHostProgram(const std::string& host) {
  std::ifstream in(host, std::ios::binary);
  char magic[4] = {};
  in.read(magic, sizeof magic);
  const std::string_view head(magic, static_cast<std::size_t>(in.gcount()));
  // The literal is split because "E" is a hex digit and would otherwise be read as part of the
  // \x7f escape. An unreadable or shorter file leaves fewer bytes in head, and the comparison
  // stays within them.
  return head.starts_with("\x7f" "ELF") || head.starts_with("#!");
}

// The [Handlers] entry for the file's extension, or empty.
std::string Handler(const std::string& name) {
  const std::string extension = Extension(name);
  return extension.empty() ? "" : ReadProfileString(W16IniPath(), "Handlers", extension, "", kHandlerRoom);
}

// The words to run the program with, or an error code.
int CommandFor(const Program& program, const std::vector<std::string>& args, std::vector<std::string>& argv) {
  if (IsHostProgram(program.host)) {
    // A host program without execute permission is refused here and is not passed on to a handler.
    if (::access(program.host.c_str(), X_OK) != 0) return ERROR_ACCESS_DENIED;
    argv = {program.host};
  } else {
    argv = SplitAtBlanks(Handler(program.name));
    if (argv.empty()) return ERROR_BAD_FORMAT;
    // A handler named without a slash is looked up on the host; an empty answer is caught by the
    // next test.
    if (argv[0].find('/') == std::string::npos) argv[0] = SearchHostPath(argv[0]);
    if (argv[0].empty() || ::access(argv[0].c_str(), X_OK) != 0) return ERROR_FILE_NOT_FOUND;
    argv.push_back(program.host);
  }
  // With the handler "/usr/bin/runner --option", the line "game.exe /x" becomes /usr/bin/runner,
  // --option, the host path of game.exe, /x.
  argv.insert(argv.end(), args.begin(), args.end());
  return ERROR_SUCCESS;
}

// Maps the errno of a failed start to the DOS codes; causes not listed are reported as a bad
// format.
int StartError(int error) {
  switch (error) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM: return ERROR_ACCESS_DENIED;
    case ENOMEM:
    case EAGAIN: return ERROR_NOT_ENOUGH_MEMORY;
    default: return ERROR_BAD_FORMAT;
  }
}

std::uint16_t Exec(std::string_view cmdLine) {
  const std::vector<std::string> words = SplitAtBlanks(cmdLine);
  if (words.empty()) return ERROR_FILE_NOT_FOUND;
  const Program program = FindProgram(words[0]);
  if (program.error != ERROR_SUCCESS) return static_cast<std::uint16_t>(program.error);
  std::vector<std::string> argv;
  if (const int error = CommandFor(program, {words.begin() + 1, words.end()}, argv); error != ERROR_SUCCESS)
    return static_cast<std::uint16_t>(error);
  const ResolvedPath here = ResolveAbsolute(CurrentDrive(), CurrentDirParts(CurrentDrive()));
  const StartedProcess started = StartDetached(argv, here.error == ERROR_SUCCESS ? here.host : std::string());
  if (started.pid < 0) return static_cast<std::uint16_t>(StartError(started.error));
  const std::uint16_t instance = AddInstance(program.host, started.pid, started.pidfd);
  return instance != 0 ? instance : static_cast<std::uint16_t>(ERROR_NOT_ENOUGH_MEMORY);
}

}  // namespace

bool IsStartableFile(const std::string& hostPath) {
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole string is taken as the
  // name. A handler entry counts as soon as it holds one word; whether its program exists is only
  // found out by CommandFor.
  return IsHostProgram(hostPath) || !SplitAtBlanks(Handler(hostPath.substr(hostPath.rfind('/') + 1))).empty();
}

std::uint16_t WinExec(std::string_view cmdLine, unsigned show) {
  // Run before the trace so that failed starts are recorded with their code as well.
  const std::uint16_t result = Exec(cmdLine);
  Trace("winexec", {TraceField::Text("cmdline", cmdLine), TraceField::Number("show", show),
                    TraceField::Number("result", result)});
  return result;
}

}  // namespace w16
