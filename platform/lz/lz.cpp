#include "platform/lz/lz.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/kernel/atomic_file.h"
#include "platform/kernel/dos_errors.h"
#include "platform/kernel/dos_resolver.h"
#include "platform/kernel/drives.h"
#include "platform/lz/background_sink.h"
#include "platform/lz/lz_host.h"
#include "platform/lz/szdd_compressor.h"
#include "platform/lz/szdd_expander.h"

namespace w16 {

namespace {

// A handle stands for a host file being read, or for a file being created: the
// replacement that puts it in place at close, and whether every write to it succeeded.
struct LzHandle {
  int fd = -1;
  std::unique_ptr<FileReplacement> replacement;
  bool failed = false;
};

std::mutex gMutex;
int gNextHandle = 0;
std::map<int, LzHandle>& Handles() {
  static std::map<int, LzHandle> handles;
  return handles;
}

class ReplacementSink final : public ByteSink {
 public:
  explicit ReplacementSink(FileReplacement& file) : file_(file) {}
  bool Write(const std::uint8_t* data, std::size_t size) override {
    return file_.Write(std::string_view(reinterpret_cast<const char*>(data), size));
  }

 private:
  FileReplacement& file_;
};

int Failed(int* error, int code) {
  if (error) *error = code;
  return HFILE_ERROR;
}

int DosErrorOf(int hostErrno) {
  return hostErrno == ENOENT || hostErrno == ENOTDIR ? ERROR_PATH_NOT_FOUND : ERROR_ACCESS_DENIED;
}

int Register(LzHandle handle, int* error) {
  std::lock_guard lock(gMutex);
  const int number = gNextHandle++;
  Handles()[number] = std::move(handle);
  if (error) *error = ERROR_SUCCESS;
  return number;
}

std::int32_t LzErrorOf(LzStatus status) {
  switch (status) {
    case LzStatus::Ok: return 0;
    case LzStatus::WriteError: return LZERROR_WRITE;
    case LzStatus::UnknownMethod: return LZERROR_UNKNOWNALG;
    case LzStatus::TooLarge: return LZERROR_BADVALUE;
    case LzStatus::ReadError:
    case LzStatus::Truncated: break;
  }
  // The platform reports a source it cannot make sense of as a read error.
  return LZERROR_READ;
}

}  // namespace

int LzOpenHostForReading(const std::string& hostPath, int* error) {
  // Not blocking: a pipe would otherwise hold the open until some writer came along.
  const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return Failed(error, errno == ENOENT ? ERROR_FILE_NOT_FOUND : DosErrorOf(errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return Failed(error, ERROR_ACCESS_DENIED);
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return Register({fd, nullptr, false}, error);
}

int LzCreateHost(const std::string& hostPath, int* error) {
  const std::string target = WriteTarget(hostPath);
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) {
    // Replacing a device or a pipe would put a plain file where the system expects them.
    if (!S_ISREG(st.st_mode) || !(st.st_mode & S_IWUSR)) return Failed(error, ERROR_ACCESS_DENIED);
  } else if (errno != ENOENT) {
    return Failed(error, DosErrorOf(errno));
  }
  auto replacement = std::make_unique<FileReplacement>();
  if (const FileResult began = replacement->Begin(target); !began) {
    return Failed(error, began.cause == FileResult::Host ? DosErrorOf(began.hostError) : ERROR_ACCESS_DENIED);
  }
  return Register({-1, std::move(replacement), false}, error);
}

namespace {

std::optional<LzHandle> TakeHandle(int handle) {
  std::lock_guard lock(gMutex);
  const auto it = Handles().find(handle);
  if (it == Handles().end()) return std::nullopt;
  LzHandle h = std::move(it->second);
  Handles().erase(it);
  return h;
}

}  // namespace

bool LzCloseInto(int handle, ReplacementBatch& batch, struct stat* staged) {
  std::optional<LzHandle> h = TakeHandle(handle);
  if (!h) return false;
  if (!h->replacement) {
    ::close(h->fd);
    return false;
  }
  if (h->failed) {
    h->replacement->Abandon();
    return false;
  }
  return static_cast<bool>(batch.Add(*h->replacement, staged));
}

bool LzCloseChecked(int handle, Durability durability) {
  std::optional<LzHandle> taken = TakeHandle(handle);
  if (!taken) return false;
  LzHandle& h = *taken;
  if (!h.replacement) {
    ::close(h.fd);
    return true;
  }
  if (h.failed) {
    h.replacement->Abandon();
    return false;
  }
  return static_cast<bool>(h.replacement->Commit(durability));
}

int LZOpenFile(std::string_view fileName, OFSTRUCT& reOpenBuff, std::uint16_t style) {
  int error = ERROR_SUCCESS;
  int handle = HFILE_ERROR;
  const ResolvedPath r = ResolveDosPath(fileName);
  if (style != OF_READ && style != OF_CREATE) {
    error = ERROR_INVALID_ACCESS;
  } else if (r.error != ERROR_SUCCESS) {
    error = r.error;
  } else if (r.isDirectory) {
    error = ERROR_ACCESS_DENIED;
  } else if (style == OF_READ) {
    handle = r.exists ? LzOpenHostForReading(r.host, &error) : Failed(&error, ERROR_FILE_NOT_FOUND);
  } else if (!DriveWritable(r.drive)) {
    error = ERROR_ACCESS_DENIED;  // a disc, or the host's own folders through Z:
  } else {
    handle = LzCreateHost(r.host, &error);
  }
  reOpenBuff.nErrCode = static_cast<std::uint16_t>(error);
  reOpenBuff.szPathName = r.error == ERROR_SUCCESS ? FormatDosPath(r.drive.letter, r.parts) : std::string();
  return handle;
}

namespace {

// Sources this large are written out by a second thread while the next bytes are made.
constexpr off_t kWriteInBackgroundFrom = 1 << 20;

// Runs `copy` from the descriptor of a reading handle to that of a creating one; a failure
// marks the destination so that closing it keeps the old file.
template <typename Copy>
std::int32_t Transfer(int source, int dest, Copy copy) {
  int in = -1;
  FileReplacement* out = nullptr;
  {
    std::lock_guard lock(gMutex);
    const auto s = Handles().find(source);
    if (s == Handles().end() || s->second.replacement) return LZERROR_BADINHANDLE;
    const auto d = Handles().find(dest);
    if (d == Handles().end() || !d->second.replacement) return LZERROR_BADOUTHANDLE;
    in = s->second.fd;
    out = d->second.replacement.get();
  }
  FdSource from(in);
  ReplacementSink to(*out);
  LzResult result;
  struct stat st {};
  if (::fstat(in, &st) == 0 && st.st_size >= kWriteInBackgroundFrom) {
    BackgroundSink background(to);
    result = copy(in, from, background);
    if (!background.Finish() && result.status == LzStatus::Ok) result.status = LzStatus::WriteError;
  } else {
    result = copy(in, from, to);
  }
  if (result.status != LzStatus::Ok) {
    std::lock_guard lock(gMutex);
    const auto d = Handles().find(dest);
    if (d != Handles().end()) d->second.failed = true;
    return LzErrorOf(result.status);
  }
  return static_cast<std::int32_t>(std::min<std::uint64_t>(result.written, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::int32_t LZCopy(int source, int dest) {
  return Transfer(source, dest, [](int, ByteSource& from, ByteSink& to) { return CopyExpanding(from, to); });
}

std::int32_t LzCompressCopy(int source, int dest, char lastChar, LzEffort effort) {
  return Transfer(source, dest, [lastChar, effort](int in, ByteSource& from, ByteSink& to) {
    struct stat st {};
    if (::fstat(in, &st) != 0) return LzResult{LzStatus::ReadError, 0};
    // The header holds the expanded length in 32 bits.
    if (static_cast<std::uint64_t>(st.st_size) > std::numeric_limits<std::uint32_t>::max())
      return LzResult{LzStatus::TooLarge, 0};
    const auto length = static_cast<std::uint32_t>(st.st_size);
    return LzResult{CompressSzdd(from, length, lastChar, to, effort), length};
  });
}

void LZClose(int handle) { LzCloseChecked(handle); }

}  // namespace w16
