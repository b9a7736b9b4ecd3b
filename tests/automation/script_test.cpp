// Reading automation scripts, and the position that processes share.

#include <gtest/gtest.h>
#include <unistd.h>
#include <stdlib.h>

#include "platform/automation/script.h"
#include "platform/automation/script_cursor.h"
#include "platform/display/input_event.h"
#include "platform/display/virtual_keys.h"
#include "platform/user/message_box.h"
#include "support/temp_dir.h"

namespace {

using namespace w16;

// Checks that script lines and key names parse into the expected fields, and that ScriptCursor
// objects agree on one stored position. The first two suites run table rows through ParseScript
// and ParseScriptKey; a separate test checks line numbers over several lines. The cursor tests
// work through W16_SCRIPT_POS: with it unset, Open creates a file and puts its path there, so the
// next Open finds that file. The variable belongs to the whole process, so each cursor test sets
// up its own state first and unsets the variable at the end.
struct LineCase {
  const char* line;
  ScriptOp op;
  int number;
  std::vector<std::string> texts;
};

// GoogleTest finds this overload by argument type, so a failing row is shown as its script line
// rather than as raw bytes.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.line; }

class ScriptLine : public testing::TestWithParam<LineCase> {};

TEST_P(ScriptLine, Reads) {
  auto commands = ParseScript(GetParam().line);
  // This must stop the test on failure, because commands[0] does not exist in an empty result.
  ASSERT_EQ(commands.size(), 1u);
  const ScriptCommand& c = commands[0];
  EXPECT_EQ(c.op, GetParam().op) << c.reason;
  EXPECT_EQ(c.number, GetParam().number);
  EXPECT_EQ(c.texts, GetParam().texts);
  // The source keeps the full line, so the message row must still hold its trailing comment
  // although the parsed text is just "No disc".
  EXPECT_EQ(c.source, GetParam().line);
}

// A number of 0 stands for a row without one, as when a window is named by its title. An Invalid
// row can still carry a number: "select 1000 -1" keeps 1000, while "text 103" without its text
// gives 0. For select and dblclick the second operand is not compared here.
const LineCase kLines[] = {
    {"window 102", ScriptOp::Window, 102, {}},
    {"window \"Tuvo\"", ScriptOp::Window, 0, {"Tuvo"}},
    {"text 103 \"Photo viewer\"", ScriptOp::Text, 103, {"Photo viewer"}},
    {"items 1000 \"A\" \"B\"", ScriptOp::Items, 1000, {"A", "B"}},
    {"items 1000", ScriptOp::Items, 1000, {}},
    {"type 101 \"D:\\\\VIEW.EXE\"", ScriptOp::Type, 101, {"D:\\VIEW.EXE"}},
    {"type 101 \"D:\\VIEW.EXE\"", ScriptOp::Type, 101, {"D:\\VIEW.EXE"}},  // a backslash starting no escape
    {"settext 101 \"a\\r\\nb\\x41\"", ScriptOp::SetText, 101, {"a\r\nbA"}},
    {"select 1000 1", ScriptOp::Select, 1000, {}},
    {"dblclick 1000 2", ScriptOp::DblClick, 1000, {}},
    {"click 1", ScriptOp::Click, 1, {}},
    {"sysmenu 100", ScriptOp::SysMenu, 100, {}},
    {"message \"No disc\"  # a comment", ScriptOp::Message, 0, {"No disc"}},
    {"answer Retry", ScriptOp::Answer, IDRETRY, {}},
    {"answer yes", ScriptOp::Answer, IDYES, {}},
    {"openfile \"C:\\\\DIR\\\\F.EXE\"", ScriptOp::OpenFile, 0, {"C:\\DIR\\F.EXE"}},
    {"openfile cancel", ScriptOp::OpenFile, 0, {}},
    {"snapshot \"out.png\"", ScriptOp::Snapshot, 0, {"out.png"}},
    {"sleep 600", ScriptOp::Sleep, 600, {}},
    // Lines it cannot read become Invalid, to fail when the player reaches them.
    {"jump 3", ScriptOp::Invalid, 0, {}},
    {"text 103", ScriptOp::Invalid, 0, {}},
    {"type 101 \"open", ScriptOp::Invalid, 0, {}},
    {"answer Maybe", ScriptOp::Invalid, 0, {}},
    {"select 1000 -1", ScriptOp::Invalid, 1000, {}},
    {"key Hyper+X", ScriptOp::Invalid, 0, {}},
    {"\"window\" 100", ScriptOp::Invalid, 0, {}},
};

INSTANTIATE_TEST_SUITE_P(Lines, ScriptLine, testing::ValuesIn(kLines));

TEST(Script, KeepsLineNumbersPastCommentsAndBlankLines) {
  auto commands = ParseScript("# start\n\nwindow 100\r\n   \nbogus\n");
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].line, 3);
  EXPECT_EQ(commands[1].line, 5);
  EXPECT_EQ(commands[1].reason, "unknown command bogus");
}

