// w16 expand and w16 compress: the LZ expansion on host paths, and its counterpart that
// makes the compressed files of a distribution disk.

#include <cctype>
#include <cstdio>
#include <string>

#include "platform/cli/commands.h"
#include "platform/kernel/dos_errors.h"
#include "platform/lz/lz.h"
#include "platform/lz/lz_host.h"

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

// Opens both files and runs the copy; the destination is replaced only when all went well.
template <typename Copy>
int Run(const char* command, const Args& args, Copy copy) {
  if (args.size() != 2) return Fail(command, "takes a source and a destination file");
  const std::string& src = args[0];
  const std::string& dst = args[1];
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
  const bool placed = LzCloseChecked(out);
  if (result < 0) return Fail(command, CopyProblem(result, src, dst) + "; '" + dst + "' is left as it was");
  if (!placed) return Fail(command, "cannot write '" + dst + "'; it is left as it was");
  return 0;
}

// The character the compressed file's name leaves out: the last of the source's name, in
// upper case as DOS names are.
char LastNameChar(const std::string& path) {
  const auto slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return name.empty() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(name.back())));
}

}  // namespace

int RunExpand(const Args& args) {
  return Run("expand", args, [](int in, int out, const std::string&) { return LZCopy(in, out); });
}

int RunCompress(const Args& args) {
  return Run("compress", args,
             [](int in, int out, const std::string& src) { return LzCompressCopy(in, out, LastNameChar(src)); });
}

}  // namespace w16::cli
