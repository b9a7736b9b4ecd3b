#include "installer/copy_engine.h"

#include <sys/stat.h>

#include "common/numbers.h"
#include "common/pump_message.h"
#include "common/text_composer.h"
#include "installer/install_record.h"
#include "installer/script.h"
#include "installer/setup_dialog.h"
#include "platform/framework/application.h"
#include "platform/kernel/code_pages.h"
#include "platform/kernel/dos_errors.h"
#include "platform/kernel/dos_file.h"
#include "platform/kernel/windows_dirs.h"
#include "platform/lz/lz.h"
#include "platform/lz/lz_host.h"
#include "platform/trace/trace.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"
#include "installer/resources/setup_ids.h"  // last: its IDOK and IDCANCEL are macros

using namespace w16;

namespace {

constexpr std::size_t kDirectorySize = 81;  // GetWindowsDirectory, GetSystemDirectory
// Copies put in place together at most: bounds what a crash leaves beside the targets and
// what the user waits for at the end.
constexpr std::size_t kBatchFiles = 256;

std::string UpperCase(std::string text) {
  for (char& c : text) c = UpCaseChar(c);
  return text;
}

// The last-write stamp of a file; nothing, with the DOS error, when it cannot be opened.
std::optional<DosStamp> FileStamp(const std::string& path, int* error = nullptr) {
  const int handle = DosOpenRead(AnsiToOem(path), error);
  if (handle < 0) return std::nullopt;
  DosStamp stamp;
  const bool known = DosGetFileTime(handle, stamp);
  DosClose(handle);
  return known ? std::optional(stamp) : std::nullopt;
}

// One synchronous expanding copy into the batch; the number of bytes written or a negative
// LZ error. The new content waits beside the destination, so a failed copy leaves
// whatever was there. staged: the new content's size and stamp.
std::int32_t ExpandFile(const std::string& source, const std::string& dest, ReplacementBatch& batch,
                        struct stat& staged) {
  OFSTRUCT sourceInfo, destInfo;
  const int from = LZOpenFile(source, sourceInfo, OF_READ);
  if (from < 0) return LZERROR_BADINHANDLE;
  const int to = LZOpenFile(dest, destInfo, OF_CREATE);
  if (to < 0) {
    LZClose(from);
    return LZERROR_BADOUTHANDLE;
  }
  std::int32_t result = LZCopy(from, to);
  LZClose(from);
  if (!LzCloseInto(to, batch, &staged) && result >= 0) result = LZERROR_WRITE;
  return result;
}

// The source and destination of one [Files] entry, upper-cased, or nothing when the entry
// names no place that fits the installer's paths.
struct EntryPaths {
  std::string source;
  std::string dest;
};

std::optional<EntryPaths> EntryPathsOf(const InstallState& state, const std::string& key, const std::string& value) {
  const std::string source = state.sourceDir + key;
  const std::optional<std::string> dest = ResolveDestination(value, state.destDir);
  if (!dest || source.size() > kPathRoom || dest->size() > kPathRoom) return std::nullopt;
  return EntryPaths{UpperCase(source), UpperCase(*dest)};
}

// The copy as the user watches it: the copy dialog shows each entry and the progress, and
// each failure is a message box owned by the main dialog.
class DialogReporter final : public InstallReporter {
 public:
  explicit DialogReporter(SetupDialog& setupDialog) : setupDialog_(setupDialog) {}

  void Problem(const std::string& problem, const std::string& name) override {
    // Once the user has closed setup, the copies already made are still put in place, but
    // nothing more is shown: the trace has each copy's result.
    if (!setupDialog_.IsOpen()) return;
    TextComposer(problem, "\r\n", name);
    MessageBox(setupDialog_.Handle(), std::string(ComposedText()), "Error", MB_OK | MB_ICONEXCLAMATION);
  }
  void Starting(std::int16_t total) override { copyDialog().SetProgressRange(total); }
  void Copying(const std::string& source, const std::string& dest) override {
    if (!copyDialog().IsOpen()) return;
    SetDlgItemText(copyDialog().Handle(), IDC_FROM, source);
    SetDlgItemText(copyDialog().Handle(), IDC_TO, dest);
  }
  bool Handled(std::int16_t done) override {
    if (copyDialog().IsOpen()) copyDialog().SetProgressPosition(done);
    PumpMessage();
    return setupDialog_.IsOpen();
  }

