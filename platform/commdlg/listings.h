#pragma once
// What the open-file dialog lists (internal), read from the current drive and directory
// through the DOS services and shown in the platform's way: in lower case.

#include <string>
#include <string_view>
#include <vector>

namespace w16 {

// Windows-1252 letters in lower case, as the platform's dialog showed names.
std::string LowerAnsi(std::string_view text);

struct FolderItems {
  // The plain files of the current directory that match any of the patterns, sorted, each
  // once. Where the patterns ask for *.EXE, the host's programs (files with an execute bit,
  // which need no extension) are listed too.
  std::vector<std::string> files;
  // "[..]" (except in a root) and "[name]" for each subdirectory, sorted.
  std::vector<std::string> directories;
};
FolderItems ListFolder(const std::vector<std::string>& patterns);

// The directory an item of that list names: "[..]" -> "..".
std::string DirectoryOfItem(std::string_view item);

struct DriveItem {
  char letter = 0;
  std::string text;  // "c: label", or "c:" when the drive has none
};
// Every mapped drive, A: to Z:.
std::vector<DriveItem> ListDrives();

// "c:\dir\sub": the current directory as the dialog shows it.
std::string ShownDirectory();

}  // namespace w16
