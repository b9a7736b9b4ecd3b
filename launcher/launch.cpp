#include "launcher/launch.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "common/text_composer.h"
#include "launcher/launcher_state.h"
#include "launcher/restart.h"
#include "platform/framework/application.h"
#include "platform/kernel/module_usage.h"
#include "platform/kernel/win_exec.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/window.h"

namespace {

constexpr w16::UINT kLaunchTimer = 1;
constexpr std::uint16_t kFirstInstance = 32;
bool pumpEnabled = true;

// An entry without a command (a hand-made file, or /R past the last entry) starts nothing:
// it is reported like any other failed start, so the user gets to register a command.
constexpr std::uint16_t kNothingToRun = 2;  // file not found

void ReportFailedStart(const std::string& command) {
  TextComposer("Unable to execute the command:", "\r\n", command);
  const std::string text(ComposedText());
  w16::MessageBox(w16::HWND(), text, "Tuvo", w16::MB_OK | w16::MB_ICONEXCLAMATION);
  RestartLauncher(RestartOption::Edit);
}

// No launcher window shows while the program runs: an About box or a system menu opened
// during the launching dialog's half second is hidden with the dialog.
void HideEveryWindow(w16::HWND dialog) {
  std::vector<w16::HWND> windows;
  for (w16::HWND h = w16::GetWindow(dialog, w16::GW_HWNDFIRST); h; h = w16::GetWindow(h, w16::GW_HWNDNEXT))
    windows.push_back(h);
  for (w16::HWND h : windows) w16::ShowWindow(h, w16::SW_HIDE);
}

}  // namespace

void PumpWaitingMessages() {
  if (!pumpEnabled) return;
  pumpEnabled = false;
  w16::MSG msg;
  while (w16::PeekMessage(&msg, w16::HWND(), 0, 0, w16::PM_REMOVE)) {
    if (msg.message == w16::WM_QUIT) {
      // The normal end of the program: its objects go, then the process.
      if (w16::Application* app = w16::Application::Current()) app->SetMainWindow(nullptr);
      std::exit(0);
    }
    if (w16::IsDialogMessage(w16::GetActiveWindow(), &msg)) continue;
    w16::TranslateMessage(&msg);
    w16::DispatchMessage(&msg);
  }
  pumpEnabled = true;
}

std::uint16_t RunAndWait(std::string_view commandLine, unsigned show) {
  const std::uint16_t instance = w16::WinExec(commandLine, show);
  if (instance < kFirstInstance) return instance;
  // The platform polled the module usage between pumps; here the wait sleeps until the
  // program ends or a message comes, whichever is first.
  for (;;) {
    PumpWaitingMessages();
    if (w16::GetModuleUsage(instance) == 0) break;
    w16::WaitForProgramEnd(instance, -1);
  }
  return instance;
}

void LaunchSelectedEntry(w16::WindowObject& dialog) {
  w16::KillTimer(dialog.Handle(), kLaunchTimer);
  HideEveryWindow(dialog.Handle());
  const LauncherState& state = Launcher();
  const std::string command = state.catalogue.Entry(state.selectedEntry).command.value_or("");
  const std::uint16_t result = command.empty() ? kNothingToRun : RunAndWait(command, w16::SW_SHOWNORMAL);
  if (result < kFirstInstance) ReportFailedStart(command);
  dialog.CloseWindow(w16::IDOK);
}
