#pragma once
// What the installer's steps read of the installation in progress. The main dialog owns it:
// scriptPath and sourceDir are set when it is made, productName when it is set up, destDir
// when the destination directory has been entered, record when copying starts.

#include <memory>
#include <string>

#include "platform/kernel/installed_products.h"

struct InstallState {
  std::string scriptPath;   // the directory of setup, a backslash, "Setup.inf"
  std::string sourceDir;    // the directory of setup, ending in a backslash
  std::string destDir;      // the destination as the kernel reports it once entered
  std::string productName;
  // What the installation puts in place, for uninstalling it; none before copying starts
  // (and none for a product without a name, which could not be named to uninstall it).
  std::shared_ptr<w16::InstallRecordWriter> record;
};
