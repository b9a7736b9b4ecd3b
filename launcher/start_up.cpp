#include "launcher/start_up.h"

#include "common/numbers.h"
#include "common/text_composer.h"
#include "launcher/catalogue.h"
#include "launcher/command_line.h"
#include "launcher/restart.h"
#include "launcher/start_mode.h"
#include "platform/kernel/code_pages.h"
#include "platform/kernel/current_directory.h"
#include "platform/kernel/error_mode.h"
#include "platform/kernel/find_file.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"

namespace {

constexpr char kDefaultSettingsFile[] = "TUVO.INI";

// The first name a search of the current directory gives with that attribute mask.
std::string FirstMatch(std::uint8_t attributes) {
  w16::FindState search;
  w16::FoundEntry found;
  if (w16::DosFindFirst("*.*", attributes, search, found) != 0) return std::string();
  return found.name;
}

void ReportNoDisc(const std::string& probePath) {
  TextComposer("No disc in CDROM drive ", probePath.substr(0, 2));
  const std::string text(ComposedText());
  const int answer = w16::MessageBox(w16::HWND(), text, "Tuvo", w16::MB_RETRYCANCEL | w16::MB_ICONEXCLAMATION);
  if (answer == w16::IDRETRY) RestartLauncher(RestartOption::Plain);
  w16::PostQuitMessage(0);
}

}  // namespace

bool ProbeDrive(std::string_view cdDrive) {
  const std::string probe = std::string(cdDrive) + "\\";
  if (probe.size() >= 2 && probe[1] == ':') {
    const char letter = UpCaseChar(probe[0]);
    // Selecting a drive succeeds on an empty drive too; only the change of directory
    // touches the disc.
    if (!w16::DosSetDrive(letter) || w16::DosGetDrive() != letter) return false;
  }
  return w16::DosChangeDir(w16::AnsiToOem(probe));
}

std::string IdentifyDisc() {
  std::string name = FirstMatch(w16::ATTR_VOLUME);
  if (name.empty()) name = FirstMatch(w16::ATTR_ANY);
  return w16::OemToAnsi(name);
}

StartUpOutcome RunStartUp(LauncherState& state) {
  w16::SetErrorMode(w16::SEM_FAILCRITICALERRORS);
  state = LauncherState();
  CommandLineOptions options;
  if (!ProgramArguments().empty()) options = ParseCommandLine(ProgramArguments(), state);
  if (state.settingsFile.empty()) state.settingsFile = kDefaultSettingsFile;

  std::string cdDrive = options.cdDrive;
  const std::string savedDrive = ReadCdDrive(state.settingsFile);
  // Started for a drive (by autoplay) before any drive was chosen: that drive is the CD-ROM
  // drive from now on, so that a start from the menu finds the disc too.
  if (!cdDrive.empty() && savedDrive.empty()) WriteCdDrive(state.settingsFile, cdDrive);
  if (cdDrive.empty()) cdDrive = savedDrive;
  if (cdDrive.empty()) {
    state.startMode = StartMode::FirstRun;
    return StartUpOutcome::ShowDialog;
  }
  if (!ProbeDrive(cdDrive)) {
    ReportNoDisc(cdDrive + "\\");
    return StartUpOutcome::NoDisc;
  }
  state.catalogue = LoadCatalogue(state.settingsFile, IdentifyDisc());
  state.startMode = DecideStartMode(state.catalogue.entryCount, state.editRequested, options.launchRequested);
  return StartUpOutcome::ShowDialog;
}
