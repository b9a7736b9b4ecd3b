/*
 * Picks the start mode by precedence: no entries or an edit request beats a launch request.
 */
#include "launcher/start_mode.h"

StartMode DecideStartMode(std::int16_t entryCount, bool editRequested, bool launchRequested) {
  if (entryCount == 0 || editRequested) return StartMode::RegisterDisc;
  if (entryCount == 1 || launchRequested) return StartMode::LaunchProgram;
  return StartMode::ChooseProgram;
}
