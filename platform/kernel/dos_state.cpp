/*
 * Holds the drive and directories in one static object that the accessors reach through State().
 * Each call there compares the present root with the one the state was made for, and a difference
 * discards what was set before.
 */
#include "platform/kernel/dos_state.h"

#include <unistd.h>

#include <climits>
#include <map>
#include <optional>

#include "platform/kernel/host_to_dos.h"
#include "platform/kernel/w16_root.h"

namespace w16 {

namespace {

struct DosState {
  std::string root;
  char drive = 'C';
  std::map<char, std::vector<std::string>> dirs;
};

DosState StartingState(const std::string& root) {
  DosState s;
  s.root = root;
  char cwd[PATH_MAX];
  // On failure the state stays at drive C with no directories recorded.
  if (::getcwd(cwd, sizeof cwd) == nullptr) return s;
  if (const std::optional<DosLocation> here = HostToDos(cwd)) {
    s.drive = here->drive;
    s.dirs[here->drive] = here->parts;
  }
  return s;
}

DosState& State() {
  static DosState state;
  const std::string root = W16Root();
  if (state.root != root) state = StartingState(root);
  return state;
}

}  // namespace

char CurrentDrive() { return State().drive; }

void SetCurrentDriveState(char letter) { State().drive = letter; }

std::vector<std::string> CurrentDirParts(char letter) {
  const auto& dirs = State().dirs;
  const auto it = dirs.find(letter);
  // A drive without an entry is at its root; find, unlike [], adds none.
  return it == dirs.end() ? std::vector<std::string>() : it->second;
}

void SetCurrentDirParts(char letter, std::vector<std::string> parts) { State().dirs[letter] = std::move(parts); }

}  // namespace w16
