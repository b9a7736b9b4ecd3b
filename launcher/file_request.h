#pragma once
// Select... in the register dialog: the platform's open-file dialog asked for a program.

#include "platform/framework/window_object.h"

// Shows the open-file dialog for programs; the chosen file's full path replaces the
// command in edit 101. A cancel or a failure changes nothing and shows nothing.
void BrowseForCommand(w16::WindowObject& registerDialog);
