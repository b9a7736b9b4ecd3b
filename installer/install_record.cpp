/*
 * Forwards the installation's steps to a record writer held in the shared state. OpenInstallRecord
 * must come first; until it succeeds the pointer stays null and the other notes quietly do
 * nothing, so callers need not check.
 */
#include "installer/install_record.h"

#include "platform/kernel/dos_errors.h"
#include "platform/kernel/dos_resolver.h"
#include "platform/trace/trace.h"

void OpenInstallRecord(InstallState& state) {
  if (state.productName.empty()) return;
  auto record = std::make_shared<w16::InstallRecordWriter>();
  if (const w16::FileResult opened = record->Open(state.productName, state.destDir, HostFileOf(state.destDir)); !opened) {
    // The installation goes on: the product can still be used, only not uninstalled.
    w16::Trace("install-record", {w16::TraceField::Text("name", state.productName),
                                  w16::TraceField::Text("result", opened.Text())});
    return;
  }
  // Stored only once open, so a failed open leaves no half-usable writer behind.
  state.record = std::move(record);
}

std::string HostFileOf(const std::string& dosPath) {
  const w16::ResolvedPath r = w16::ResolveDosPath(dosPath, w16::DosNameNeed::HostOnly);
  return r.error == w16::ERROR_SUCCESS ? r.host : std::string();
}

void RecordInstalledFile(const InstallState& state, const std::string& hostPath, const struct stat& content,
                         bool created) {
  // HostFileOf gives an empty path for a name it cannot resolve; such a file is not noted.
  if (!state.record || hostPath.empty()) return;
  // Widened to 64 bits before multiplying; 2 s and 5 ns give 2000000005.
  const std::int64_t stampNs = static_cast<std::int64_t>(content.st_mtim.tv_sec) * 1000000000 + content.st_mtim.tv_nsec;
  state.record->AddFile({hostPath, static_cast<std::uint64_t>(content.st_size), stampNs, created});
}

void FlushInstallRecord(const InstallState& state) {
  if (state.record) state.record->Flush();
}

void RecordCreatedGroup(const InstallState& state, const std::string& title) {
  if (state.record) state.record->AddGroup(title);
}

void RecordAddedItem(const InstallState& state, const std::string& group, const std::string& name) {
  if (state.record) state.record->AddItem(group, name);
}
