/*
 * Ties the CTL3D registration to the dialog object's lifetime: the constructor registers the
 * program and routes the colour messages to CTL3D, set-up subclasses the controls, and the
 * destructor unregisters.
 */
#include "common/dialog_3d.h"

#include "platform/ctl3d/ctl3d.h"

Dialog3D::Dialog3D(int templateId) : w16::DialogObject(nullptr, templateId) {
  w16::Ctl3dRegister(w16::GetProgramInstance());
  w16::Ctl3dAutoSubclass(w16::GetProgramInstance());
  OnMessage(w16::WM_SYSCOLORCHANGE, [](w16::Message& msg) {
    w16::Ctl3dColorChange();
    msg.result = 0;
  });
  OnMessage(w16::WM_CTLCOLOR, [](w16::Message& msg) {
    msg.result = reinterpret_cast<w16::LRESULT>(w16::Ctl3dCtlColorEx(msg.message, msg.wParam, msg.lParam));
  });
}

// The registration ends before the base dialog and its window go.
Dialog3D::~Dialog3D() { w16::Ctl3dUnregister(w16::GetProgramInstance()); }

std::string Dialog3D::ClassName() const { return kMainDialogClass; }

void Dialog3D::GetWindowClass(w16::WNDCLASS& wc) {
  // The base fills the class first, so the icon set next replaces whatever it chose.
  w16::DialogObject::GetWindowClass(wc);
  wc.hIcon = w16::LoadIcon(w16::GetProgramInstance(), kProgramIconId);
}

void Dialog3D::SetupWindow() {
  w16::DialogObject::SetupWindow();
  w16::Ctl3dSubclassDlg(Handle(), w16::CTL3D_ALL);
}
