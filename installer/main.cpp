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
#include "platform/framework/program_usage.h"
#include "platform/user/message_box.h"

namespace {

constexpr int kCannotStart = 1;

class InstallerApp : public w16::Application {
 public:
  InstallerApp() : w16::Application("Setup") {}

 protected:
  void InitMainWindow() override { SetMainWindow(std::make_unique<SetupDialog>()); }
};

constexpr char kUsage[] =
    "usage: setup\n"
    "       setup /S [/D=DIR] [/LOG=FILE]\n"
    "Installs the product described by Setup.inf, which lies beside setup (a disc's\n"
    "SETUP.EXE): asks for the destination directory, copies the files, offers menu entries\n"
    "and the README. /S installs unattended, with no window: into DIR (a DOS path) or the\n"
    "script's DefDir, with the menu entries and without the README, every step written to\n"
    "FILE; the exit status is 0 when all went well. See setup(1).\n";

}  // namespace

int main(int argc, char** argv) {
  if (const int code = w16::AnswerUsage("setup", argc, argv, kUsage); code >= 0) return code;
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
