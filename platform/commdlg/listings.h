#pragma once
// What the open-file dialog lists (internal), read from the current drive and directory
// through the DOS services and shown in the platform's way: in lower case.

#include <string>
#include <string_view>
#include <vector>

#include "platform/kernel/drive_map.h"

namespace w16 {

// Windows-1252 letters in lower case, as the platform's dialog showed names.
std::string LowerAnsi(std::string_view text);

struct FolderItems {
  // The plain files of the current directory that match any of the patterns, sorted, each
  // once. Where the patterns ask for *.EXE, the host's programs (files with an execute bit,
  // which need no extension) are listed too.
  std::vector<std::string> files;
  // The names of the subdirectories, sorted.
  std::vector<std::string> directories;
};
FolderItems ListFolder(const std::vector<std::string>& patterns);

// A line of the Directories tree: an open folder for the root and each level down to the
// current directory, then a closed folder for each subdirectory, one level further in.
struct DirectoryLine {
  std::string name;  // "c:\" for the root, else the directory's name
  int level = 0;
  bool open = false;
  std::string path;  // where choosing the line leads: "\apps" from the root, or "tools"
};
// The tree for the current directory `shown` ("c:\apps") and its subdirectories.
std::vector<DirectoryLine> DirectoryTree(std::string_view shown, const std::vector<std::string>& subdirectories);

struct DriveItem {
  char letter = 0;
  std::string text;  // "c: label", or "c:" when the drive has none
  DriveKind kind = DriveKind::Fixed;
};
// Every mapped drive, A: to Z:.
std::vector<DriveItem> ListDrives();

// "c:\dir\sub": the current directory as the dialog shows it.
std::string ShownDirectory();

}  // namespace w16
