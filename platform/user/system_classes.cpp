/*
 * Registers the window classes that the platform supplies, pairing each name with its window
 * procedure, extra bytes and background. The work is done once, and later calls return at once.
 * The names of the five controls are kept in one table, which also answers whether a class is a
 * system control; the dialog, menu and combo list classes aren't in it.
 */
#include "platform/user/system_classes.h"

#include "platform/gdi/sys_colors.h"
#include "platform/user/combo_state.h"
#include "platform/user/dialog.h"

namespace w16 {

namespace {
// RegisterSystemClasses picks names by index, so a change of order here must be matched there.
constexpr const char* kControlClasses[] = {"BUTTON", "STATIC", "EDIT", "LISTBOX", "COMBOBOX"};
}

// The comparison is exact, so "button" isn't recognised; the name must be in the registered upper
// case.
bool IsSystemControlClass(const std::string& registeredName) {
  for (const char* name : kControlClasses)
    if (registeredName == name) return true;
  return false;
}

void RegisterSystemClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  auto add = [](const char* name, WNDPROC proc, int extra, int background) {
    WNDCLASS wc;
    wc.lpszClassName = name;
    wc.lpfnWndProc = std::move(proc);
    wc.cbWndExtra = extra;
    wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
    wc.hCursor = HCURSOR(1);
    // A brush handle here can hold a system colour index plus one. The offset keeps colour index 0
    // distinct from 0, which stands for no background brush.
    wc.hbrBackground = background ? reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(background)) : nullptr;
    RegisterClass(wc);
  };
  add(kControlClasses[0], ButtonProc, 0, 0);
  add(kControlClasses[1], StaticProc, 0, 0);
  add(kControlClasses[2], EditProc, 0, COLOR_WINDOW + 1);
  add(kControlClasses[3], ListBoxProc, 0, COLOR_WINDOW + 1);
  add(kControlClasses[4], ComboBoxProc, 0, COLOR_WINDOW + 1);
  add(kDialogClass.c_str(), DefDlgProc, DLGWINDOWEXTRA, COLOR_WINDOW + 1);
  add(kMenuClass.c_str(), PopupMenuProc, 0, COLOR_MENU + 1);
  add(kComboListClass.c_str(), ComboListProc, 0, COLOR_WINDOW + 1);
}

}  // namespace w16
