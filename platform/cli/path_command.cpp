// w16 path: the host path of a DOS path.

#include <cstdio>

#include "platform/cli/commands.h"
#include "platform/kernel/code_pages.h"
#include "platform/kernel/dos_errors.h"
#include "platform/kernel/dos_path.h"
#include "platform/kernel/dos_resolver.h"

namespace w16::cli {

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "w16 path: %s\n", message.c_str());
  return 1;
}

}  // namespace

int RunPath(const Args& args) {
  if (args.size() != 1) return Fail("takes one DOS path");
  if (!W16IniUsable("path")) return 1;
  // The operand comes from the host as UTF-8 while DOS paths are parsed as ANSI. A name without an
  // ANSI form is refused below, before *ansi is read.
  const auto ansi = HostNameToAnsi(args[0]);
  if (!ansi || !ParseDosPath(*ansi)) return Fail("'" + args[0] + "' is not a DOS path");
  const ResolvedPath r = ResolveDosPath(*ansi, DosNameNeed::HostOnly);
  // The letter may be zero, so the messages then fall back to words instead of printing a NUL.
  const std::string drive = r.drive.letter ? std::string{r.drive.letter, ':'} : "its drive";
  // Only success writes to stdout; each failure goes through Fail to stderr with status 1, so a
  // script can take the output as the path.
  switch (r.error) {
    case ERROR_SUCCESS:
      std::printf("%s\n", r.host.c_str());
      return 0;
    case ERROR_INVALID_DRIVE: return Fail("'" + args[0] + "': the drive is not mapped");
    case ERROR_NOT_READY: return Fail("'" + args[0] + "': drive " + drive + " is not ready (no disc)");
    default: return Fail("'" + args[0] + "': a folder on the way does not exist or leaves " + drive);
  }
}

}  // namespace w16::cli
