#pragma once
// A private X server (Xvfb) for one test, on the first free display number.

#include <memory>
#include <string>

#include "display/child_process.h"

namespace display_test {

class XServer {
 public:
  XServer();
  // False when Xvfb is not installed or would not start: the test is then skipped.
  bool Running() const { return !display_.empty(); }
  // ":N", for DISPLAY.
  const std::string& Display() const { return display_; }
  std::string Env() const { return "DISPLAY=" + display_; }

 private:
  std::unique_ptr<ChildProcess> server_;
  std::string display_;
};

}  // namespace display_test
