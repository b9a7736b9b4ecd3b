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
#include "platform/framework/program_usage.h"

namespace {

constexpr char kUsage[] =
    "usage: tuvo [/D<drive>] [/I<settings file>] [/E] [/R<n>]\n"
    "Starts the program registered for the disc in the CD-ROM drive, asking for the drive on\n"
    "first use and for a program when the disc is new. Options take \"/\" or \"-\", in any case:\n"
    "  /D<drive>   use this CD-ROM drive (/DE:)\n"
    "  /I<file>    another settings file (a DOS path; default TUVO.INI in the Windows directory)\n"
    "  /E          register the disc in the drive again\n"
    "  /R<n>       start program n of the disc\n"
    "See tuvo(1).\n";

}  // namespace

int main(int argc, char** argv) {
  if (const int code = w16::AnswerUsage("tuvo", argc, argv, kUsage); code >= 0) return code;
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
