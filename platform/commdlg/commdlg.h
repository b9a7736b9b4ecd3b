#pragma once
// The common dialogs: the open-file dialog (GetOpenFileName) and the error of the last
// common-dialog call (CommDlgExtendedError).
//
// OPENFILENAME keeps the platform's field names and meanings with C++ texts: every buffer
// the platform took as a pointer and a size is a std::string here plus the same explicit
// size. What the dialog hands back is cut to or checked against that size as the
// platform's buffer would hold it (size - 1 characters and a NUL).
//
//   lStructSize      sizeof(OPENFILENAME), else (or with no record) the call fails with
//                    CDERR_STRUCTSIZE.
//   hwndOwner        the window the dialog is modal to (disabled meanwhile), or none.
//   hInstance        kept for the record's shape; the dialog always uses its own template.
//   lpstrFilter      pairs of texts, each ended by a NUL: a description shown in "List
//                    Files of Type" and its patterns, separated by ";". An empty
//                    description (or the end of the text) ends the list:
//                    "Executable Files\0*.EXE;*.COM;*.BAT\0All files (*.*)\0*.*\0"s
//   nFilterIndex     in: the pair shown first, counted from 1 (0 or too large: the first);
//                    out: the pair shown when the dialog closed.
//   lpstrFile        in: the name the "File Name" box starts with (empty: the patterns);
//                    out: the chosen file's full DOS path, "C:\DIR\NAME.EXT".
//   nMaxFile         the room for lpstrFile, its NUL included. A path that does not fit
//                    makes the call fail with FNERR_BUFFERTOOSMALL, lpstrFile unchanged.
//   lpstrFileTitle   out: the chosen name without its directory, cut to nMaxFileTitle - 1.
//   nMaxFileTitle    0: no title is wanted.
//   lpstrInitialDir  where the listing starts; empty: the current directory.
//   lpstrTitle       the dialog's caption; empty: "Open".
//   Flags            OFN_* below; out: OFN_EXTENSIONDIFFERENT when the chosen name's
//                    extension differs from lpstrDefExt. Honoured: OFN_PATHMUSTEXIST (a
//                    typed file's directory must exist), OFN_FILEMUSTEXIST, OFN_CREATEPROMPT
//                    (a missing file is chosen after Yes to a question), OFN_NOCHANGEDIR,
//                    OFN_NOVALIDATE (the starting name is not checked). The dialog has no
//                    read-only box, Help button or multiple selection: OFN_HIDEREADONLY is
//                    always so, and OFN_READONLY, OFN_SHOWHELP, OFN_ALLOWMULTISELECT,
//                    OFN_SHAREAWARE, OFN_NOREADONLYRETURN and OFN_OVERWRITEPROMPT (a
//                    save dialog's) change nothing.
//   nFileOffset      out: where the name starts in lpstrFile.
//   nFileExtension   out: where the extension starts in lpstrFile (after the dot); the
//                    path's length when the name has none.
//   lpstrDefExt      added with a dot to a typed name without an extension ("txt").
//
// The dialog has no custom filter, hook or program template; a program gets the dialog's
// own layout (template 1536).

#include <string>

#include "platform/user/handles.h"

namespace w16 {

constexpr DWORD OFN_READONLY = 0x0001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x0002;
constexpr DWORD OFN_HIDEREADONLY = 0x0004;
constexpr DWORD OFN_NOCHANGEDIR = 0x0008;
constexpr DWORD OFN_SHOWHELP = 0x0010;
constexpr DWORD OFN_NOVALIDATE = 0x0100;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x0200;
constexpr DWORD OFN_EXTENSIONDIFFERENT = 0x0400;
constexpr DWORD OFN_PATHMUSTEXIST = 0x0800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x1000;
constexpr DWORD OFN_CREATEPROMPT = 0x2000;
constexpr DWORD OFN_SHAREAWARE = 0x4000;
constexpr DWORD OFN_NOREADONLYRETURN = 0x8000;

constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
constexpr DWORD CDERR_INITIALIZATION = 0x0002;
constexpr DWORD FNERR_SUBCLASSFAILURE = 0x3001;
constexpr DWORD FNERR_INVALIDFILENAME = 0x3002;
constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;

struct OPENFILENAME {
  DWORD lStructSize = 0;
  HWND hwndOwner;
  HINSTANCE hInstance;
  std::string lpstrFilter;
  DWORD nFilterIndex = 0;
  std::string lpstrFile;
  DWORD nMaxFile = 0;
  std::string lpstrFileTitle;
  DWORD nMaxFileTitle = 0;
  std::string lpstrInitialDir;
  std::string lpstrTitle;
  DWORD Flags = 0;
  WORD nFileOffset = 0;
  WORD nFileExtension = 0;
  std::string lpstrDefExt;
};

// Runs the open-file dialog modally. TRUE when the user chose a file; FALSE for Cancel
// (CommDlgExtendedError 0) or a failure (its code). Without OFN_NOCHANGEDIR a chosen file's
// directory is left current, as on the platform; otherwise, and after Cancel, the current
// drive and directories are as they were before the call.
BOOL GetOpenFileName(OPENFILENAME* ofn);

// The error of the last GetOpenFileName: 0 after success or Cancel.
DWORD CommDlgExtendedError();

}  // namespace w16
