// The resource compiler's reading of .rc scripts: statements, default styles, expressions,
// includes, and errors that name the file and line.

#include <gtest/gtest.h>

#include <map>

#include "platform/user/styles.h"
#include "tools/rc/ico_check.h"
#include "tools/rc/rc_parser.h"

namespace {

using namespace w16;
using w16rc::ParseResourceScript;

// Included files come from this table instead of the disk.
w16rc::ParseResult Parse(const std::string& text, std::map<std::string, std::string> files = {}) {
  return ParseResourceScript("dir/app.rc", text, [files](const std::string& path) -> std::optional<std::string> {
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second;
  });
}

std::string Dialog(const std::string& body) {
  return "#define IDC_LIST 1000\n"
         "102 DIALOG 10, 20, 215, 90\n"
         "STYLE WS_POPUP | WS_CAPTION | DS_MODALFRAME\n"
         "CAPTION \"Tuvo\"\nCLASS \"MainDialog\"\nFONT 8, \"MS Sans Serif\"\n"
         "BEGIN\n" + body + "\nEND\n";
}

TEST(RcDialog, HeaderStatements) {
  auto r = Parse(Dialog(""));
  ASSERT_FALSE(r.error) << r.error->Describe();
  ASSERT_EQ(r.script.dialogs.size(), 1u);
  const auto& d = r.script.dialogs[0];
  EXPECT_EQ(d.id, 102);
  EXPECT_EQ(d.style, WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT);
  EXPECT_EQ((std::vector<int>{d.x, d.y, d.cx, d.cy}), (std::vector<int>{10, 20, 215, 90}));
  EXPECT_EQ(d.caption, "Tuvo");
  EXPECT_EQ(d.className, "MainDialog");
  EXPECT_EQ(d.fontName, "MS Sans Serif");
  EXPECT_EQ(d.pointSize, 8);
}

struct ControlCase {
  const char* statement;
  const char* className;
  const char* text;
  int id;
  STYLE style;
};

class RcControl : public testing::TestWithParam<ControlCase> {};

TEST_P(RcControl, ReadsWithItsDefaultStyle) {
  const ControlCase& c = GetParam();
  auto r = Parse(Dialog(c.statement));
  ASSERT_FALSE(r.error) << r.error->Describe();
  ASSERT_EQ(r.script.dialogs[0].items.size(), 1u);
  const auto& item = r.script.dialogs[0].items[0];
  EXPECT_EQ(item.className, c.className);
  EXPECT_EQ(item.text, c.text);
  EXPECT_EQ(item.id, c.id);
  EXPECT_EQ(item.style, WS_CHILD | WS_VISIBLE | c.style) << std::hex << item.style;
  EXPECT_EQ((std::vector<int>{item.x, item.y, item.cx, item.cy}), (std::vector<int>{6, 19, 164, 9}));
}

const ControlCase kControls[] = {
    {"LTEXT \"This is \"\"it\"\"\", -1, 6, 19, 164, 9", "STATIC", "This is \"it\"", -1, SS_LEFT | WS_GROUP},
    {"CTEXT \"x\", 103, 6, 19, 164, 9", "STATIC", "x", 103, SS_CENTER | WS_GROUP},
    {"DEFPUSHBUTTON \"&OK\", IDOK, 6, 19, 164, 9", "BUTTON", "&OK", 1, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"PUSHBUTTON \"&Cancel\", 2, 6, 19, 164, 9", "BUTTON", "&Cancel", 2, BS_PUSHBUTTON | WS_TABSTOP},
    {"EDITTEXT 101, 6, 19, 164, 9", "EDIT", "", 101, ES_LEFT | WS_BORDER | WS_TABSTOP},
    {"EDITTEXT 101, 6, 19, 164, 9, NOT WS_TABSTOP | ES_AUTOHSCROLL", "EDIT", "", 101, WS_BORDER | ES_AUTOHSCROLL},
    {"COMBOBOX IDC_LIST, 6, 19, 164, 9, CBS_DROPDOWNLIST | WS_TABSTOP", "COMBOBOX", "", 1000,
     CBS_DROPDOWNLIST | WS_TABSTOP},
    {"LISTBOX 1000, 6, 19, 164, 9, WS_VSCROLL", "LISTBOX", "", 1000, LBS_NOTIFY | WS_BORDER | WS_VSCROLL},
    {"ICON 100, -1, 6, 19, 164, 9", "STATIC", "100", -1, SS_ICON},
    {"CONTROL \"\", 110, \"ProgBar\", WS_BORDER | 0x000B, 6, 19, 164, 9", "ProgBar", "", 110, WS_BORDER | 0x000B},
    {"CONTROL \"\", -1, \"STATIC\", SS_BLACKFRAME | WS_CHILD | WS_VISIBLE, 6, 19, 164, 9", "STATIC", "", -1,
     SS_BLACKFRAME},
};

INSTANTIATE_TEST_SUITE_P(Statements, RcControl, testing::ValuesIn(kControls));

TEST(RcScript, DefinesFromAnIncludedHeaderAndIcons) {
  auto r = Parse("#include \"ids.h\"\nIDI_APP ICON DISCARDABLE \"app.ico\"\n/* a comment */ // and another\n",
                 {{"dir/ids.h", "#ifndef IDS_H\n#define IDS_H\n#define IDI_APP (99 + 1)\nint ignored;\n#endif\n"}});
  ASSERT_FALSE(r.error) << r.error->Describe();
  ASSERT_EQ(r.script.icons.size(), 1u);
  EXPECT_EQ(r.script.icons[0].id, 100);
  EXPECT_EQ(r.script.icons[0].path, "dir/app.ico");
}

struct BadCase {
  const char* text;
  int line;
  const char* message;
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.message; }
void PrintTo(const ControlCase& c, std::ostream* os) { *os << c.statement; }

class RcError : public testing::TestWithParam<BadCase> {};

TEST_P(RcError, NamesFileAndLine) {
  auto r = Parse(GetParam().text);
  ASSERT_TRUE(r.error);
  EXPECT_EQ(r.error->file, "dir/app.rc");
  EXPECT_EQ(r.error->line, GetParam().line);
  EXPECT_NE(r.error->message.find(GetParam().message), std::string::npos) << r.error->message;
  EXPECT_EQ(r.error->Describe().rfind("dir/app.rc:" + std::to_string(GetParam().line) + ": ", 0), 0u);
}

const BadCase kBad[] = {
    {"1 DIALOG 0, 0, 1, 1\nBEGIN\n LTEXT \"x\" 1, 2, 3, 4, 5\nEND\n", 3, "expected ','"},
    {"1 DIALOG 0, 0, 1, 1\nBEGIN\n LTEXT \"x\", 1, 2, 3, 4, 5\n", 3, "missing END"},
    {"1 DIALOG 0, 0, 1, 1\nBEGIN\n CHECKBOX \"x\", 1, 2, 3, 4, 5\nEND\n", 3, "unsupported control statement CHECKBOX"},
    {"1 DIALOG 0, 0, 1, 1\nSTYLE WS_POPUPP\nBEGIN\nEND\n", 2, "unknown name WS_POPUPP"},
    {"\n1 MENU\n", 2, "unsupported resource type"},
    {"1 DIALOG 0, 0, 1, 1\nCAPTION \"open\n", 2, "unterminated string"},
    {"#include \"missing.h\"\n", 1, "cannot read included file dir/missing.h"},
    {"#define A A\n1 ICON \"x.ico\"\n2 DIALOG A, 0, 1, 1\n", 3, "refers to itself"},
    {"#if X\n", 1, "unsupported directive #if"},
    {"#ifdef X\n", 1, "missing #endif"},
    {"NAME DIALOG 0, 0, 1, 1\n", 1, "numeric resource id"},
    {"1 DIALOG 0, 0, 99999, 1\n", 1, "out of range"},
    {"1 DIALOG 0, 0, 1, 1 @\n", 1, "unexpected character '@'"},
};

INSTANTIATE_TEST_SUITE_P(Scripts, RcError, testing::ValuesIn(kBad));

TEST(RcIcon, ChecksTheDirectory) {
  std::string one("\0\0\1\0\1\0", 6);
  std::string entry(16, '\0');
  entry[8] = 1;   // one byte of image
  entry[12] = 22;  // right after the directory
  EXPECT_EQ(w16rc::CheckIco(one + entry + "x"), std::nullopt);
  EXPECT_EQ(w16rc::CheckIco(one + entry), "the icon file is truncated");
  EXPECT_EQ(w16rc::CheckIco("BM...."), "not an icon file");
  EXPECT_EQ(w16rc::CheckIco(std::string("\0\0\1\0\0\0", 6)), "the icon file holds no image");
}

}  // namespace
