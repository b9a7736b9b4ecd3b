// setup: the script-driven installer. The welcome dialog is the one main window; its Setup
// button runs the whole installation, and closing it ends the program. With /S the same
// installation runs unattended, without any window.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "common/text_composer.h"
#include "installer/script.h"
#include "installer/setup_dialog.h"
#include "installer/template_control.h"
#include "installer/unattended.h"
#include "platform/framework/application.h"
#include "platform/user/message_box.h"

namespace {

constexpr int kCannotStart = 1;

class InstallerApp : public w16::Application {
 public:
  InstallerApp() : w16::Application("Setup") {}

 protected:
  void InitMainWindow() override { SetMainWindow(std::make_unique<SetupDialog>()); }
};

}  // namespace

int main(int argc, char** argv) {
  InitTextComposer();
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (AsksUnattended(args)) {
    std::string error;
    const std::optional<UnattendedOptions> options = ParseUnattendedOptions(args, error);
    if (!options) {
      std::fprintf(stderr, "setup: %s\n", error.c_str());
      return 2;
    }
    return RunUnattended(*options);
  }
  PendingControls();  // made empty before any control can wait in it
  InstallerApp app;
  // A path cut to the installer's buffer would name another folder and its script.
  if (const std::string path = ProgramPath(); path.size() > kProgramPathRoom) {
    TextComposer("Setup cannot run from a path longer than ", static_cast<std::int32_t>(kProgramPathRoom),
                 " characters:\r\n", path);
    w16::MessageBox(nullptr, std::string(ComposedText()), "Error", w16::MB_OK | w16::MB_ICONEXCLAMATION);
    return kCannotStart;
  }
  return app.Run();
}
