#pragma once
// A plain dialog whose set-up centres it on the screen (the launcher's About box).

#include "platform/framework/dialog_object.h"

class CentredDialog : public w16::DialogObject {
 public:
  CentredDialog(w16::WindowObject* parent, int templateId);
  void SetupWindow() override;
};
