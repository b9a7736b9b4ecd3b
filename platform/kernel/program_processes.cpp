#include "platform/kernel/program_processes.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

namespace w16 {

namespace {

constexpr std::size_t kScriptWords = 4;

struct ProcStat {
  char state = 'X';
  pid_t parent = 0;
};

ProcStat ReadProcStat(const std::string& proc) {
  std::ifstream in(proc + "/stat");
  std::string line;
  std::getline(in, line);
  ProcStat st;
  // "pid (name) state ppid ...": the name may hold blanks and parentheses.
  const std::size_t close = line.rfind(')');
  if (close == std::string::npos) return st;
  std::istringstream rest(line.substr(close + 1));
  rest >> st.state >> st.parent;
  return st;
}

bool RunsProgram(const std::string& proc, const FileId& program) {
  FileId id;
  if (FileIdOf(proc + "/exe", id) && id == program) return true;
  std::ifstream cmdline(proc + "/cmdline", std::ios::binary);
  std::string word;
  for (std::size_t i = 0; i < kScriptWords && std::getline(cmdline, word, '\0'); ++i) {
    if (word.empty()) continue;
    const std::string path = word.front() == '/' ? word : proc + "/cwd/" + word;
    if (FileIdOf(path, id) && id == program) return true;
  }
  return false;
}

// The calling process and its ancestors may name the program among their first words (a
// tool given its path, a shell that ran it), yet they are what waits for the program, never
// one of its instances: counting them would make the wait last forever.
std::set<pid_t> SelfAndAncestors() {
  std::set<pid_t> chain;
  for (pid_t pid = ::getpid(); pid > 0 && chain.insert(pid).second;)
    pid = ReadProcStat("/proc/" + std::to_string(pid)).parent;
  return chain;
}

}  // namespace

bool FileIdOf(const std::string& path, FileId& id) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  id = {st.st_dev, st.st_ino};
  return true;
}

std::set<pid_t> ProgramProcesses(const FileId& program) {
  std::map<pid_t, pid_t> parents;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir("/proc"), ::closedir);
  if (!dir) return {};
  const uid_t me = ::getuid();
  const std::set<pid_t> waiters = SelfAndAncestors();
  while (const dirent* d = ::readdir(dir.get())) {
    char* end = nullptr;
    const long pid = std::strtol(d->d_name, &end, 10);
    if (pid <= 0 || *end != '\0' || waiters.contains(static_cast<pid_t>(pid))) continue;
    const std::string proc = std::string("/proc/") + d->d_name;
    struct stat st {};
    if (::stat(proc.c_str(), &st) != 0 || st.st_uid != me) continue;
    const ProcStat ps = ReadProcStat(proc);
    if (ps.state != 'Z' && ps.state != 'X' && RunsProgram(proc, program)) parents[static_cast<pid_t>(pid)] = ps.parent;
  }
  std::set<pid_t> pids;
  for (const auto& [pid, parent] : parents) {
    if (!parents.contains(parent)) pids.insert(pid);
  }
  return pids;
}

}  // namespace w16
