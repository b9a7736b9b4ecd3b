#include "installer/copy_engine.h"

#include "common/numbers.h"
#include "common/pump_message.h"
#include "common/text_composer.h"
#include "installer/script.h"
#include "installer/setup_dialog.h"
#include "platform/framework/application.h"
#include "platform/kernel/code_pages.h"
#include "platform/kernel/dos_file.h"
#include "platform/kernel/windows_dirs.h"
#include "platform/lz/lz.h"
#include "platform/trace/trace.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"
#include "installer/resources/setup_ids.h"  // last: its IDOK and IDCANCEL are macros

using namespace w16;

namespace {

constexpr std::size_t kDirectorySize = 81;  // GetWindowsDirectory, GetSystemDirectory

void ReportCopyProblem(SetupDialog& setupDialog, const char* problem, const std::string& name) {
  TextComposer(problem, "\r\n", name);
  MessageBox(setupDialog.Handle(), std::string(ComposedText()), "Error", MB_OK | MB_ICONEXCLAMATION);
}

std::string UpperCase(std::string text) {
  for (char& c : text) c = UpCaseChar(c);
  return text;
}

// The last-write stamp of a file, or nothing when it cannot be opened.
std::optional<DosStamp> FileStamp(const std::string& path) {
  const int handle = DosOpenRead(AnsiToOem(path));
  if (handle < 0) return std::nullopt;
  DosStamp stamp;
  const bool known = DosGetFileTime(handle, stamp);
  DosClose(handle);
  return known ? std::optional(stamp) : std::nullopt;
}

// One synchronous expanding copy; the number of bytes written or a negative LZ error. The
// LZ layer writes beside the destination and renames only a complete file in, so a failed
// copy leaves whatever was there.
std::int32_t ExpandFile(const std::string& source, const std::string& dest) {
  OFSTRUCT sourceInfo, destInfo;
  const int from = LZOpenFile(source, sourceInfo, OF_READ);
  if (from < 0) return LZERROR_BADINHANDLE;
  const int to = LZOpenFile(dest, destInfo, OF_CREATE);
  if (to < 0) {
    LZClose(from);
    return LZERROR_BADOUTHANDLE;
  }
  const std::int32_t result = LZCopy(from, to);
  LZClose(from);
  LZClose(to);
  return result;
}

// The source and destination of one [Files] entry, upper-cased, or nothing when the entry
// names no place that fits the installer's paths.
struct EntryPaths {
  std::string source;
  std::string dest;
};

std::optional<EntryPaths> EntryPathsOf(const SetupDialog& setupDialog, const std::string& key,
                                       const std::string& value) {
  const std::string source = setupDialog.state.sourceDir + key;
  const std::optional<std::string> dest = ResolveDestination(value, setupDialog.state.destDir);
  if (!dest || source.size() > kPathRoom || dest->size() > kPathRoom) return std::nullopt;
  return EntryPaths{UpperCase(source), UpperCase(*dest)};
}

}  // namespace

std::optional<std::string> ResolveDestination(const std::string& value, const std::string& destDir) {
  if (value.size() < 2 || value[0] != '$') return std::nullopt;
  std::string directory;
  switch (UpCaseChar(value[1])) {
    case 'D': directory = destDir; break;
    case 'W': directory = GetWindowsDirectory(kDirectorySize); break;
    case 'S': directory = GetSystemDirectory(kDirectorySize); break;
    default: return std::nullopt;
  }
  return directory + value.substr(2);
}

void CopyOneFile(SetupDialog& setupDialog, const std::string& dest, const std::string& source) {
  const std::optional<DosStamp> sourceStamp = FileStamp(source);
  if (!sourceStamp) {
    ReportCopyProblem(setupDialog, "Cannot open source file:", source);
    return;
  }
  const std::optional<DosStamp> destStamp = FileStamp(dest);
  if (destStamp && *sourceStamp <= *destStamp) return;
  const std::int32_t result = ExpandFile(source, dest);
  Trace("copy", {TraceField::Text("source", source), TraceField::Text("dest", dest), TraceField::Number("result", result)});
  if (result < 0) ReportCopyProblem(setupDialog, "Cannot copy file:", dest);
}

void CopyFiles(SetupDialog& setupDialog) {
  setupDialog.copyDialog = std::make_unique<CopyProgressDialog>(&setupDialog);
  CopyProgressDialog& copyDialog = *setupDialog.copyDialog;
  if (!Application::Current()->MakeWindow(copyDialog)) return;
  const std::vector<std::string> keys = ReadFileKeys(setupDialog.state);
  if (keys.empty()) {
    copyDialog.CloseWindow(IDCANCEL);
    return;
  }
  copyDialog.SetProgressRange(static_cast<std::int16_t>(keys.size()));
  std::int16_t done = 0;
  for (const std::string& key : keys) {
    const std::string value = ReadFileValue(setupDialog.state, key);
    if (value.empty()) continue;
    if (const std::optional<EntryPaths> paths = EntryPathsOf(setupDialog, key, value)) {
      if (copyDialog.IsOpen()) {
        SetDlgItemText(copyDialog.Handle(), IDC_FROM, paths->source);
        SetDlgItemText(copyDialog.Handle(), IDC_TO, paths->dest);
      }
      CopyOneFile(setupDialog, paths->dest, paths->source);
    } else {
      // Never a previous entry's destination, never a cut name: the entry as written.
      ReportCopyProblem(setupDialog, "Cannot copy file:", value);
    }
    ++done;
    if (copyDialog.IsOpen()) copyDialog.SetProgressPosition(done);
    PumpMessage();
    if (!setupDialog.IsOpen()) return;
  }
  if (copyDialog.IsOpen()) copyDialog.CloseWindow(IDCANCEL);
}
