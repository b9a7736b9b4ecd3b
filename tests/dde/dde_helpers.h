#pragma once
// What the DDE tests share: an environment of their own (root, runtime folder, trace) set
// in this process and handed to the servers they start, and servers to start.

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace dde_testing {

class DdeEnvironment {
 public:
  DdeEnvironment();
  ~DdeEnvironment();
  const testing_support::TempDir& dir() const { return dir_; }
  std::string trace() const { return dir_ / "trace.txt"; }
  // The entries a started program needs to meet this process's services.
  std::vector<std::string> Env() const;

 private:
  testing_support::TempDir dir_;
  std::vector<std::pair<std::string, std::string>> saved_;
};

// Starts build/bin/PROGRAM and waits until it serves SERVICE; the pid, or -1 after 5 s.
int StartServer(const std::string& program, const std::vector<std::string>& args, const std::string& service,
                const std::vector<std::string>& env);
void StopServer(int pid);

// The DOS name of a host path (through Z:, the host's root).
std::string DosName(const std::string& host);

// Milliseconds a call took.
template <typename F>
long long TimeMs(F f);

}  // namespace dde_testing

#include <chrono>
template <typename F>
long long dde_testing::TimeMs(F f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}