 private:
  CopyProgressDialog& copyDialog() { return *setupDialog_.copyDialog; }
  SetupDialog& setupDialog_;
};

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

void PutInPlace(const InstallState& state, InstallReporter& reporter, PendingCopies& pending) {
  FlushInstallRecord(state);
  for (const std::size_t failed : pending.files.Commit()) reporter.Problem("Cannot copy file:", pending.dests[failed]);
  pending.dests.clear();
}

void CopyOneFile(const InstallState& state, InstallReporter& reporter, PendingCopies& pending, const std::string& dest,
                 const std::string& source) {
  int sourceError = ERROR_SUCCESS;
  const std::optional<DosStamp> sourceStamp = FileStamp(source, &sourceError);
  if (!sourceStamp) {
    // A source that is there but is no file (a FIFO or device on the disc, a folder) can
    // be opened by no one: it is a file that cannot be copied, not a missing one.
    reporter.Problem(sourceError == ERROR_ACCESS_DENIED ? "Cannot copy file:" : "Cannot open source file:", source);
    return;
  }
  const std::string destHost = HostFileOf(dest);
  // A destination named twice: the first copy must be in place before the stamps tell
  // whether the second is newer.
  if (!destHost.empty() && pending.files.Holds(destHost)) PutInPlace(state, reporter, pending);
  const std::optional<DosStamp> destStamp = FileStamp(dest);
  if (destStamp && *sourceStamp <= *destStamp) return;
  struct stat before {};
  const bool existed = !destHost.empty() && ::lstat(destHost.c_str(), &before) == 0;
  struct stat staged {};
  const std::int32_t result = ExpandFile(source, dest, pending.files, staged);
  Trace("copy", {TraceField::Text("source", source), TraceField::Text("dest", dest), TraceField::Number("result", result)});
  if (result < 0) {
    reporter.Problem("Cannot copy file:", dest);
    return;
  }
  pending.dests.push_back(dest);
  RecordInstalledFile(state, destHost, staged, !existed);
}

void CopyFileEntries(const InstallState& state, InstallReporter& reporter) {
  const std::vector<std::string> keys = ReadFileKeys(state);
  if (keys.empty()) return;
  reporter.Starting(static_cast<std::int16_t>(keys.size()));
  PendingCopies pending;
  std::int16_t done = 0;
  for (const std::string& key : keys) {
    if (pending.dests.size() >= kBatchFiles) PutInPlace(state, reporter, pending);
    const std::string value = ReadFileValue(state, key);
    if (value.empty()) continue;
    if (const std::optional<EntryPaths> paths = EntryPathsOf(state, key, value)) {
      reporter.Copying(paths->source, paths->dest);
      CopyOneFile(state, reporter, pending, paths->dest, paths->source);
    } else {
      // Never a previous entry's destination, never a cut name: the entry as written.
      reporter.Problem("Cannot copy file:", value);
    }
    ++done;
    if (!reporter.Handled(done)) break;
  }
  PutInPlace(state, reporter, pending);
}

void CopyFiles(SetupDialog& setupDialog) {
  setupDialog.copyDialog = std::make_unique<CopyProgressDialog>(&setupDialog);
  if (!Application::Current()->MakeWindow(*setupDialog.copyDialog)) return;
  OpenInstallRecord(setupDialog.state);
  DialogReporter reporter(setupDialog);
  CopyFileEntries(setupDialog.state, reporter);
  // Closed during the copy: the copy dialog went with the main dialog.
  if (!setupDialog.IsOpen()) return;
  if (setupDialog.copyDialog->IsOpen()) setupDialog.copyDialog->CloseWindow(IDCANCEL);
}
