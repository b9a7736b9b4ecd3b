/*
 * Lets a test act as a desktop and as a bare socket client. Key's value can go through ExecWords
 * to RunWords, which runs the entry as a menu would. Dial gives a descriptor that Send and Drain
 * use and the caller closes. The waits poll every 20 ms up to a limit.
 */
#include "progman/service_client.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "dde/dde_helpers.h"

namespace progman_testing {

namespace fs = std::filesystem;

std::string Key(const std::string& entry, const std::string& key) {
  const std::size_t at = entry.find("\n" + key + "=");
  if (at == std::string::npos) return {};
  // Skips the newline, the key and the "=": in "[Desktop Entry]\nExec=a", Exec is found at 15 and
  // its value starts at 15 + 4 + 2 = 21.
  const std::size_t start = at + key.size() + 2;
  return entry.substr(start, entry.find('\n', start) - start);
}

// The words of an Exec value, undoing the string escapes and then the quoting, as a
// desktop's menu does.
std::vector<std::string> ExecWords(const std::string& value) {
  // Two passes, so a quoted backslash is written as four: the first pass leaves two, the second
  // one.
  std::string line;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size()) {
      const char c = value[++i];
      line += c == 's' ? ' ' : c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
    } else {
      line += value[i];
    }
  }
  std::vector<std::string> words;
  std::string word;
  // inWord is kept apart from word so that "" still yields an empty word.
  bool inWord = false, quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted && c == '\\' && i + 1 < line.size()) {
      word += line[++i];
    } else if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (c == ' ' && !quoted) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else if (c == '%' && i + 1 < line.size() && line[i + 1] == '%') {
      word += '%';
      ++i;
      inWord = true;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

int RunWords(const std::vector<std::string>& words) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::vector<char*> argv;
    for (const auto& w : words) argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // 127 also stands for a failed exec in the child; -1 means a signal ended it.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool WaitForFile(const std::string& path, int ms) {
  for (int i = 0; i < ms / 20; ++i) {
    // A shell's redirection creates the file before anything is written, so existing is not
    // enough.
    if (fs::exists(path) && fs::file_size(path) > 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// True when the process ends within ms; it is killed otherwise.
bool Ends(int pid, int ms, int* code) {
  for (int i = 0; i < ms / 20; ++i) {
    int status = 0;
    // WNOHANG returns 0 while the child runs; a match also reaps it, so its pid must not be waited
    // for again.
    if (::waitpid(pid, &status, WNOHANG) == pid) {
      if (code) *code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  dde_testing::StopServer(pid);
  return false;
}

// A service run by hand ends when stopped, cleanly (exit code 0) and within 3 s.
bool Stops(int pid) {
  ::kill(pid, SIGTERM);
  // Stays -1 if Ends times out, as that path leaves the code unset.
  int code = -1;
  return Ends(pid, 3000, &code) && code == 0;
}

// A raw connection to the service's socket.
int Dial(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

void Send(int fd, const std::string& bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    // A peer that has closed gives an error here instead of a SIGPIPE that would end the test;
    // short sends continue from at.
    const ssize_t n = ::send(fd, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
    if (n <= 0) return;
    at += static_cast<std::size_t>(n);
  }
}

// What the server says before it closes the connection (within 3 s).
std::string Drain(int fd) {
  std::string got;
  // The limit holds for each recv, so arriving bytes start it anew.
  timeval tv{3, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  char buf[256];
  ssize_t n;
  while ((n = ::recv(fd, buf, sizeof buf, 0)) > 0) got.append(buf, static_cast<std::size_t>(n));
  return got;
}

}  // namespace progman_testing
