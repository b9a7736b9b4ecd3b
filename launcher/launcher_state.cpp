/*
 * Holds the launcher's single state record, created on the first call, and maps each start mode to
 * its dialog template number.
 */
#include "launcher/launcher_state.h"

LauncherState& Launcher() {
  static LauncherState state;
  return state;
}

int TemplateFor(StartMode mode) {
  switch (mode) {
    case StartMode::FirstRun: return 102;
    case StartMode::RegisterDisc: return 100;
    case StartMode::ChooseProgram: return 104;
    case StartMode::LaunchProgram: return 103;
  }
  return 102;
}
