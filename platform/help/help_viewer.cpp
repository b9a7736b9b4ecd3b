/*
 * Opens a help file in a window of its own and moves between its topics. RunHelpViewer reads and
 * parses the file, picks the first topic and hands both to the dialog, which owns the file from
 * then on. Jumps, Contents and Search go through Go, which records the topic left, while Back
 * calls Show directly. Topics are held as indexes into `file_.topics`, which stay valid because
 * the dialog does not change that list.
 */
#include "platform/help/help_viewer.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/framework/application.h"
#include "platform/framework/dialog_object.h"
#include "platform/help/help_file.h"
#include "platform/help/help_menu_title.h"
#include "platform/help/help_search.h"
#include "platform/help/help_text_pane.h"
#include "platform/help/help_viewer_ids.h"
#include "platform/kernel/atomic_file.h"
#include "platform/user/dialog.h"
#include "platform/user/menu_data.h"
#include "platform/user/message_box.h"
#include "platform/user/window.h"

namespace w16 {

namespace {

class HelpViewerDialog : public DialogObject {
 public:
  HelpViewerDialog(HelpFile file, std::size_t start, std::string caption)
      : DialogObject(nullptr, IDD_HELP_VIEWER), file_(std::move(file)), current_(start), caption_(std::move(caption)) {
    OnCommand(IDC_HELP_CONTENTS, [this](Message&) { ShowIndex(); });
    OnCommand(IDC_HELP_SEARCH, [this](Message&) { Search(); });
    OnCommand(IDC_HELP_BACK, [this](Message&) { Back(); });
    OnCommand(IDC_HELP_MENU_FILE, [this](Message&) {
      OpenMenu(IDC_HELP_MENU_FILE, {{MF_STRING, IDM_HELP_EXIT, "E&xit"}});
    });
    // Maximized and restored, the topic pane fills the window below the buttons and the
    // menu bar runs across it.
    OnMessage(WM_SIZE, [this](Message&) { FollowSize(); });
    OnCommand(IDC_HELP_MENU_HELP, [this](Message&) {
      OpenMenu(IDC_HELP_MENU_HELP, {{MF_STRING, IDM_HELP_CONTENTS, "&Contents"},
                                    {MF_STRING, IDM_HELP_SEARCH, "&Search for Help on..."},
                                    {MF_SEPARATOR, 0, ""},
                                    {MF_STRING, IDM_HELP_ABOUT, "&About Help..."}});
    });
  }

  void SetupWindow() override {
    DialogObject::SetupWindow();
    Centre();
    SetWindowText(Handle(), caption_);
    // Show and not Go, which would return at once because this topic is already the current one.
    Show(current_);
  }

 private:
  void Centre() {
    RECT rc;
    GetWindowRect(Handle(), &rc);
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    // Half of the space left over goes on each side: a window 500 wide on a screen of 640 starts
    // at (640 - 500) / 2 = 70.
    MoveWindow(Handle(), (GetSystemMetrics(SM_CXSCREEN) - w) / 2, (GetSystemMetrics(SM_CYSCREEN) - h) / 2, w, h, FALSE);
  }

  HWND Pane() const { return GetDlgItem(Handle(), IDC_HELP_TEXT); }

  void FollowSize() {
    RECT client;
    GetClientRect(Handle(), &client);
    for (int id : {IDC_HELP_TEXT, IDC_HELP_MENU_HELP}) {
      HWND control = GetDlgItem(Handle(), id);
      if (!control) continue;  // while the window is being made
      RECT rc;
      GetWindowRect(control, &rc);
      POINT at{rc.left, rc.top};
      // GetWindowRect gives screen coordinates, but a child window is moved in those of its
      // parent.
      ScreenToClient(Handle(), &at);
      // The pane reaches down to the window's bottom edge, while the last menu title keeps its
      // height and only grows to the right.
      const int bottom = id == IDC_HELP_TEXT ? client.bottom : at.y + (rc.bottom - rc.top);
      // Left alone when the window is too small to give the control any area.
      if (client.right > at.x && bottom > at.y) MoveWindow(control, at.x, at.y, client.right - at.x, bottom - at.y, TRUE);
    }
  }

  void Show(std::size_t topic) {
    current_ = topic;
    // The pane keeps this function, which holds `this`, so it must not be called once the dialog
    // is gone.
    ShowHelpTopic(Pane(), file_.topics[topic], [this](std::uint32_t context) { Jump(context); });
    // Reads the history, so Go must push and Back must pop before they call Show.
    EnableWindow(GetDlgItem(Handle(), IDC_HELP_BACK), !history_.empty());
  }

