#pragma once
// A problem in a resource script, reported as "file:line: message".

#include <string>

namespace w16rc {

struct RcError {
  std::string file;
  int line = 0;
  std::string message;

  std::string Describe() const { return file + ":" + std::to_string(line) + ": " + message; }
};

}  // namespace w16rc
