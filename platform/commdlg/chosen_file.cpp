/*
 * Completes a typed name with the default extension and writes a chosen path back into the
 * open-file record.
 */
#include "platform/commdlg/chosen_file.h"

#include "platform/kernel/dos_path.h"
#include "platform/kernel/text_room.h"

namespace w16 {

std::string WithDefaultExtension(std::string_view name, std::string_view defExt) {
  if (name.ends_with('.')) return std::string(name.substr(0, name.size() - 1));
  if (defExt.empty() || name.find('.') != std::string_view::npos) return std::string(name);
  return std::string(name) + "." + std::string(defExt);
}

DWORD StoreChosenFile(OPENFILENAME& ofn, char drive, const std::vector<std::string>& parts) {
  const std::string path = UpperAscii(FormatDosPath(drive, parts));
  // Tested before the first assignment, so a refusal leaves the record as it was.
  if (path.size() + 1 > ofn.nMaxFile) return FNERR_BUFFERTOOSMALL;
  const std::size_t nameAt = path.rfind('\\') + 1;
  const std::size_t dot = path.find('.', nameAt);
  // For C:\DIR\A.TXT the name is at 7 and the extension at 9. Without a dot this is the path's
  // length, where substr still gives an empty text.
  const std::size_t extensionAt = dot == std::string::npos ? path.size() : dot + 1;
  const std::string extension = path.substr(extensionAt);

  ofn.lpstrFile = path;
  ofn.lpstrFileTitle = FitRoom(path.substr(nameAt), ofn.nMaxFileTitle);
  ofn.nFileOffset = static_cast<WORD>(nameAt);
  ofn.nFileExtension = static_cast<WORD>(extensionAt);
  // Cleared first, since a reused record may carry the flag from an earlier call.
  ofn.Flags &= ~OFN_EXTENSIONDIFFERENT;
  if (!ofn.lpstrDefExt.empty() && extension != UpperAscii(ofn.lpstrDefExt)) ofn.Flags |= OFN_EXTENSIONDIFFERENT;
  return 0;
}

}  // namespace w16
