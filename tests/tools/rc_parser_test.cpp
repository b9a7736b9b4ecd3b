// The resource compiler's reading of .rc scripts: statements, default styles, expressions,
// includes, and errors that name the file and line.

#include <gtest/gtest.h>

#include <cctype>
#include <map>

#include "platform/user/styles.h"
#include "tools/rc/ico_check.h"
#include "tools/rc/rc_parser.h"

namespace {

using namespace w16;
using w16rc::ParseResourceScript;

// Included files come from this table instead of the disk.
w16rc::ParseResult Parse(const std::string& text, std::map<std::string, std::string> files = {}) {
  // The script is always dir/app.rc and "ids.h" is asked for as "dir/ids.h", so the table's keys
  // need the dir/ prefix. A path not in the table acts as an unreadable file.
  return ParseResourceScript("dir/app.rc", text, [files](const std::string& path) -> std::optional<std::string> {
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second;
  });
}

// Wraps control statements in a complete dialog, so that a case holds only the statement it is
// about. An empty body gives a dialog without items.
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
  // DS_SETFONT is not in the STYLE statement; it is expected because the dialog has a FONT.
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
  // Leaves out WS_CHILD | WS_VISIBLE, which the test adds to every expectation.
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
  // The rectangle is fixed here, so every case must place its control at 6, 19, 164, 9.
  EXPECT_EQ((std::vector<int>{item.x, item.y, item.cx, item.cy}), (std::vector<int>{6, 19, 164, 9}));
}

// Expected styles are the statement's defaults combined with its own. EDITTEXT alone gets
// WS_BORDER and WS_TABSTOP; NOT WS_TABSTOP | ES_AUTOHSCROLL takes one away and adds one, which
// leaves WS_BORDER | ES_AUTOHSCROLL. ICON carries its resource number as text, and CONTROL names
// its own class and gives its style before the rectangle.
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

// The header's guard must let the first inclusion through, (99 + 1) must come out as 100, and the
// C declaration must be skipped without an error.
TEST(RcScript, DefinesFromAnIncludedHeaderAndIcons) {
  auto r = Parse("#include \"ids.h\"\nIDI_APP ICON DISCARDABLE \"app.ico\"\n/* a comment */ // and another\n",
                 {{"dir/ids.h", "#ifndef IDS_H\n#define IDS_H\n#define IDI_APP (99 + 1)\nint ignored;\n#endif\n"}});
  ASSERT_FALSE(r.error) << r.error->Describe();
  ASSERT_EQ(r.script.icons.size(), 1u);
  EXPECT_EQ(r.script.icons[0].id, 100);
  EXPECT_EQ(r.script.icons[0].path, "dir/app.ico");
}

// Angle brackets find the header in the script's folder just as quotes do.
TEST(RcScript, IncludeInAngleBrackets) {
  auto r = Parse("#include <ids.h>\nIDI_APP ICON \"app.ico\"\n", {{"dir/ids.h", "#define IDI_APP 5\n"}});
  ASSERT_FALSE(r.error) << r.error->Describe();
  ASSERT_EQ(r.script.icons.size(), 1u);
  EXPECT_EQ(r.script.icons[0].id, 5);
}

// The line counts from 1, and the message needs to be only part of the reported text.
struct BadCase {
  const char* text;
  int line;
  const char* message;
};

// googletest finds these by argument-dependent lookup; without them it would print a failing case
// as raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.message; }
void PrintTo(const ControlCase& c, std::ostream* os) { *os << c.statement; }

class RcError : public testing::TestWithParam<BadCase> {};

