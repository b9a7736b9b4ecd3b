#include "platform/shell/shell.h"

#include <string>

#include "platform/kernel/dos_errors.h"
#include "platform/kernel/dos_resolver.h"
#include "platform/kernel/host_search.h"
#include "platform/kernel/process_start.h"
#include "platform/trace/trace.h"

namespace w16 {

namespace {

constexpr char kOpener[] = "xdg-open";
// Any value above 32 tells the program the document is on its way; there is no instance
// of ours to name, the opener is a program of its own.
constexpr std::uint16_t kOpened = 33;

int Open(std::string_view operation, std::string_view file) {
  if (!operation.empty() && operation != "open") return SE_ERR_NOASSOC;
  const ResolvedPath path = ResolveDosPath(file);
  if (path.error != ERROR_SUCCESS && path.error != ERROR_FILE_NOT_FOUND) return SE_ERR_PNF;
  if (!path.exists) return SE_ERR_FNF;
  const std::string opener = SearchHostPath(kOpener);
  if (opener.empty()) return SE_ERR_NOASSOC;
  // The opener gets the host path as one argument: no shell ever sees the name.
  const StartedProcess started = StartDetached({opener, path.host}, "");
  return started.pid < 0 ? SE_ERR_NOASSOC : kOpened;
}

}  // namespace

HINSTANCE ShellExecute(HWND, std::string_view operation, std::string_view file, std::string_view,
                       std::string_view, int) {
  const int result = Open(operation, file);
  Trace("shellexecute", {TraceField::Text("file", file), TraceField::Number("result", result)});
  return HINSTANCE(static_cast<std::uint16_t>(result));
}

}  // namespace w16
