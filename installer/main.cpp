// setup: the script-driven installer. The welcome dialog is the one main window; its Setup
// button runs the whole installation, and closing it ends the program.

#include <memory>

#include "common/text_composer.h"
#include "installer/setup_dialog.h"
#include "installer/template_control.h"
#include "platform/framework/application.h"
#include "platform/framework/program_usage.h"

namespace {

class InstallerApp : public w16::Application {
 public:
  InstallerApp() : w16::Application("Setup") {}

 protected:
  void InitMainWindow() override { SetMainWindow(std::make_unique<SetupDialog>()); }
};

constexpr char kUsage[] =
    "usage: setup\n"
    "Installs the product described by Setup.inf, which lies beside setup (a disc's\n"
    "SETUP.EXE): asks for the destination directory, copies the files, offers menu entries\n"
    "and the README. See setup(1).\n";

}  // namespace

int main(int argc, char** argv) {
  if (const int code = w16::AnswerUsage("setup", argc, argv, kUsage); code >= 0) return code;
  InitTextComposer();
  PendingControls();  // made empty before any control can wait in it
  InstallerApp app;
  return app.Run();
}
