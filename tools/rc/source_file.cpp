#include "tools/rc/source_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace w16rc {

namespace {

std::string HostError() { return std::strerror(errno); }

std::string TooLarge() { return "larger than " + std::to_string(kMaxSourceBytes) + " bytes"; }

}  // namespace

FileText ReadSourceFile(const std::string& path) {
  // Non-blocking, so that opening a FIFO returns at once and is then refused below.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return {std::nullopt, HostError()};
  FileText result;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    result.problem = HostError();
  } else if (!S_ISREG(st.st_mode)) {
    result.problem = "not a regular file";
  } else if (static_cast<unsigned long long>(st.st_size) > kMaxSourceBytes) {
    result.problem = TooLarge();
  } else {
    // Read to the end rather than to the size seen, but never past the limit: a file that
    // grows while it is read is refused like one that was too large to begin with.
    std::string text;
    char buffer[65536];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0 && text.size() + static_cast<std::size_t>(n) <= kMaxSourceBytes)
      text.append(buffer, static_cast<std::size_t>(n));
    if (n < 0) result.problem = HostError();
    else if (n > 0) result.problem = TooLarge();
    else result.text = std::move(text);
  }
  ::close(fd);
  return result;
}

std::string CannotRead(const std::string& what, const std::string& path, const FileText& failed) {
  return "cannot read " + what + " " + path + (failed.problem.empty() ? "" : ": " + failed.problem);
}

}  // namespace w16rc
