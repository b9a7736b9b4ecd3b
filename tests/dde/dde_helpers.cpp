/*
 * Gives the DDE tests a private environment and runs server processes inside it. The constructor
 * redirects the variables into a temporary folder, Env hands the same values to a started program,
 * and the destructor puts the old ones back. A started server counts as ready once its service
 * socket accepts a connection.
 */
#include "dde/dde_helpers.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/dde/ddeml.h"
#include "platform/kernel/host_to_dos.h"
#include "support/run.h"

namespace dde_testing {

namespace {

const char* const kVariables[] = {"W16_ROOT", "XDG_RUNTIME_DIR", "W16_TRACE", "XDG_DATA_HOME", "XDG_CONFIG_HOME"};

bool Listens(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The path must be shorter than the field, so that the zeroed address still ends in a NUL.
  if (path.empty() || path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.data(), path.size());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // Connecting proves that a process is listening; a leftover socket file alone would refuse.
  const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

DdeEnvironment::DdeEnvironment() {
  for (const char* name : kVariables) {
    const char* value = std::getenv(name);
    saved_.emplace_back(name, value ? value : "");
  }
  ::setenv("W16_ROOT", (dir_ / "root").c_str(), 1);
  ::setenv("XDG_RUNTIME_DIR", (dir_ / "run").c_str(), 1);
  ::mkdir((dir_ / "run").c_str(), 0700);
  ::setenv("W16_TRACE", trace().c_str(), 1);
  ::setenv("XDG_DATA_HOME", (dir_ / "data").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
}

DdeEnvironment::~DdeEnvironment() {
  for (const auto& [name, value] : saved_) {
    // Unset and empty were both saved as "", so either one ends up unset.
    if (value.empty()) {
      ::unsetenv(name.c_str());
    } else {
      ::setenv(name.c_str(), value.c_str(), 1);
    }
  }
}

std::vector<std::string> DdeEnvironment::Env() const {
  std::vector<std::string> env;
  // getenv cannot give null here as long as the constructor's settings stand, because it set every
  // name in the list.
  for (const char* name : kVariables) env.push_back(std::string(name) + "=" + std::getenv(name));
  return env;
}

int StartServer(const std::string& program, const std::vector<std::string>& args, const std::string& service,
                const std::vector<std::string>& env) {
  const int pid = testing_support::SpawnProgram(program, args, env);
  const std::string path = w16::DdeServiceSocketPath(service);
  for (int i = 0; i < 500; ++i) {
    if (Listens(path)) return pid;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  StopServer(pid);
  return -1;
}

void StopServer(int pid) {
  // StartServer's -1 must stop here: kill would take it as every process it may signal, and 0 as
  // the caller's own group.
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  ::waitpid(pid, nullptr, 0);
}

std::string DosName(const std::string& host) {
  const auto location = w16::HostToDos(host);
  // Drive Z with parts "tmp" and "a" gives Z:\tmp\a; a path without a DOS name gives "?:".
  std::string dos = std::string(1, location ? location->drive : '?') + ":";
  if (location) {
    for (const std::string& part : location->parts) dos += "\\" + part;
  }
  return dos;
}

}  // namespace dde_testing
