#pragma once
// What start-up learns once and everything after it only reads.

#include <cstdint>
#include <string>

#include "launcher/catalogue.h"

enum class StartMode : std::uint8_t { FirstRun = 0, RegisterDisc = 1, ChooseProgram = 2, LaunchProgram = 3 };

enum class RestartOption : std::uint8_t { Plain = 0, Edit = 1, Launch = 2 };

// The longest DOS path: a settings file is named by its whole path.
inline constexpr std::size_t kSettingsFileChars = 259;

struct LauncherState {
  std::string settingsFile;
  DiscCatalogue catalogue;
  StartMode startMode = StartMode::FirstRun;
  bool editRequested = false;
  std::int16_t selectedEntry = 1;
};

// The one record of this instance.
LauncherState& Launcher();

// The dialog template of each start mode.
int TemplateFor(StartMode mode);
