/*
 * Tries one parsed script command against the active window and answers with a ScriptAttempt.
 * TryScriptCommand passes the command to the function for its operation, which looks up the window
 * or control and returns either NotYet with a reason or Done, where needed with an action for the
 * caller to run later. Checks of windows, texts and items finish within the attempt, and so do
 * snapshot and openfile, whose effect happens at once. The state kept between calls is the
 * open-file answerer, set through SetOpenFileAnswerer.
 */
#include "platform/automation/script_commands.h"

#include "platform/trace/c_escape.h"
#include "platform/display/display.h"
#include "platform/user/control_actions.h"
#include "platform/user/dialog.h"
#include "platform/user/host_input.h"
#include "platform/user/menu.h"
#include "platform/user/message_box_query.h"
#include "platform/user/posted_task.h"
#include "platform/user/window_data.h"

namespace w16 {

namespace {

constexpr int kTextRoom = 65536;

// The function-local static is built on first use, so an answerer can be set even while other
// static objects are still being built.
OpenFileAnswerer& Answerer() {
  static OpenFileAnswerer answerer;
  return answerer;
}

ScriptAttempt Done(std::function<void()> action = {}) { return {true, "", std::move(action), 0}; }
ScriptAttempt NotYet(std::string reason) { return {false, std::move(reason), {}, 0}; }

std::string Quoted(const std::string& text) { return "\"" + CEscape(text) + "\""; }

std::string Describe(HWND active) {
  Window* w = FindWindowData(active);
  if (!w) return "no active window";
  std::string d = "the active window is " + Quoted(w->text);
  if (w->templateId) d += " (template " + std::to_string(w->templateId) + ")";
  return d;
}

std::string ClassOf(HWND h) {
  std::string name;
  GetClassName(h, &name);
  for (auto& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

// A control that is not a list box is asked with the combo box messages. A zero or negative count
// gives an empty list. The item text arrives in a std::string whose address travels as the LPARAM,
// not in a character buffer.
std::vector<std::string> ItemsOf(HWND control) {
  const bool list = ClassOf(control) == "LISTBOX";
  const LRESULT count = SendMessage(control, list ? LB_GETCOUNT : CB_GETCOUNT, 0, 0);
  std::vector<std::string> items;
  for (LRESULT i = 0; i < count; ++i) {
    std::string item;
    SendMessage(control, list ? LB_GETTEXT : CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    items.push_back(item);
  }
  return items;
}

std::string ListText(const std::vector<std::string>& items) {
  std::string out;
  for (const auto& i : items) out += (out.empty() ? "" : " ") + Quoted(i);
  return out.empty() ? "none" : out;
}

// The control of the active window, or the reason it cannot be used.
HWND Control(HWND active, int id, std::string& reason, bool mustBeEnabled) {
  // The reason is written only when null is returned. Existence is tested first, so a missing
  // control is reported together with the active window, a disabled or hidden one by its number
  // alone.
  HWND control = GetDlgItem(active, id);
  if (!control) reason = "no control " + std::to_string(id) + "; " + Describe(active);
  else if (mustBeEnabled && (!IsWindowEnabled(control) || !IsWindowVisible(control)))
    reason = "control " + std::to_string(id) + " is disabled or hidden";
  else return control;
  return nullptr;
}

ScriptAttempt ExpectWindow(const ScriptCommand& c, HWND active) {
  ::w16::Window* w = FindWindowData(active);
  const bool met = w && (c.byCaption ? w->text == c.texts[0] : w->templateId == c.number);
  if (met) return Done();
  return NotYet("expected window " + (c.byCaption ? Quoted(c.texts[0]) : std::to_string(c.number)) + ", " +
                Describe(active));
}

ScriptAttempt Text(const ScriptCommand& c, HWND active) {
  std::string reason;
  // Reading does not need an enabled control, so a greyed or hidden one can be checked too.
  HWND control = Control(active, c.number, reason, false);
  if (!control) return NotYet(reason);
  const std::string text = GetWindowText(control, kTextRoom);
  if (text == c.texts[0]) return Done();
  return NotYet("control " + std::to_string(c.number) + " holds " + Quoted(text));
}

ScriptAttempt Items(const ScriptCommand& c, HWND active) {
  std::string reason;
  HWND control = Control(active, c.number, reason, false);
  if (!control) return NotYet(reason);
  const auto items = ItemsOf(control);
  if (items == c.texts) return Done();
  return NotYet("control " + std::to_string(c.number) + " holds " + ListText(items));
}

ScriptAttempt Type(const ScriptCommand& c, HWND active) {
  std::string reason;
  HWND control = Control(active, c.number, reason, true);
  if (!control) return NotYet(reason);
  // The action runs later, so it holds its own copy of the handle and the text, and IsWindow
  // catches a control destroyed in between.
  return Done([control, text = c.texts[0]] {
    if (!IsWindow(control)) return;
    SetFocus(control);
    // One WM_CHAR is queued for each byte; unsigned char keeps bytes from 0x80 up from being
    // sign-extended into huge parameters.
    for (unsigned char ch : text) PostMessage(control, WM_CHAR, ch, 1);
  });
}

ScriptAttempt SetTextCommand(const ScriptCommand& c, HWND active) {
  std::string reason;
  HWND control = Control(active, c.number, reason, false);
  if (!control) return NotYet(reason);
  return Done([control, text = c.texts[0]] { SetWindowText(control, text); });
}

ScriptAttempt Choose(const ScriptCommand& c, HWND active, bool doubleClick) {
  std::string reason;
  HWND control = Control(active, c.number, reason, true);
  if (!control) return NotYet(reason);
  const auto items = ItemsOf(control);
  // The parser has refused negative indexes, so only the upper end is checked: with three items, 0
  // to 2 pass and 3 is not yet there.
  if (c.index >= static_cast<int>(items.size()))
    return NotYet("control " + std::to_string(c.number) + " has no item " + std::to_string(c.index) + "; it holds " +
                  ListText(items));
  if (doubleClick && ClassOf(control) != "LISTBOX") return NotYet("control " + std::to_string(c.number) + " is not a list box");
  return Done([control, index = c.index, doubleClick] { ChooseListItem(control, index, doubleClick); });
}

ScriptAttempt Click(const ScriptCommand& c, HWND active) {
  std::string reason;
  HWND control = Control(active, c.number, reason, true);
  if (!control) return NotYet(reason);
  // As a mouse press does, the button takes the focus first: a dialog that reads where the
  // focus was (the open-file dialog's OK on its directory list) sees the button's click.
  return Done([control] {
    SetFocus(control);
    ClickButton(control);
  });
}

ScriptAttempt SysMenu(const ScriptCommand& c, HWND active) {
  HMENU menu = GetSystemMenu(active, FALSE);
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i)
    if (GetMenuItemID(menu, i) == static_cast<UINT>(c.number))
      return Done([active, id = c.number] { PostMessage(active, WM_SYSCOMMAND, static_cast<WPARAM>(id), 0); });
  return NotYet("the system menu has no command " + std::to_string(c.number) + "; " + Describe(active));
}

ScriptAttempt Message(const ScriptCommand& c, HWND active) {
  std::string text;
  if (!IsMessageBox(active, &text)) return NotYet("expected a message box, " + Describe(active));
  if (text == c.texts[0]) return Done();
  return NotYet("the message box says " + Quoted(text));
}

ScriptAttempt Answer(const ScriptCommand& c, HWND active) {
  if (!IsMessageBox(active, nullptr)) return NotYet("expected a message box, " + Describe(active));
  // The buttons of a message box are looked up by their answer ids, so answer Yes searches for
  // IDYES and is not yet done on a box without it.
  HWND button = GetDlgItem(active, c.number);
  if (!button) return NotYet("the message box has no such button");
  return Done([button] { ClickButton(button); });
}

ScriptAttempt OpenFile(const ScriptCommand& c, HWND active) {
  if (!Answerer()) return NotYet("no open-file dialog");
  // The copy keeps the called function alive even if the call itself sets another answerer.
  auto answer = Answerer();
  const std::string* path = c.cancel ? nullptr : &c.texts[0];
  // Asking is answering: the dialog takes the answer when it is the active window.
  if (!answer(active, path)) return NotYet("expected the open-file dialog, " + Describe(active));
  return Done();
}

ScriptAttempt Snapshot(const ScriptCommand& c, const std::string& folder) {
  const std::string& path = c.texts[0];
  // The folder is joined as it is, so it must end in a slash: /s/ and out.png give /s/out.png. A
  // path from the root is used unchanged.
  const std::string full = path.empty() || path[0] == '/' ? path : folder + path;
  if (!SnapshotScreen(full)) return NotYet("cannot write " + full);
  return Done();
}

}  // namespace

void SetOpenFileAnswerer(OpenFileAnswerer answerer) { Answerer() = std::move(answerer); }

bool MatchesWindow(ScriptOp op) { return op == ScriptOp::Window || op == ScriptOp::Message; }

bool NeedsIdleMoment(ScriptOp op) {
  switch (op) {
    case ScriptOp::Window:
    case ScriptOp::Text:
    case ScriptOp::Items:
    case ScriptOp::Message:
    case ScriptOp::Snapshot:
    case ScriptOp::Sleep: return false;
    // A new operation falls here and waits for idle unless it is listed above; Invalid does so
    // too.
    default: return true;
  }
}

bool FollowsMatchedWindow(ScriptOp op) {
  // Written as exclusions, so a new operation is bound to the matched window unless it is added
  // here.
  return !MatchesWindow(op) && op != ScriptOp::Sleep && op != ScriptOp::Snapshot && op != ScriptOp::Invalid;
}

ScriptAttempt TryScriptCommand(const ScriptCommand& c, HWND active, const std::string& folder) {
  switch (c.op) {
    // An invalid line never becomes done, so trying it again repeats the same reason.
    case ScriptOp::Invalid: return NotYet(c.reason);
    case ScriptOp::Window: return ExpectWindow(c, active);
    case ScriptOp::Text: return Text(c, active);
    case ScriptOp::Items: return Items(c, active);
    case ScriptOp::Type: return Type(c, active);
    case ScriptOp::SetText: return SetTextCommand(c, active);
    case ScriptOp::Select: return Choose(c, active, false);
    case ScriptOp::DblClick: return Choose(c, active, true);
    case ScriptOp::Click: return Click(c, active);
    case ScriptOp::Key:
      // A key press names no control, so nothing is looked up and the attempt is done at once; the
      // key is posted when the action runs.
      return Done([key = c.key] {
        PostKeyPress(key.virtualKey, static_cast<std::uint8_t>(key.character), key.modifiers);
      });
    case ScriptOp::SysMenu: return SysMenu(c, active);
    case ScriptOp::Message: return Message(c, active);
    case ScriptOp::Answer: return Answer(c, active);
    case ScriptOp::OpenFile: return OpenFile(c, active);
    case ScriptOp::Snapshot: return Snapshot(c, folder);
    case ScriptOp::Sleep: {
      // The waiting is left to the caller; nothing blocks here.
      ScriptAttempt a = Done();
      a.sleepMs = c.number;
      return a;
    }
  }
  return NotYet("unknown command");
}

}  // namespace w16
