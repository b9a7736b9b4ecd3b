/*
 * Gives one dialog class four behaviours, chosen by the start mode. The constructor picks the
 * template and binds the handlers for that mode, Create extends the system menu, and SetupWindow
 * fills the controls from the shared state. The accept handlers don't switch the dialog to another
 * form: they store what was entered, or pass on the chosen entry, through RestartLauncher and then
 * close. The launching form has no such choice and hands over to LaunchSelectedEntry when its
 * timer fires.
 */
#include "launcher/launcher_dialog.h"

#include "common/centre_window.h"
#include "common/centred_dialog.h"
#include "launcher/catalogue.h"
#include "launcher/disc_hints.h"
#include "launcher/file_request.h"
#include "launcher/launch.h"
#include "launcher/restart.h"
#include "platform/help/win_help.h"
#include "platform/kernel/current_directory.h"
#include "platform/kernel/drives.h"
#include "platform/user/dialog.h"
#include "platform/user/menu.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "resources/tuvo_ids.h"

using namespace w16;

namespace {

constexpr int kTextRoom = 256;  // GetDlgItemText room: 255 characters
constexpr UINT kLaunchDelayMs = 500;
constexpr char kHelpFile[] = "Tuvo.HLP";
constexpr DWORD kRegisterHelpTopic = 2;

// A machine without an optical drive has no CD-ROM drive until the user makes one; the
// first-run dialog says how instead of storing an empty drive and asking again forever.
constexpr char kDrivePrompt[] = "Please enter the drive letter for your CDROM drive:";
constexpr char kNoDrivePrompt[] = "No CD-ROM drive yet: OK shows how to add one.";
constexpr char kNoDriveHelp[] =
    "No drive is a CD-ROM drive yet. To make one, put a disc image into drive D: with the "
    "command\r\n\r\n    w16 insert D: IMAGE.iso\r\n\r\nor map a folder holding the disc's files as a "
    "cdrom drive in w16.ini:\r\n\r\n    [Drives]   D=/path/of/the/folder\r\n    [Drive D]  Type=cdrom\r\n\r\n"
    "Then press OK again. 'w16 drives' shows the drives Tuvo can use.";

// What the choose and launching dialogs show for an entry: its title, else its command.
std::string ShownName(const CatalogueEntry& entry) {
  if (entry.title) return *entry.title;
  return entry.command.value_or("");
}

}  // namespace

// The start mode must be settled before construction, since it fixes both the template and the
// handlers. The state is held by reference and has to outlive the dialog.
LauncherDialog::LauncherDialog(const LauncherState& state)
    : Dialog3D(TemplateFor(state.startMode)), state_(state) {
  OnMessage(WM_SYSCOMMAND, [this](Message& msg) { ShowAbout(msg); });
  OnCommand(IDC_HELP, [this](Message&) { ShowHelp(); });
  switch (state.startMode) {
    case StartMode::FirstRun:
      OnCommand(IDOK, [this](Message&) { AcceptDrive(); });
      break;
    case StartMode::RegisterDisc:
      OnCommand(IDOK, [this](Message&) { AcceptRegistration(); });
      OnCommand(IDC_SELECT, [this](Message&) { BrowseForCommand(*this); });
      break;
    case StartMode::ChooseProgram:
      OnCommand(IDOK, [this](Message&) { ChooseSelected(true); });
      OnCommand(IDC_LIST, [this](Message& msg) {
        // The list sends other notifications under the same id; only a double click counts as a
        // choice.
        if (msg.NotifyCode() == LBN_DBLCLK) ChooseSelected(false);
      });
      break;
    case StartMode::LaunchProgram:
      OnCommand(IDOK, [](Message&) {});  // Enter must not end the wait for the timer
      OnMessage(WM_TIMER, [this](Message&) { LaunchSelectedEntry(*this); });
      break;
  }
}

