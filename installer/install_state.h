#pragma once
// What the installer's steps read of the installation in progress. The main dialog owns it:
// scriptPath and sourceDir are set when it is made, productName when it is set up, destDir
// when the destination directory has been entered.

#include <string>

struct InstallState {
  std::string scriptPath;   // the directory of setup, a backslash, "Setup.inf"
  std::string sourceDir;    // the directory of setup, ending in a backslash
  std::string destDir;      // the destination as the kernel reports it once entered
  std::string productName;
};
