// w16 expand and w16 compress: the LZ expansion on host paths, and its counterpart that
// makes the compressed files of a distribution disk, as small as the format allows unless
// --fast is asked for. Either takes one source and its
// destination file, or many sources and the folder they go into, in one process, as a
// distribution disk of thousands of files is made and read.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/cli/commands.h"
#include "platform/kernel/atomic_file.h"
#include "platform/kernel/dos_errors.h"
#include "platform/lz/lz.h"
#include "platform/lz/lz_host.h"
#include "platform/lz/szdd_format.h"

namespace w16::cli {

namespace {

int Fail(const char* command, const std::string& message) {
  std::fprintf(stderr, "w16 %s: %s\n", command, message.c_str());
  return 1;
}

std::string OpenProblem(int dosError) {
  switch (dosError) {
    case ERROR_FILE_NOT_FOUND: return "does not exist";
    case ERROR_PATH_NOT_FOUND: return "its folder does not exist";
    default: return "access denied (a folder, a device, or a read-only file or folder)";
  }
}

std::string CopyProblem(std::int32_t code, const std::string& src, const std::string& dst) {
  switch (code) {
    case LZERROR_READ: return "cannot read '" + src + "', or its compressed data is damaged or cut short";
    case LZERROR_UNKNOWNALG: return "'" + src + "' is compressed with a method other than A";
    case LZERROR_BADVALUE: return "'" + src + "' is too large for the compressed format (4 GB or more)";
    default: return "cannot write '" + dst + "' (disk full?)";
  }
}

bool IsFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Whether writing dst would replace src itself (the same name, or a link to it): the
// source would be lost for its own compressed or expanded form.
bool SameFile(const std::string& src, const std::string& dst) {
  struct stat a {}, b {};
  return ::stat(src.c_str(), &a) == 0 && ::stat(WriteTarget(dst).c_str(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

std::string BaseName(const std::string& path) {
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  const auto slash = p.find_last_of('/');
  return slash == std::string::npos ? p : p.substr(slash + 1);
}

// The options before the files: each taken off args when it is there.
bool TakeOption(Args& args, std::string_view option) {
  const auto end = std::find_if(args.begin(), args.end(), [](const std::string& a) { return !a.starts_with("--"); });
  const auto at = std::find(args.begin(), end, option);
  if (at == end) return false;
  args.erase(at);
  return true;
}

// Whether the files made are on the disk when the command ends (--sync), or reach it in
// the system's own time, as those of cp and the general-purpose expanders do: the sources
// stay, so a crash soon after loses nothing that cannot be made again.
Durability DurabilityAsked(Args& args) { return TakeOption(args, "--sync") ? Durability::Durable : Durability::Deferred; }

// Opens both files and runs the copy; the destination is replaced only when all went well.
template <typename Copy>
int CopyOne(const char* command, const std::string& src, const std::string& dst, Durability durability, Copy copy) {
  if (SameFile(src, dst)) return Fail(command, "'" + dst + "' is the source itself; it is left as it was");
  int error = 0;
  const int in = LzOpenHostForReading(src, &error);
  if (in == HFILE_ERROR) return Fail(command, "cannot read '" + src + "': " + OpenProblem(error));
  const int out = LzCreateHost(dst, &error);
  if (out == HFILE_ERROR) {
    LZClose(in);
    return Fail(command, "cannot write '" + dst + "': " + OpenProblem(error));
  }
  const std::int32_t result = copy(in, out, src);
  LZClose(in);
  const bool placed = LzCloseChecked(out, durability);
  if (result < 0) return Fail(command, CopyProblem(result, src, dst) + "; '" + dst + "' is left as it was");
  if (!placed) return Fail(command, "cannot write '" + dst + "'; it is left as it was");
  return 0;
}

// SRC DST, or SRC... FOLDER: each source then goes to the folder under the name
// nameInFolder gives it. A failed file is reported and the others go on; the status is 1
// when any failed.
template <typename NameInFolder, typename Copy>
int Run(const char* command, Args args, NameInFolder nameInFolder, Copy copy) {
  const Durability durability = DurabilityAsked(args);
  if (args.size() < 2) return Fail(command, "takes a source and a destination file, or sources and a folder");
  const std::string& last = args.back();
  const bool intoFolder = IsFolder(last);
  if (!intoFolder && args.size() > 2)
    return Fail(command, "'" + last + "' is not a folder: many sources go into an existing folder");
  int status = 0;
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    const std::string& src = args[i];
    const std::string dst = intoFolder ? last + "/" + nameInFolder(src) : last;
    if (CopyOne(command, src, dst, durability, copy) != 0) status = 1;
  }
  return status;
}

// The character the compressed file's name leaves out: the last of the source's name, in
// upper case as DOS names are.
char LastNameChar(const std::string& path) {
  const std::string name = BaseName(path);
  return name.empty() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(name.back())));
}

// A distribution disk's name for a compressed file: the last character made "_"
// (APP.EXE -> APP.EX_), the header keeping the character it replaced.
std::string CompressedName(const std::string& src) {
  std::string name = BaseName(src);
  if (!name.empty()) name.back() = '_';
  return name;
}

// The character a compressed file's header keeps for its name, or 0 (none kept, or no
// compressed file).
char StoredLastChar(const std::string& path) {
  std::uint8_t head[szdd::kHeaderSize];
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return 0;
  const ssize_t n = ::pread(fd, head, sizeof head, 0);
  ::close(fd);
  if (n != static_cast<ssize_t>(sizeof head) || !std::equal(szdd::kSignature.begin(), szdd::kSignature.end(), head))
    return 0;
  return static_cast<char>(head[szdd::kLastCharOffset]);
}

// A compressed file's name with its last character back (APP.EX_ -> APP.EXE), when the
// name ends in "_" and the header kept one; every other name stays.
std::string ExpandedName(const std::string& src) {
  std::string name = BaseName(src);
  const char kept = !name.empty() && name.back() == '_' ? StoredLastChar(src) : 0;
  if (kept != 0 && kept != '/') name.back() = kept;
  return name;
}

}  // namespace

int RunExpand(const Args& args) {
  return Run("expand", args, ExpandedName, [](int in, int out, const std::string&) { return LZCopy(in, out); });
}

int RunCompress(const Args& args) {
  // --fast: each item the longest match at its place, as earlier versions wrote, at several
  // times the speed of the smallest output.
  Args files = args;
  const LzEffort effort = TakeOption(files, "--fast") ? LzEffort::Fast : LzEffort::Smallest;
  return Run("compress", files, CompressedName, [effort](int in, int out, const std::string& src) {
    return LzCompressCopy(in, out, LastNameChar(src), effort);
  });
}

}  // namespace w16::cli