  // A new topic; the one left is remembered for Back.
  void Go(std::size_t topic) {
    // Recording the same topic would make the next Back appear to do nothing.
    if (topic == current_) return;
    history_.push_back(current_);
    Show(topic);
  }

  void Jump(std::uint32_t context) {
    // The lookup returns a pointer into `file_.topics`, and the distance from its start is the
    // index.
    if (const HelpTopic* t = file_.Topic(context)) Go(static_cast<std::size_t>(t - file_.topics.data()));
  }

  void ShowIndex() {
    // Index is not null here, because RunHelpViewer refuses a file without topics.
    Go(static_cast<std::size_t>(file_.Index() - file_.topics.data()));
    SetFocus(Pane());
  }

  void Search() {
    if (auto topic = RunHelpSearch(Handle(), file_)) Go(*topic);
    SetFocus(Pane());
  }

  void Back() {
    if (history_.empty()) return;
    const std::size_t previous = history_.back();
    history_.pop_back();
    // Through Go the topic left would be pushed again, and Back would swap between two topics for
    // good. After 0, 3 and 5 the history is 0, 3: Back shows 3 and leaves 0.
    Show(previous);
    SetFocus(Pane());
  }

  void OpenMenu(int titleId, const std::vector<MenuItem>& items) {
    RECT title;
    GetWindowRect(GetDlgItem(Handle(), titleId), &title);
    const HWND titleWindow = GetDlgItem(Handle(), titleId);
    // Sent and not posted, so the title is already drawn selected when the menu opens.
    SendMessage(titleWindow, BM_SETSTATE, TRUE, 0);
    const UINT chosen = RunPopupMenu(Handle(), items, POINT{title.left, title.bottom});
    SendMessage(titleWindow, BM_SETSTATE, FALSE, 0);
    // The focus goes back to the pane before the choice is carried out, so the scroll keys work
    // again even when the menu was left without one.
    SetFocus(Pane());
    switch (chosen) {
      case IDM_HELP_EXIT: CloseWindow(IDCANCEL); break;
      case IDM_HELP_CONTENTS: ShowIndex(); break;
      case IDM_HELP_SEARCH: Search(); break;
      case IDM_HELP_ABOUT:
        MessageBox(Handle(), "Help for the programs of w16.\r\nFile: " + caption_, "About Help",
                   MB_OK | MB_ICONINFORMATION);
        break;
    }
  }

  HelpFile file_;
  std::size_t current_;
  std::vector<std::size_t> history_;
  std::string caption_;
};

// The window classes of the help window's own controls.
void RegisterHelpClasses() {
  // A static local is initialized once, so calling this again does not register the classes twice.
  static const bool registered = [] {
    for (auto [name, proc] : {std::pair<const char*, WNDPROC>{"HelpText", HelpTextProc},
                              std::pair<const char*, WNDPROC>{"HelpMenuTitle", HelpMenuTitleProc}}) {
      WNDCLASS wc;
      wc.lpszClassName = name;
      wc.lpfnWndProc = proc;
      wc.style = CS_DBLCLKS;
      wc.hCursor = HCURSOR(1);
      // Room for the word in which the title keeps its open state.
      if (std::string(name) == "HelpMenuTitle") wc.cbWndExtra = kHelpMenuTitleExtra;
      RegisterClass(wc);
    }
    return true;
  }();
  (void)registered;
}

int Refuse(const std::string& message) {
  std::fprintf(stderr, "w16 help: %s\n", message.c_str());
  return 1;
}

}  // namespace

int RunHelpViewer(const std::string& hostPath, std::optional<std::uint32_t> context) {
  std::string text;
  if (!ReadWholeFile(hostPath, text)) return Refuse("cannot read '" + hostPath + "'");
  std::string error;
  auto file = ParseHelpFile(text, &error);
  if (!file) return Refuse(hostPath + ": " + error);
  const HelpTopic* index = file->Index();
  if (index == nullptr) return Refuse(hostPath + " has no topics");
  // A context of 0 is not the same as none: in a file without topic 0 it is refused, while no
  // context starts at the first topic.
  const HelpTopic* start = context ? file->Topic(*context) : index;
  // `index` is not null by now, so a null start means a context was given and may be read for the
  // message.
  if (start == nullptr) return Refuse(hostPath + " has no topic " + std::to_string(*context));

  RegisterHelpClasses();
  Application app("Help");
  // The index and the caption are taken before the file is moved into the dialog, because `start`
  // and `index` point into its topics.
  const std::size_t startIndex = static_cast<std::size_t>(start - file->topics.data());
  std::string caption = index->title;
  app.SetMainWindow(std::make_unique<HelpViewerDialog>(std::move(*file), startIndex, std::move(caption)));
  return app.Run();
}

}  // namespace w16
