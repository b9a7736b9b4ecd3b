#pragma once
// What a dialog keeps beside its window (internal).

#include "platform/user/dialog.h"

namespace w16 {

struct DialogState {
  DLGPROC proc;
  HFONT font = nullptr;  // the template's font, freed with the dialog
  SIZE baseUnits;
  HWND savedFocus;  // the control to give the focus back to on activation
  int defaultId = 0;  // set by DM_SETDEFID; 0: the default push button's
  bool modal = false;
  bool ended = false;
  int result = 0;
  ~DialogState();
};

DialogState* FindDialogState(HWND hwnd);

}  // namespace w16
