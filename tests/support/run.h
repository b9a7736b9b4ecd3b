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

// The folder of the built programs (W16_BIN, set by the test runner).
std::string BinDir();

}  // namespace testing_support
