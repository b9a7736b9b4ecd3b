#include "platform/trace/trace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/trace/c_escape.h"

namespace w16 {

namespace {

int TraceFd() {
  // Opened once; O_APPEND and one write() per line keep lines of concurrent processes whole.
  static const int fd = [] {
    const char* path = std::getenv("W16_TRACE");
    if (path == nullptr || *path == '\0') return -1;
    return ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  }();
  return fd;
}

}  // namespace

TraceField TraceField::Text(std::string_view key, std::string_view text) {
  return {std::string(key), "\"" + CEscape(text) + "\""};
}

TraceField TraceField::Number(std::string_view key, std::int64_t n) {
  return {std::string(key), std::to_string(n)};
}

bool TraceEnabled() { return TraceFd() >= 0; }

void Trace(std::string_view event, std::initializer_list<TraceField> fields) {
  const int fd = TraceFd();
  if (fd < 0) return;
  std::string line = std::to_string(::getpid());
  line += ' ';
  line += event;
  for (const TraceField& f : fields) {
    line += ' ';
    line += f.key;
    line += '=';
    line += f.value;
  }
  line += '\n';
  const char* p = line.data();
  std::size_t left = line.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n <= 0) return;  // a trace that cannot be written is dropped, never fatal
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

}  // namespace w16