bool LauncherDialog::Create() {
  if (!Dialog3D::Create()) return false;
  // FALSE asks for this window's own copy of the system menu, which may be changed; TRUE would put
  // the standard menu back.
  HMENU menu = GetSystemMenu(Handle(), FALSE);
  AppendMenu(menu, MF_SEPARATOR, 0, "");
  AppendMenu(menu, MF_STRING, IDM_ABOUT, "&About...");
  return true;
}

void LauncherDialog::SetupWindow() {
  CentreWindow(Handle(), 0);
  switch (state_.startMode) {
    case StartMode::FirstRun: FillFirstRun(); break;
    case StartMode::RegisterDisc: FillRegister(); break;
    case StartMode::ChooseProgram: FillChoose(); break;
    case StartMode::LaunchProgram: FillLaunching(); break;
  }
  Dialog3D::SetupWindow();
}

// Also called again by AcceptDrive, so the list is emptied first; otherwise each call would add
// the same drives once more.
void LauncherDialog::FillFirstRun() {
  // The platform reports CD-ROM drives as remote, so network drives are offered too.
  SendDlgItemMessage(Handle(), IDC_LIST, CB_RESETCONTENT, 0, 0);
  bool any = false;
  for (int drive = 0; drive < 26; ++drive) {
    if (GetDriveType(drive) != DRIVE_REMOTE) continue;
    // Drive numbers start at 0 for A, so drive 3 becomes "D:".
    const std::string item{static_cast<char>('A' + drive), ':'};
    SendDlgItemMessage(Handle(), IDC_LIST, CB_ADDSTRING, 0, item);
    any = true;
  }
  // Selecting the first row also puts its text into the control, which AcceptDrive relies on when
  // it goes on with a single drive.
  SendDlgItemMessage(Handle(), IDC_LIST, CB_SETCURSEL, 0, 0);
  SetDlgItemText(Handle(), IDC_DRIVE_PROMPT, any ? kDrivePrompt : kNoDrivePrompt);
}

// Fills the edits from entry 1 or, for a disc without entries, from the disc's own hints. With
// neither, the edits keep what the template gave them.
void LauncherDialog::FillRegister() {
  const CatalogueEntry& first = state_.catalogue.Entry(1);
  if (first.command) SetDlgItemText(Handle(), IDC_COMMAND, *first.command);
  if (first.title) SetDlgItemText(Handle(), IDC_TITLE, *first.title);
  // Registered entries win over the hints, so registering a known disc again starts from the
  // user's earlier values.
  if (state_.catalogue.entryCount > 0) return;
  // A disc nobody has registered may say itself what it is and what to start.
  const DiscHints hints = ReadDiscHints(DosGetDrive(), state_.catalogue.discId);
  if (!hints.command.empty()) SetDlgItemText(Handle(), IDC_COMMAND, hints.command);
  // A hinted command without a title still sets the title, to empty, so the edit doesn't keep text
  // that belongs to something else.
  if (!hints.command.empty() || !hints.title.empty()) SetDlgItemText(Handle(), IDC_TITLE, hints.title);
}

// Adds one row per entry, even for one with nothing to show, because ChooseSelected works out the
// entry number from the row. This holds only while the list box keeps the order in which rows are
// added.
void LauncherDialog::FillChoose() {
  for (int n = 1; n <= state_.catalogue.entryCount; ++n)
    SendDlgItemMessage(Handle(), IDC_LIST, LB_ADDSTRING, 0, ShownName(state_.catalogue.Entry(n)));
  SendDlgItemMessage(Handle(), IDC_LIST, LB_SETCURSEL, 0, 0);
}

void LauncherDialog::FillLaunching() {
  const std::string name = ShownName(state_.catalogue.Entry(state_.selectedEntry));
  // With no name to show, the template's own text stays.
  if (!name.empty()) SetDlgItemText(Handle(), IDC_TITLE, name);
  ShowDiscIcon();
  // The timer number must stay equal to kLaunchTimer in launch.cpp, which LaunchSelectedEntry uses
  // to stop it. The delay leaves the dialog visible for half a second before the program starts.
  SetTimer(Handle(), 1, kLaunchDelayMs);
}

