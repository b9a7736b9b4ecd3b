#pragma once
// Window creation with everything the platform's CreateWindowEx takes, and the record that
// WM_NCCREATE and WM_CREATE carry.

#include <string>

#include "platform/user/window.h"

namespace w16 {

struct WindowCreation {
  std::string className;
  std::string text;
  STYLE style = 0;
  STYLE exStyle = 0;
  int x = 0, y = 0, width = 0, height = 0;
  HWND parent;
  int menuOrId = 0;
  HINSTANCE instance;
  LPARAM createParam = 0;
  int templateId = 0;  // the dialog template behind the window, for the trace
};

struct CREATESTRUCT {
  LPARAM lpCreateParams = 0;
  HINSTANCE hInstance;
  int hMenu = 0;
  HWND hwndParent;
  int cy = 0, cx = 0, y = 0, x = 0;
  STYLE style = 0;
  std::string lpszName;
  std::string lpszClass;
};

HWND CreateWindowEx(const WindowCreation& creation);

}  // namespace w16
