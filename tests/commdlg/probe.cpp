// The probe: a program whose Open... button calls GetOpenFileName the way the launcher's
// Select... does, with the record's fields taken from its arguments ("dir=C:\APPS",
// "flags=2052", "max=256", "ext=txt", "index=1", "title=...", "file=...", "size=..."),
// and reports what came back in a message box, for the end-to-end tests to read. "look=3d"
// gives its dialogs the 3D look, as the programs' main dialogs do.

#include <map>
#include <string>

#include "platform/commdlg/commdlg.h"
#include "platform/ctl3d/ctl3d.h"
#include "platform/framework/application.h"
#include "platform/kernel/code_pages.h"
#include "platform/kernel/current_directory.h"
#include "platform/kernel/dos_path.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"

using namespace w16;
using namespace std::string_literals;

namespace {

constexpr int kPathBox = 101;
constexpr int kOpenButton = 102;

using Options = std::map<std::string, std::string>;

std::string Option(const Options& options, const std::string& key, const std::string& fallback) {
  auto it = options.find(key);
  return it == options.end() ? fallback : it->second;
}

// The fallback is written out as text and parsed back, so both ways share one conversion. It
// stands in only for a missing key: a key given with an empty or non-numeric value makes
// std::stoul throw.
DWORD Number(const Options& options, const std::string& key, DWORD fallback) {
  return static_cast<DWORD>(std::stoul(Option(options, key, std::to_string(fallback))));
}

class ProbeDialog : public DialogObject {
 public:
  explicit ProbeDialog(Options options) : DialogObject(nullptr, 100), options_(std::move(options)) {
    OnCommand(kOpenButton, [this](Message&) { Open(); });
  }

 private:
  void Open() {
    OPENFILENAME ofn;
    ofn.lStructSize = Number(options_, "size", sizeof(OPENFILENAME));
    ofn.hwndOwner = Handle();
    ofn.hInstance = GetProgramInstance();
    // The s suffix keeps the embedded NULs. As a plain literal the text would end at the first
    // one, leaving "Executable Files" and no patterns.
    ofn.lpstrFilter = "Executable Files\0*.EXE;*.COM;*.BAT\0All files (*.*)\0*.*\0"s;
    ofn.nFilterIndex = Number(options_, "index", 1);
    ofn.lpstrFile = Option(options_, "file", "");
    // The room counts the closing NUL: a path of 16 characters such as C:\APPS\VIEW.EXE needs 17.
    ofn.nMaxFile = Number(options_, "max", 256);
    ofn.nMaxFileTitle = 256;
    ofn.lpstrInitialDir = Option(options_, "dir", "");
    ofn.lpstrTitle = Option(options_, "title", "");
    ofn.Flags = Number(options_, "flags", OFN_PATHMUSTEXIST | OFN_HIDEREADONLY);
    ofn.lpstrDefExt = Option(options_, "ext", "txt");
    const BOOL chosen = GetOpenFileName(&ofn);
    if (chosen) SetDlgItemText(Handle(), kPathBox, ofn.lpstrFile);
    // Built after a cancel or a refusal too; both return 0, and the error code tells them apart.
    // The current directory is read after the dialog has closed, so a change made by choosing
    // shows up.
    const std::string report = "result=" + std::to_string(chosen) + " error=" + std::to_string(CommDlgExtendedError()) +
                               " file=" + ofn.lpstrFile + " title=" + ofn.lpstrFileTitle +
                               " offsets=" + std::to_string(ofn.nFileOffset) + "," + std::to_string(ofn.nFileExtension) +
                               " index=" + std::to_string(ofn.nFilterIndex) + " flags=" + std::to_string(ofn.Flags) +
                               " cwd=" + OemToAnsi(DosGetCurrentDir(0, MAX_PATH));
    MessageBox(Handle(), report, "Probe", MB_OK | MB_ICONINFORMATION);
  }

  Options options_;
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto eq = arg.find('=');
    // Only the first '=' splits, so "title=a=b" gives the value "a=b". A repeated key keeps its
    // last value, and an argument without '=' is ignored.
    if (eq != std::string::npos) options[arg.substr(0, eq)] = arg.substr(eq + 1);
  }
  if (options["look"] == "3d") {
    // This has to come before the dialog is created, since automatic subclassing acts on dialogs
    // made after it.
    Ctl3dRegister(GetProgramInstance());
    Ctl3dAutoSubclass(GetProgramInstance());
  }
  Application app("Probe");
  // The options are moved into the dialog here, so nothing below may read them.
  app.SetMainWindow(std::make_unique<ProbeDialog>(std::move(options)));
  return app.Run();
}
