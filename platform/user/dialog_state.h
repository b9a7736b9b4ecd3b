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
  // The template's default is known (defaultId, or none): a push button that wears the
  // border only because it has the focus is not taken for the default.
  bool defaultKnown = false;
  bool modal = false;
  bool ended = false;
  int result = 0;
  ~DialogState();
};

DialogState* FindDialogState(HWND hwnd);
// A control of the dialog gets the focus the way the dialog manager gives it (the first
// control when the dialog opens, Tab, mnemonics): an edit gets its whole text selected, so
// that typing replaces what was there.
void FocusDialogControl(HWND control);
// Called when `focus` has just got the focus: among the push buttons of its dialog the
// heavy border goes to it, or back to the default button when it is no push button.
void MoveDefaultBorder(HWND focus);
// The dialog's default button is fixed when the dialog is made, so that the border moving
// among the buttons does not change which one it returns to.
void RememberDefaultButton(HWND dialog);

}  // namespace w16
