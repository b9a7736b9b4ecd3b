/*
 * Centres a dialog through CentreWindow's mode 0 once the base class's set-up has run.
 */
#include "common/centred_dialog.h"

#include "common/centre_window.h"

CentredDialog::CentredDialog(w16::WindowObject* parent, int templateId) : w16::DialogObject(parent, templateId) {}

void CentredDialog::SetupWindow() {
  w16::DialogObject::SetupWindow();
  CentreWindow(Handle(), 0);
}
