// setup: the script-driven installer. The welcome dialog is the one main window; its Setup
// button runs the whole installation, and closing it ends the program.

#include <memory>

#include "common/text_composer.h"
#include "installer/setup_dialog.h"
#include "installer/template_control.h"
#include "platform/framework/application.h"

namespace {

class InstallerApp : public w16::Application {
 public:
  InstallerApp() : w16::Application("Setup") {}

 protected:
  void InitMainWindow() override { SetMainWindow(std::make_unique<SetupDialog>()); }
};

}  // namespace

int main() {
  InitTextComposer();
  PendingControls();  // made empty before any control can wait in it
  InstallerApp app;
  return app.Run();
}
