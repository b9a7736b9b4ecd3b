/*
 * Turns the name box's text into a request for the dialog, without changing directory or showing
 * messages itself. Text with wildcards is split into a directory and patterns. Other text is
 * resolved as a path, first as typed and then, if nothing is there, with the default extension;
 * the record's flags decide what a missing file or path leads to.
 */
#include "platform/commdlg/typed_name.h"

#include "platform/commdlg/chosen_file.h"
#include "platform/commdlg/commdlg.h"
#include "platform/commdlg/file_filter.h"
#include "platform/kernel/dos_errors.h"
#include "platform/kernel/dos_path.h"
#include "platform/kernel/dos_resolver.h"
#include "platform/kernel/profile_document.h"

namespace w16 {

namespace {

// Where the last name begins: after the last separator or the drive's colon.
std::size_t NameStart(std::string_view text) {
  // In c:\docs\a.txt the name starts at 8, in c:a.txt at 2.
  const std::size_t at = text.find_last_of("\\/:");
  return at == std::string_view::npos ? 0 : at + 1;
}

TypedName Request(NameRequest request) { return {request, {}, {}, 0, {}}; }

TypedName ReadPatterns(std::string_view text) {
  const std::size_t nameAt = NameStart(text);
  TypedName t = Request(NameRequest::Patterns);
  t.directory = std::string(text.substr(0, nameAt));
  t.patterns = std::string(text.substr(nameAt));
  const auto patterns = SplitPatterns(t.patterns);
  // Only the part after the last separator holds patterns, so *.txt;c:\*.doc is refused: its
  // directory part would be *.txt;c:\.
  if (HasWildcard(t.directory) || patterns.empty()) return Request(NameRequest::Invalid);
  for (const auto& p : patterns) {
    if (!ParseDosPath(p, true) || p.find_first_of("\\/:") != std::string::npos) return Request(NameRequest::Invalid);
  }
  return t;
}

TypedName FailureOf(int error) {
  if (error == ERROR_INVALID_DRIVE) return Request(NameRequest::NoDrive);
  if (error == ERROR_NOT_READY) return Request(NameRequest::NotReady);
  return Request(NameRequest::NoPath);
}

TypedName DirectoryRequest(char drive, const std::vector<std::string>& parts) {
  TypedName t = Request(NameRequest::Directory);
  t.directory = FormatDosPath(drive, parts);
  return t;
}

}  // namespace

TypedName ReadTypedName(std::string_view typed, std::string_view defExt, DWORD flags) {
  const std::string_view text = TrimBlanks(typed);
  if (text.empty()) return Request(NameRequest::Nothing);
  if (HasWildcard(text)) return ReadPatterns(text);

  char drive = 0;
  std::vector<std::string> parts;
  if (!AbsoluteParts(text, drive, parts)) return Request(NameRequest::Invalid);
  ResolvedPath r = ResolveAbsolute(drive, parts);
  if (r.error == ERROR_INVALID_DRIVE || r.error == ERROR_NOT_READY) return FailureOf(r.error);
  if (r.error == ERROR_SUCCESS && r.isDirectory) return DirectoryRequest(drive, r.parts);

  const std::string_view name = text.substr(NameStart(text));
  if (name.empty() || parts.empty()) {
    return r.error == ERROR_SUCCESS ? Request(NameRequest::Invalid) : FailureOf(r.error);
  }
  // The default extension completes what the user left off; it never turns a file that is
  // there (a host program has no extension) into one that is not.
  if (r.error != ERROR_SUCCESS || !r.exists) {
    parts.back() = WithDefaultExtension(name, defExt);
    r = ResolveAbsolute(drive, parts);
  }
  if (r.error != ERROR_SUCCESS) {
    // Without this flag a file in a missing directory is still taken, with the parts built here.
    if (flags & OFN_PATHMUSTEXIST) return FailureOf(r.error);
  } else if (r.isDirectory) {
    return DirectoryRequest(drive, r.parts);
  } else if (!r.exists && (flags & OFN_FILEMUSTEXIST)) {
    return Request(NameRequest::NoFile);
  }
  // A missing file with OFN_FILEMUSTEXIST has already returned, so the question comes up only
  // without that flag.
  const bool ask = r.error == ERROR_SUCCESS && !r.exists && (flags & OFN_CREATEPROMPT);
  TypedName t = Request(ask ? NameRequest::NewFile : NameRequest::File);
  t.drive = drive;
  t.parts = r.error == ERROR_SUCCESS ? r.parts : parts;
  return t;
}

}  // namespace w16
