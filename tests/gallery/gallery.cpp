// The control gallery: one main dialog with every control kind the programs use, built
// like the programs' main dialogs (a Dialog3D with the "MainDialog" class), for the
// end-to-end tests and for looking at. "gallery flat" shows it without the 3D look.

#include <string>

#include "common/centre_window.h"
#include "common/centred_dialog.h"
#include "common/dialog_3d.h"
#include "gallery_ids.h"
#include "platform/framework/application.h"
#include "platform/user/dialog.h"
#include "platform/user/menu.h"
#include "platform/user/message_box.h"
#include "platform/user/painting.h"

using namespace w16;

namespace {

// The timer works once: SetupWindow starts it and its handler stops it.
constexpr UINT kReadyTimer = 1;

// An application-defined control: a coloured panel with its text, named by class in the
// template.
LRESULT SwatchProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return DefWindowProc(hwnd, message, wParam, lParam);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT rc;
  GetClientRect(hwnd, &rc);
  HBRUSH brush = CreateSolidBrush(RGB(0, 128, 128));
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  // Without a pen the rectangle stops one pixel short at the right and bottom, so one is added to
  // fill the whole client area.
  Rectangle(dc, rc.left, rc.top, rc.right + 1, rc.bottom + 1);
  SelectObject(dc, oldPen);
  // The brush must be out of the device context before it is deleted.
  SelectObject(dc, oldBrush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  // The text takes the dialog's font, which stays the dialog's and is not deleted here.
  SelectObject(dc, reinterpret_cast<HFONT>(SendMessage(GetParent(hwnd), WM_GETFONT, 0, 0)));
  DrawText(dc, GetWindowText(hwnd, 64), &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  EndPaint(hwnd, &ps);
  return 0;
}

// The template names this class, so it must be registered before a gallery dialog is created.
void RegisterSwatch() {
  WNDCLASS wc;
  wc.lpfnWndProc = SwatchProc;
  wc.hInstance = GetProgramInstance();
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = "Swatch";
  RegisterClass(wc);
}

// The base class decides the look, and everything else is shared by both variants. The constructor
// ties commands and messages to the private methods, Create extends the system menu, and
// SetupWindow fills the controls. Members of the base are reached through this-> because the base
// depends on the template parameter.
template <typename Base>
class GalleryDialog : public Base {
 public:
  template <typename... Args>
  explicit GalleryDialog(Args... args) : Base(args...) {
    this->OnCommand(IDOK, [this](Message&) { Report(); });
    this->OnCommand(IDC_ASK, [this](Message&) { Ask(); });
    this->OnCommand(IDC_PROGRAMS, [this](Message& m) {
      // The list box reports other events under the same command id, and those must not open
      // anything.
      if (m.NotifyCode() == LBN_DBLCLK) Open();
    });
    this->OnMessage(WM_TIMER, [this](Message&) {
      KillTimer(this->Handle(), kReadyTimer);
      SetDlgItemText(this->Handle(), IDC_STATUS, "Waiting");
    });
    this->OnMessage(WM_SYSCOMMAND, [this](Message& m) {
      // The item added in Create arrives here beside the system menu's own commands. Those must go
      // on to the default processing, or moving and closing through the menu would stop working.
      if (m.wParam == IDM_ABOUT) {
        CentredDialog about(this, IDD_ABOUT);
        about.Execute();
      } else {
        this->DefaultProcessing(m);
      }
    });
  }

  bool Create() override {
    if (!Base::Create()) return false;
    // The system menu belongs to the window, so it can be extended only after the base has created
    // that window. FALSE asks for a copy that may be changed.
    HMENU menu = GetSystemMenu(this->Handle(), FALSE);
    AppendMenu(menu, MF_SEPARATOR, 0, "");
    AppendMenu(menu, MF_STRING, IDM_ABOUT, "&About...");
    return true;
  }

  void SetupWindow() override {
    CentreWindow(this->Handle(), 0);
    HWND dlg = this->Handle();
    for (const char* drive : {"D:", "E:", "F:"}) SendDlgItemMessage(dlg, IDC_DRIVE, CB_ADDSTRING, 0, std::string(drive));
    SendDlgItemMessage(dlg, IDC_DRIVE, CB_SETCURSEL, 0, 0);
    for (const char* program : {"Atlas", "Birds of Europe", "Chess", "Dictionary", "Encyclopedia"})
      SendDlgItemMessage(dlg, IDC_PROGRAMS, LB_ADDSTRING, 0, std::string(program));
    // With the first entry selected, the report names a program even if the user touches nothing.
    SendDlgItemMessage(dlg, IDC_PROGRAMS, LB_SETCURSEL, 0, 0);
    SetTimer(dlg, kReadyTimer, 300);
    Base::SetupWindow();
  }

 private:
  std::string SelectedProgram() {
    const LRESULT index = SendDlgItemMessage(this->Handle(), IDC_PROGRAMS, LB_GETCURSEL, 0, 0);
    std::string item;
    // Without a selection the result stays empty. Otherwise the list box writes the text into the
    // std::string whose address travels in lParam.
    if (index != LB_ERR)
      SendDlgItemMessage(this->Handle(), IDC_PROGRAMS, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return item;
  }

  void Report() {
    HWND dlg = this->Handle();
    const std::string text = "Name=" + GetDlgItemText(dlg, IDC_NAME, 81) + "\r\nPath=" + GetDlgItemText(dlg, IDC_PATH, 81) +
                             "\r\nDrive=" + GetDlgItemText(dlg, IDC_DRIVE, 81) + "\r\nProgram=" + SelectedProgram();
    // The text is gathered first, and the dialog closes only once the message box has been
    // answered.
    MessageBox(dlg, text, "Gallery", MB_OK | MB_ICONINFORMATION);
    this->CloseWindow(IDOK);
  }

  void Ask() {
    const int answer = MessageBox(this->Handle(), "Keep the changes?", "Gallery", MB_YESNO | MB_ICONQUESTION);
    // Whatever is not Yes counts as dropped.
    SetDlgItemText(this->Handle(), IDC_STATUS, answer == IDYES ? "Kept" : "Dropped");
  }

  void Open() { SetDlgItemText(this->Handle(), IDC_STATUS, "Opened " + SelectedProgram()); }
};

// The flat variant: the same dialog without CTL3D, in the platform's dialog class.
class FlatDialog : public DialogObject {
 public:
  // There is no parent, as this is the program's main window.
  explicit FlatDialog(int templateId) : DialogObject(nullptr, templateId) {}
  std::string ClassName() const override { return kMainDialogClass; }
};

}  // namespace

int main(int argc, char** argv) {
  RegisterSwatch();
  Application app("Gallery");
  // Only the exact first argument "flat" picks the plain look; with anything else, or nothing, the
  // 3D dialog opens.
  if (argc > 1 && std::string(argv[1]) == "flat") app.SetMainWindow(std::make_unique<GalleryDialog<FlatDialog>>(IDD_GALLERY));
  else app.SetMainWindow(std::make_unique<GalleryDialog<Dialog3D>>(IDD_GALLERY));
  return app.Run();
}