struct KeyCase {
  const char* name;
  int vk;
  unsigned modifiers;
  // Zero for keys that produce no character, such as Down.
  char character;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class ScriptKeyName : public testing::TestWithParam<KeyCase> {};

TEST_P(ScriptKeyName, Reads) {
  ScriptKey key;
  ASSERT_TRUE(ParseScriptKey(GetParam().name, key));
  EXPECT_EQ(key.virtualKey, GetParam().vk);
  EXPECT_EQ(key.modifiers, GetParam().modifiers);
  EXPECT_EQ(key.character, GetParam().character);
}

// A letter gives an upper-case virtual key but keeps its typed case as the character: "Alt+s" is
// 'S' with 's'. Modifiers leave the character alone, and "ctrl+alt+Delete" shows that their names
// may be written in lower case.
const KeyCase kKeys[] = {
    {"Enter", VK_RETURN, 0, '\r'},      {"Esc", VK_ESCAPE, 0, 0x1B},
    {"Tab", VK_TAB, 0, '\t'},           {"Shift+Tab", VK_TAB, kModShift, '\t'},
    {"Alt+Space", VK_SPACE, kModAlt, ' '}, {"Alt+s", 'S', kModAlt, 's'},
    {"a", 'A', 0, 'a'},                 {"7", '7', 0, '7'},
    {"Down", VK_DOWN, 0, 0},            {"ctrl+alt+Delete", VK_DELETE, kModControl | kModAlt, 0},
};

INSTANTIATE_TEST_SUITE_P(Keys, ScriptKeyName, testing::ValuesIn(kKeys));

TEST(ScriptCursor, ProcessesOfOneRunShareThePosition) {
  testing_support::TempDir dir;
  ::setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
  ::unsetenv("W16_SCRIPT_POS");
  ScriptCursor first = ScriptCursor::Open();
  ASSERT_TRUE(first.Valid());
  const char* named = std::getenv("W16_SCRIPT_POS");
  ASSERT_NE(named, nullptr);
  // Searching backwards from index 0 can match only at the start, so this tests that the path
  // begins with the runtime folder.
  EXPECT_EQ(std::string(named).rfind(dir.path() + "/w16/", 0), 0u);

  ScriptPosition pos = first.Lock();
  EXPECT_EQ(pos.line, 0u);
  pos.line = 4;
  pos.notBeforeMs = 1234;
  // Passing true must store the changed position, since the second cursor has to read back 4 and
  // 1234.
  first.Unlock(pos, true);

  // A process started from this one finds the same file through its environment.
  ScriptCursor second = ScriptCursor::Open();
  ScriptPosition seen = second.Lock();
  second.Unlock(seen, false);
  EXPECT_EQ(seen.line, 4u);
  EXPECT_EQ(seen.notBeforeMs, 1234);

  // Done: the file goes, those who hold it read on, and a process started later plays nothing.
  const std::string path = named;
  first.RemoveWhenDone();
  // A nonzero result from access means the name is gone from the folder.
  EXPECT_NE(::access(path.c_str(), F_OK), 0);
  seen = second.Lock();
  second.Unlock(seen, false);
  EXPECT_EQ(seen.line, 4u);
  ScriptCursor later = ScriptCursor::Open();
  // Finished is what separates a script already played to its end from a failed open, as Valid is
  // false in both cases.
  EXPECT_TRUE(later.Finished());
  EXPECT_FALSE(later.Valid());
  ::unsetenv("W16_SCRIPT_POS");
}

// A position file the user named is theirs: kept when the script is done, and one that is
// missing is an error rather than a finished script.
TEST(ScriptCursor, KeepsAFileTheUserNamed) {
  testing_support::TempDir dir;
  ::setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
  const std::string own = dir / "shared.pos";
  // An empty file must be accepted as a position file.
  testing_support::WriteFile(own, "");
  ::setenv("W16_SCRIPT_POS", own.c_str(), 1);
  ScriptCursor cursor = ScriptCursor::Open();
  ASSERT_TRUE(cursor.Valid());
  cursor.RemoveWhenDone();
  EXPECT_EQ(::access(own.c_str(), F_OK), 0);

  ::setenv("W16_SCRIPT_POS", (dir / "missing.pos").c_str(), 1);
  ScriptCursor missing = ScriptCursor::Open();
  EXPECT_FALSE(missing.Valid());
  EXPECT_FALSE(missing.Finished());
  ::unsetenv("W16_SCRIPT_POS");
}

}  // namespace
