/*
 * Runs the open-file dialog modally around one state record that lives on the stack of the running
 * call. The dialog procedure and the script's answerer both work on that record by reference.
 * Start-up fills the boxes; commands then either change directory, drive or patterns and list
 * again, or store a chosen file and end the dialog. The listing reads whatever directory is
 * current, so a change through the keeper has to come before it. Line numbers in the boxes index
 * the record's vectors, which must therefore keep the order the boxes were filled in.
 */
#include "platform/commdlg/open_file_dialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/automation/script_commands.h"
#include "platform/commdlg/chosen_file.h"
#include "platform/commdlg/file_filter.h"
#include "platform/commdlg/folder_icons.h"
#include "platform/commdlg/listings.h"
#include "platform/commdlg/open_file_ids.h"
#include "platform/commdlg/path_label.h"
#include "platform/commdlg/typed_name.h"
#include "platform/kernel/current_directory.h"
#include "platform/kernel/dos_path.h"
#include "platform/gdi/sys_colors.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"
#include "platform/user/owner_draw.h"
#include "platform/user/painting.h"

namespace w16 {

namespace {

constexpr int kCaptionRoom = 256;
// How far each level of the Directories tree is set in.
constexpr int kTreeIndent = 8;

struct OpenFileDialog {
  OPENFILENAME& ofn;
  DirectoryKeeper& keeper;
  std::vector<FileFilter> filters;
  std::vector<DriveItem> drives;
  std::vector<DirectoryLine> tree;  // the Directories list's lines
  std::string patterns;  // what the file list shows: the chosen type's, or typed ones
  // Null until WM_INITDIALOG arrives; Answer turns the script away while it is.
  HWND hwnd;
  DWORD error = 0;
};

LRESULT Send(const OpenFileDialog& d, int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return SendDlgItemMessage(d.hwnd, id, message, wParam, lParam);
}

// The message takes a std::string to fill instead of a character buffer. No selection gives a
// negative index, and so an empty text.
std::string ItemText(const OpenFileDialog& d, int id, UINT getText, LRESULT index) {
  std::string text;
  if (index >= 0) Send(d, id, getText, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&text));
  return text;
}

std::string SelectedItem(const OpenFileDialog& d, int id) {
  return ItemText(d, id, LB_GETTEXT, Send(d, id, LB_GETCURSEL));
}

void FillList(const OpenFileDialog& d, int id, const std::vector<std::string>& items) {
  Send(d, id, LB_RESETCONTENT);
  for (const auto& item : items) SendDlgItemMessage(d.hwnd, id, LB_ADDSTRING, 0, item);
}

void Warn(const OpenFileDialog& d, const std::string& text) {
  MessageBox(d.hwnd, text, GetWindowText(d.hwnd, kCaptionRoom), MB_OK | MB_ICONEXCLAMATION);
}

// The name box shows the patterns listed while no file name is being typed, selected so
// that what is typed next replaces them.
void ShowPatterns(const OpenFileDialog& d) {
  SetDlgItemText(d.hwnd, IDC_FILE_NAME, LowerAnsi(d.patterns));
  Send(d, IDC_FILE_NAME, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
}

void SelectCurrentDrive(const OpenFileDialog& d) {
  for (std::size_t i = 0; i < d.drives.size(); ++i) {
    if (d.drives[i].letter == DosGetDrive()) Send(d, IDC_DRIVES, CB_SETCURSEL, i);
  }
}

void ListDirectory(OpenFileDialog& d) {
  const std::string shown = ShownDirectory();
  ShowPathIn(GetDlgItem(d.hwnd, IDC_DIR_PATH), shown);
  const FolderItems items = ListFolder(SplitPatterns(d.patterns));
  FillList(d, IDC_FILE_LIST, items.files);
  // Stored before the list is filled, because DrawItem looks up a line's folder and indent here
  // when the list paints.
  d.tree = DirectoryTree(shown, items.directories);
  std::vector<std::string> names;
  int current = 0;
  for (const auto& line : d.tree) {
    if (line.open) current = static_cast<int>(names.size());
    names.push_back(line.name);
  }
  FillList(d, IDC_DIR_LIST, names);
  Send(d, IDC_DIR_LIST, LB_SETCURSEL, static_cast<WPARAM>(current));
  SelectCurrentDrive(d);
}

void EnterDirectory(OpenFileDialog& d, const std::string& directory) {
  // A failed change leaves the boxes as they were. The name may be a string inside d.tree, which
  // ListDirectory replaces, so it must not be read after that call.
  if (directory.empty() || !d.keeper.ChangeDirectory(directory)) return;
  ShowPatterns(d);
  ListDirectory(d);
}

// The directory a line of the tree leads to.
void EnterLine(OpenFileDialog& d, LRESULT line) {
  if (line >= 0 && static_cast<std::size_t>(line) < d.tree.size())
    EnterDirectory(d, d.tree[static_cast<std::size_t>(line)].path);
}

void ChooseFile(OpenFileDialog& d, char drive, const std::vector<std::string>& parts) {
  const LRESULT type = Send(d, IDC_FILE_TYPES, CB_GETCURSEL);
  // The record counts types from 1, the box from 0: the first type is stored as 1.
  if (type >= 0) d.ofn.nFilterIndex = static_cast<DWORD>(type + 1);
  d.error = StoreChosenFile(d.ofn, drive, parts);
  // A file that cannot be stored also closes the dialog; the error then goes out with IDABORT.
  EndDialog(d.hwnd, d.error ? IDABORT : IDOK);
}

// The name box's text, or a file of the list, as OK takes it.
void Accept(OpenFileDialog& d, const std::string& text) {
  const TypedName t = ReadTypedName(text, d.ofn.lpstrDefExt, d.ofn.Flags);
  switch (t.request) {
    case NameRequest::Nothing: return;
    case NameRequest::Patterns:
      // For c:\docs\*.txt the directory is entered first; if that fails, the old patterns and
      // listing stay. A bare *.txt has no directory and lists the current one.
      if (!t.directory.empty() && !d.keeper.ChangeDirectory(t.directory)) {
        Warn(d, t.directory + "\nThis directory does not exist.\nCheck the path and try again.");
        return;
      }
      d.patterns = t.patterns;
      ShowPatterns(d);
      ListDirectory(d);
      return;
    case NameRequest::Directory: EnterDirectory(d, t.directory); return;
    case NameRequest::File: ChooseFile(d, t.drive, t.parts); return;
    case NameRequest::Invalid: Warn(d, text + "\nThis is not a valid file name."); return;
    case NameRequest::NoDrive: Warn(d, text + "\nThere is no such drive."); return;
    case NameRequest::NotReady: Warn(d, text + "\nThe drive has no disc in it.\nInsert a disc and try again."); return;
    case NameRequest::NoPath: Warn(d, text + "\nThis directory does not exist.\nCheck the path and try again."); return;
    case NameRequest::NoFile: Warn(d, text + "\nThis file does not exist.\nCheck the name and try again."); return;
    case NameRequest::NewFile: {
      const std::string question = text + "\nThis file does not exist.\nCreate the file?";
      // An answer other than Yes leaves the dialog open with the text still in the box.
      if (MessageBox(d.hwnd, question, GetWindowText(d.hwnd, kCaptionRoom), MB_YESNO | MB_ICONQUESTION) == IDYES)
        ChooseFile(d, t.drive, t.parts);
      return;
    }
  }
}

void ChangeType(OpenFileDialog& d) {
  const LRESULT type = Send(d, IDC_FILE_TYPES, CB_GETCURSEL);
  if (type < 0 || type >= static_cast<LRESULT>(d.filters.size())) return;
  d.patterns = d.filters[static_cast<std::size_t>(type)].patterns;
  // A file name being typed stays; patterns give way to the new type's.
  const std::string typed = GetDlgItemText(d.hwnd, IDC_FILE_NAME, MAX_PATH);
  if (typed.empty() || HasWildcard(typed)) ShowPatterns(d);
  ListDirectory(d);
}

void ChangeDrive(OpenFileDialog& d) {
  const LRESULT index = Send(d, IDC_DRIVES, CB_GETCURSEL);
  if (index < 0 || index >= static_cast<LRESULT>(d.drives.size())) return;
  const char letter = d.drives[static_cast<std::size_t>(index)].letter;
  if (!d.keeper.ChangeDrive(letter)) {
    Warn(d, std::string("There is no disc in drive ") + letter + ":.\nInsert a disc and choose the drive again.");
    // The box already shows the drive that failed, so the selection is put back to the current
    // one.
    SelectCurrentDrive(d);
    return;
  }
  ShowPatterns(d);
  ListDirectory(d);
}

void Command(OpenFileDialog& d, WORD id, WORD code) {
  switch (id) {
    case IDOK:
      // Enter in the directory list opens the directory, as a double-click does.
      if (GetFocus() == GetDlgItem(d.hwnd, IDC_DIR_LIST))
        EnterLine(d, Send(d, IDC_DIR_LIST, LB_GETCURSEL));
      else
        Accept(d, GetDlgItemText(d.hwnd, IDC_FILE_NAME, MAX_PATH));
      return;
    case IDCANCEL: EndDialog(d.hwnd, IDCANCEL); return;
    case IDC_FILE_LIST:
      if (code == LBN_SELCHANGE) SetDlgItemText(d.hwnd, IDC_FILE_NAME, SelectedItem(d, IDC_FILE_LIST));
      if (code == LBN_DBLCLK) Accept(d, SelectedItem(d, IDC_FILE_LIST));
      return;
    case IDC_DIR_LIST:
      if (code == LBN_DBLCLK) EnterLine(d, Send(d, IDC_DIR_LIST, LB_GETCURSEL));
      return;
    case IDC_FILE_TYPES:
      if (code == CBN_SELCHANGE) ChangeType(d);
      return;
    case IDC_DRIVES:
      if (code == CBN_SELCHANGE) ChangeDrive(d);
      return;
  }
}

void Setup(OpenFileDialog& d) {
  if (!d.ofn.lpstrTitle.empty()) SetWindowText(d.hwnd, d.ofn.lpstrTitle);
  d.filters = ParseFilter(d.ofn.lpstrFilter);
  for (const auto& f : d.filters) SendDlgItemMessage(d.hwnd, IDC_FILE_TYPES, CB_ADDSTRING, 0, f.description);
  // The record's type counts from 1; 0 or a number past the end falls back to the first. With
  // three types, 3 is kept and 4 becomes 1.
  const DWORD index = d.ofn.nFilterIndex >= 1 && d.ofn.nFilterIndex <= d.filters.size() ? d.ofn.nFilterIndex : 1;
  Send(d, IDC_FILE_TYPES, CB_SETCURSEL, index - 1);
  d.patterns = d.filters.empty() ? "*.*" : d.filters[index - 1].patterns;

  // Loaded before ListDirectory, which ends by looking for the current drive among them.
  d.drives = ListDrives();
  for (const auto& drive : d.drives) SendDlgItemMessage(d.hwnd, IDC_DRIVES, CB_ADDSTRING, 0, drive.text);
  // A start directory that is not there leaves the listing in the current one.
  if (!d.ofn.lpstrInitialDir.empty()) d.keeper.ChangeDirectory(d.ofn.lpstrInitialDir);

  if (d.ofn.lpstrFile.empty()) ShowPatterns(d);
  else SetDlgItemText(d.hwnd, IDC_FILE_NAME, d.ofn.lpstrFile);
  Send(d, IDC_FILE_NAME, EM_LIMITTEXT, MAX_PATH - 1);
  ListDirectory(d);
  // A start name gets selected here as well as patterns, so the first key typed replaces it.
  HWND name = GetDlgItem(d.hwnd, IDC_FILE_NAME);
  SetFocus(name);
  SendMessage(name, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
}

SmallIcon DriveIcon(DriveKind kind) {
  switch (kind) {
    case DriveKind::Cdrom: return SmallIcon::CdromDrive;
    case DriveKind::Network: return SmallIcon::NetworkDrive;
    default: return SmallIcon::FixedDrive;
  }
}

// A line of the Directories tree (its folder indented by its level) or of the Drives box:
// the picture, then the text, highlighted when selected.
void DrawItem(const OpenFileDialog& d, const DRAWITEMSTRUCT& item) {
  // An empty list may ask for its focus to be drawn with no line, given as a negative id.
  if (item.itemID < 0) return;
  const auto index = static_cast<std::size_t>(item.itemID);
  SmallIcon icon;
  int indent = 0;
  if (item.CtlID == IDC_DIR_LIST && index < d.tree.size()) {
    icon = d.tree[index].open ? SmallIcon::OpenFolder : SmallIcon::ClosedFolder;
    indent = d.tree[index].level * kTreeIndent;
  } else if (item.CtlID == IDC_DRIVES && index < d.drives.size()) {
    icon = DriveIcon(d.drives[index].kind);
  } else {
    return;
  }
  HDC dc = item.hDC;
  const RECT& rc = item.rcItem;
  FillRect(dc, &rc, GetSysColorBrush(COLOR_WINDOW));
  const int x = rc.left + 1 + indent;
  // The added 1 rounds an odd remainder down the line: 5 spare rows put the picture 3 below the
  // top, not 2.
  DrawSmallIcon(dc, x, rc.top + (rc.bottom - rc.top - SmallIconHeight(icon) + 1) / 2, icon);
  const std::string text = ItemText(d, item.CtlID, item.CtlType == ODT_COMBOBOX ? CB_GETLBTEXT : LB_GETTEXT, item.itemID);
  SIZE size{};
  GetTextExtentPoint(dc, text, &size);
  // The bar starts 2 pixels after the picture and leaves 2 on either side of the text, cut off at
  // the line's edge: with x 10 and text 30 wide it runs from 28 to 62, the text from 30 to 60.
  RECT label{x + kSmallIconWidth + 2, rc.top, std::min<int>(rc.right, x + kSmallIconWidth + 6 + size.cx), rc.bottom};
  const bool selected = item.itemState & ODS_SELECTED;
  if (selected) FillRect(dc, &label, GetSysColorBrush(COLOR_HIGHLIGHT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  RECT inside{label.left + 2, label.top, label.right, label.bottom};
  // Without DT_NOPREFIX an & in a name would turn into an underline.
  DrawText(dc, text, &inside, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &label);
}

// `openfile` types the path into the name box over what it holds and presses OK, or
// presses Cancel: what a user's keys would do.
bool Answer(const OpenFileDialog& d, HWND active, const std::string* path) {
  // While a message box over the dialog is the active window, the path is not typed into the
  // dialog behind it.
  if (!d.hwnd || active != d.hwnd) return false;
  const int button = path ? IDOK : IDCANCEL;
  if (path) {
    HWND name = GetDlgItem(d.hwnd, IDC_FILE_NAME);
    // The focus must leave the directory list, or OK would open the selected directory instead of
    // reading the name.
    SetFocus(name);
    SendMessage(name, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    // Posted in order, so the characters reach the box before the button's command below. The
    // unsigned type keeps letters above 0x7F from turning into negative codes.
    for (unsigned char c : *path) PostMessage(name, WM_CHAR, c, 1);
  }
  PostMessage(d.hwnd, WM_COMMAND, static_cast<WPARAM>(button),
              MAKELPARAM(GetDlgItem(d.hwnd, button).value, BN_CLICKED));
  return true;
}

LRESULT DialogProc(OpenFileDialog& d, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    // Needed before Setup, whose messages to the controls go through d.hwnd.
    d.hwnd = hwnd;
    Setup(d);
    return FALSE;  // the name box has the focus
  }
  if (message == WM_DRAWITEM) {
    DrawItem(d, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  // The control's id is in wParam; lParam holds its window in the low word and the notification in
  // the high one, as Answer packs them.
  Command(d, LOWORD(static_cast<DWORD>(wParam)), HIWORD(static_cast<DWORD>(lParam)));
  return TRUE;
}

}  // namespace

int RunOpenFileDialog(const DialogTemplate& dialog, OPENFILENAME& ofn, DirectoryKeeper& keeper, DWORD& error) {
  OpenFileDialog d{ofn, keeper, {}, {}, {}, {}, 0};
  SetOpenFileAnswerer([&d](HWND active, const std::string* path) { return Answer(d, active, path); });
  const int result = DialogBoxIndirect(GetProgramInstance(), dialog, ofn.hwndOwner,
                                       [&d](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
                                         return DialogProc(d, hwnd, message, wParam, lParam);
                                       });
  // The answerer refers to d, which ends with this call, so it is taken away before returning.
  SetOpenFileAnswerer({});
  error = d.error;
  return result;
}

}  // namespace w16
