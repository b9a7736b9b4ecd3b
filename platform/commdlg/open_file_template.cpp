// The open-file dialog's template. The table compiled from open_file.rc registers itself
// when its object is linked, but an object of the static library that nothing refers to
// is left out of a program. Compiled as part of this file, the table comes with the code
// that asks for the template, so every program that shows the dialog carries it.
#include "w16_open_file_template_open_file_rc.cpp"

#include "platform/commdlg/open_file_dialog.h"
#include "platform/commdlg/open_file_ids.h"

namespace w16 {

const DialogTemplate* OpenFileTemplate() { return FindDialogTemplate(IDD_OPEN_FILE); }

}  // namespace w16
