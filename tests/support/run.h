#pragma once
// Runs one of the built programs as a separate process and collects what it printed.

#include <string>
#include <vector>

namespace testing_support {

struct RunResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs build/bin/PROGRAM with the arguments (no shell involved) and extra environment
// entries "NAME=value".
RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::vector<std::string>& env = {});

// Starts build/bin/PROGRAM like RunProgram without waiting for it; its output goes to
// /dev/null. The caller ends it (EndTracedProcesses, or kill).
int SpawnProgram(const std::string& program, const std::vector<std::string>& args,
                 const std::vector<std::string>& env = {});

// This process's environment with the entries "NAME=value" of `extra` put in: an entry of
// `extra` replaces the inherited one of the same name, so that a test's W16_ROOT or
// DISPLAY is the one a program sees, not the developer's own.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& extra);

// The folder of the built programs (W16_BIN overrides it).
std::string BinDir();

// The root of the source tree, for the project's own sample files.
std::string SourceDir();

}  // namespace testing_support
