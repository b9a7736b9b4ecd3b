/*
 * Starts built programs with posix_spawn, without a shell, so arguments arrive unchanged.
 * RunProgram and SpawnProgram both prepare a SpawnParts and hand it to Spawn; the first sends
 * output to temporary files and waits, the second discards it and returns the pid at once.
 */
#include "support/run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/temp_dir.h"

extern char** environ;

namespace testing_support {

std::string BinDir() {
  const char* bin = std::getenv("W16_BIN");
  return bin ? bin : W16_TEST_BIN_DIR;
}

std::string SourceDir() { return W16_TEST_SOURCE_DIR; }

std::vector<std::string> EnvironmentWith(const std::vector<std::string>& extra) {
  auto name = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
  std::vector<std::string> merged;
  for (char** e = environ; *e; ++e) {
    const std::string entry(*e);
    bool replaced = false;
    // Only the text before "=" is compared, so "W16_ROOT=" replaces an inherited W16_ROOT with an
    // empty value rather than removing it.
    for (const std::string& x : extra) replaced = replaced || name(x) == name(entry);
    if (!replaced) merged.push_back(entry);
  }
  merged.insert(merged.end(), extra.begin(), extra.end());
  return merged;
}

namespace {

// The program's path, arguments and environment (this process's plus `env`), ready for
// posix_spawn.
struct SpawnParts {
  // argv and envp point into these strings, so the stores must be complete before the pointers are
  // taken and stay unchanged until the spawn.
  std::vector<std::string> argvStore, envStore;
  std::vector<char*> argv, envp;

  SpawnParts(const std::string& program, const std::vector<std::string>& args, const std::vector<std::string>& env) {
    argvStore.push_back(BinDir() + "/" + program);
    argvStore.insert(argvStore.end(), args.begin(), args.end());
    envStore = EnvironmentWith(env);
    for (auto& a : argvStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);
  }
};

pid_t Spawn(SpawnParts& parts, const std::string& outPath, const std::string& errPath) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // A program that reads its input sees end of file at once instead of waiting on the test's
  // terminal.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  // posix_spawn does not search PATH, so argv[0] must be the full path; it returns an error number
  // on failure, which becomes -1 here.
  if (posix_spawn(&pid, parts.argv[0], &actions, nullptr, parts.argv.data(), parts.envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

}  // namespace

RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::vector<std::string>& env) {
  TempDir io;
  const std::string outPath = io / "out", errPath = io / "err";
  SpawnParts parts(program, args, env);
  RunResult r;
  // If the spawn fails, exitCode keeps its initial -1.
  if (pid_t pid = Spawn(parts, outPath, errPath); pid > 0) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Death by a signal is reported as a shell does: signal 9 gives 128 + 9 = 137.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  // Read before io goes out of scope, as the files lie in its folder.
  r.out = ReadFile(outPath);
  r.err = ReadFile(errPath);
  return r;
}

int SpawnProgram(const std::string& program, const std::vector<std::string>& args,
                 const std::vector<std::string>& env) {
  SpawnParts parts(program, args, env);
  return Spawn(parts, "/dev/null", "/dev/null");
}

}  // namespace testing_support
