// tuvo: the CD-ROM disc launcher. Each instance runs the start-up once, shows the one dialog
// its start mode asks for, and ends when that dialog closes.

#include <memory>
#include <string>

#include "common/text_composer.h"
#include "launcher/command_line.h"
#include "launcher/launcher_dialog.h"
#include "launcher/restart.h"
#include "launcher/start_up.h"
#include "platform/framework/application.h"

int main(int argc, char** argv) {
  InitTextComposer();
  // The platform hands a program its arguments as one command tail.
  std::string tail;
  for (int i = 1; i < argc; ++i) tail.append(i > 1 ? " " : "").append(argv[i]);
  ProgramArguments() = SplitArguments(tail);

  w16::Application app("Tuvo");
  if (RunStartUp(Launcher()) == StartUpOutcome::NoDisc) return 0;
  app.SetMainWindow(std::make_unique<LauncherDialog>(Launcher()));
  return app.Run();
}
