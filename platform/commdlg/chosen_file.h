#pragma once
// The chosen file as the open-file record hands it back (internal).

#include <string>
#include <string_view>
#include <vector>

#include "platform/commdlg/commdlg.h"

namespace w16 {

// The name with ".ext" added when it has no extension of its own; a name ending in a dot
// means "no extension" and only loses the dot.
std::string WithDefaultExtension(std::string_view name, std::string_view defExt);

// Fills lpstrFile, lpstrFileTitle, nFileOffset, nFileExtension and OFN_EXTENSIONDIFFERENT
// with the file `parts` of `drive` names. 0, or FNERR_BUFFERTOOSMALL (the record
// unchanged) when the path does not fit into nMaxFile.
DWORD StoreChosenFile(OPENFILENAME& ofn, char drive, const std::vector<std::string>& parts);

}  // namespace w16