// A disc that names its own icon in AUTORUN.INF shows it in place of tuvo's.
void LauncherDialog::ShowDiscIcon() {
  discIcon_ = LoadDiscIcon(ReadDiscHints(DosGetDrive(), state_.catalogue.discId));
  // Without a usable icon the controls keep the one from the template.
  if (discIcon_ == nullptr) return;
  for (HWND child = GetWindow(Handle(), GW_CHILD); child != HWND(); child = GetWindow(child, GW_HWNDNEXT)) {
    // The kind of a static control is in the low bits of its style; the mask removes the other
    // style bits before the comparison.
    if ((GetWindowLong(child, GWL_STYLE) & 0x0F) == SS_ICON)
      SendMessage(child, STM_SETICON, reinterpret_cast<WPARAM>(discIcon_), 0);
  }
}

// Stores the chosen drive and restarts. With nothing chosen it looks for drives again, and what
// happens next depends on how many it finds.
void LauncherDialog::AcceptDrive() {
  if (GetDlgItemText(Handle(), IDC_LIST, kTextRoom).empty()) {
    // The user may have added a drive since the dialog opened: one alone is taken at
    // once, several are offered to choose from; none, and the dialog says how.
    FillFirstRun();
    const LRESULT drives = SendDlgItemMessage(Handle(), IDC_LIST, CB_GETCOUNT, 0, 0);
    if (drives == 0) MessageBox(Handle(), kNoDriveHelp, "Tuvo", MB_OK | MB_ICONINFORMATION);
    // Exactly one drive falls through, already selected by FillFirstRun, and is stored below. With
    // two or more the dialog stays open for a choice, and with none it stays open after the help
    // text.
    if (drives != 1) return;
  }
  // Written before the restart, so that the next instance finds the drive in the settings file.
  WriteCdDrive(state_.settingsFile, GetDlgItemText(Handle(), IDC_LIST, kTextRoom));
  RestartLauncher(RestartOption::Plain);
  CloseWindow(IDOK);
}

// Requires a command but accepts an empty title, for which ShownName later shows the command
// instead.
void LauncherDialog::AcceptRegistration() {
  const std::string command = GetDlgItemText(Handle(), IDC_COMMAND, kTextRoom);
  if (command.empty()) {
    MessageBox(HWND(), "No command specified - please type one in or press Cancel", "Tuvo",
               MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  const std::string title = GetDlgItemText(Handle(), IDC_TITLE, kTextRoom);
  // Uses the id from the catalogue, already cut to 15 characters by LoadCatalogue, so the key is
  // the one looked up next time.
  WriteDiscEntry(state_.settingsFile, state_.catalogue.discId, command, title);
  RestartLauncher(RestartOption::Plain);
  CloseWindow(IDOK);
}

// Serves OK (true) and a double click (false). Without a selection, OK closes the dialog and
// starts nothing, while a double click leaves it open.
void LauncherDialog::ChooseSelected(bool closeWithoutSelection) {
  const LRESULT index = SendDlgItemMessage(Handle(), IDC_LIST, LB_GETCURSEL, 0, 0);
  // Rows count from 0 and entries from 1, so the first row launches entry 1.
  if (index != LB_ERR) RestartLauncher(RestartOption::Launch, static_cast<std::int16_t>(index + 1));
  if (index != LB_ERR || closeWithoutSelection) CloseWindow(IDOK);
}

void LauncherDialog::ShowHelp() {
  switch (state_.startMode) {
    case StartMode::FirstRun:
    case StartMode::ChooseProgram: WinHelp(Handle(), kHelpFile, HELP_INDEX, 0); break;
    case StartMode::RegisterDisc: WinHelp(Handle(), kHelpFile, HELP_CONTEXT, kRegisterHelpTopic); break;
    case StartMode::LaunchProgram: break;
  }
}

void LauncherDialog::ShowAbout(Message& msg) {
  // Every other system command, such as Move or Close, has to reach the default processing or it
  // would stop working.
  if (msg.wParam != IDM_ABOUT) {
    DefaultProcessing(msg);
    return;
  }
  CentredDialog about(this, IDD_ABOUT);
  about.Execute();
}
