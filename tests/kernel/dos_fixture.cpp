/*
 * Runs one test in a process of its own: the child sets environment and folder before becoming the
 * program, and the parent waits for its exit status.
 */
#include "dos_fixture.h"

#include <sys/wait.h>
#include <unistd.h>

bool RunTestInChild(const std::string& program, const std::string& folder, const std::string& test,
                    const std::vector<std::string>& env) {
  const std::string filter = "--gtest_filter=" + test;
  const pid_t pid = ::fork();
  if (pid == 0) {
    for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
    if (::chdir(folder.c_str()) != 0) _exit(126);
    ::execl(program.c_str(), program.c_str(), filter.c_str(), static_cast<char*>(nullptr));
    // Reached only when execl fails, since a successful call does not return.
    _exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