TEST_P(RcError, NamesFileAndLine) {
  auto r = Parse(GetParam().text);
  ASSERT_TRUE(r.error);
  EXPECT_EQ(r.error->file, "dir/app.rc");
  EXPECT_EQ(r.error->line, GetParam().line);
  EXPECT_NE(r.error->message.find(GetParam().message), std::string::npos) << r.error->message;
  // rfind from position 0 is a prefix test: the description must begin with, say, "dir/app.rc:3:
  // ".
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

// Scripts made to exhaust the compiler (its stack, its time, its memory): each one stops
// at once with an error on the line where it goes too far.
struct RunawayCase {
  std::string name;
  std::string text;
  std::map<std::string, std::string> files;
  int line;
  std::string message;
  std::string file = "dir/app.rc";  // where the line is
};

void PrintTo(const RunawayCase& c, std::ostream* os) { *os << c.name; }

std::string Repeat(const std::string& s, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += s;
  return out;
}

// count #defines N0 to N<count-1>, each (but N0) the body with every @ replaced by the one
// before, then a dialog whose x is the last.
std::string DefineChain(int count, const std::string& body) {
  // DefineChain(3, "(@ | @)") gives N0 as 1, N1 as (N0 | N0) and N2 as (N1 | N1), then a dialog at
  // N2. The dialog stands on line count + 1, hence the 32 expected for chains of 31.
  std::string text = "#define N0 1\n";
  for (int i = 1; i < count; ++i) {
    std::string expanded;
    for (char c : body) expanded += c == '@' ? "N" + std::to_string(i - 1) : std::string(1, c);
    text += "#define N" + std::to_string(i) + " " + expanded + "\n";
  }
  return text + "1 DIALOG N" + std::to_string(count - 1) + ", 0, 1, 1\n";
}

class RcRunaway : public testing::TestWithParam<RunawayCase> {};

TEST_P(RcRunaway, StopsWithAnError) {
  auto r = Parse(GetParam().text, GetParam().files);
  ASSERT_TRUE(r.error);
  EXPECT_EQ(r.error->file, GetParam().file);
  EXPECT_EQ(r.error->line, GetParam().line);
  EXPECT_NE(r.error->message.find(GetParam().message), std::string::npos) << r.error->message;
}

const std::string kMegabyteHeader = Repeat("// " + std::string(1020, 'x') + "\n", 1024);

INSTANTIATE_TEST_SUITE_P(
    Scripts, RcRunaway,
    testing::Values(
        RunawayCase{"parentheses", "\n1 DIALOG " + Repeat("(", 50000) + "0" + Repeat(")", 50000) + ", 0, 1, 1\n", {},
                    2, "nested more than 256 deep"},
        RunawayCase{"signs", "1 DIALOG 0, " + Repeat("-", 50000) + "1, 1, 1\n", {}, 1, "nested more than 256 deep"},
        // Each #define alone is shallow; together they nest 300 deep.
        RunawayCase{"nesting across defines", DefineChain(31, Repeat("(", 10) + "@" + Repeat(")", 10)), {}, 32,
                    "nested more than 256 deep"},
        // Each uses the one before twice: 2^30 numbers to combine.
        RunawayCase{"doubling defines", DefineChain(31, "(@ | @)"), {}, 32,
                    "expands to more than 65536 tokens"},
        // Each header includes the next twice: 2^15 inclusions.
        RunawayCase{"doubling includes", "#include \"h0.h\"\n",
                    [] {
                      std::map<std::string, std::string> headers;
                      for (int i = 0; i < 15; ++i) {
                        const std::string next = "#include \"h" + std::to_string(i + 1) + ".h\"\n";
                        // Files are read depth first, so the first 16 inclusions run straight down
                        // from h0.h to h15.h, and the rest fill in from the bottom up. The 257th,
                        // the first over the limit, is h13.h from the second line of h12.h, where
                        // the error is expected.
                        headers["dir/h" + std::to_string(i) + ".h"] = next + next;
                      }
                      headers["dir/h15.h"] = "#define X 1\n";
                      return headers;
                    }(),
                    2, "more than 256 files included", "dir/h12.h"},
        RunawayCase{"included text", Repeat("#include \"big.h\"\n", 17), {{"dir/big.h", kMegabyteHeader}}, 16,
                    "come to more than 16777216 bytes"}),
    [](const testing::TestParamInfo<RunawayCase>& info) {
      std::string name;
      // Test names may hold only letters, digits and underscores: "nesting across defines" becomes
      // nesting_across_defines. The cast is needed because isalnum is undefined for a negative
      // char.
      for (char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(RcIcon, ChecksTheDirectory) {
  // The explicit length keeps the zero bytes; a plain literal would end at the first one and give
  // an empty string.
  std::string one("\0\0\1\0\1\0", 6);
  std::string entry(16, '\0');
  entry[8] = 1;   // one byte of image
  entry[12] = 22;  // right after the directory
  // Header 6 + entry 16 = 22 bytes, so one image byte at offset 22 needs a file of 23. The "x"
  // supplies it; without it the same directory points past the end.
  EXPECT_EQ(w16rc::CheckIco(one + entry + "x"), std::nullopt);
  EXPECT_EQ(w16rc::CheckIco(one + entry), "the icon file is truncated");
  EXPECT_EQ(w16rc::CheckIco("BM...."), "not an icon file");
  EXPECT_EQ(w16rc::CheckIco(std::string("\0\0\1\0\0\0", 6)), "the icon file holds no image");
}

}  // namespace
