// The command language: what a text parses to, and which texts are refused whole.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/progman/command_language.h"

namespace {

using w16::progman::Op;
using w16::progman::ParseCommands;
using namespace std::literals;

// One accepted text and what it must parse to. ops, args and numbers run in parallel: position i
// in all three describes command i. The test loops up to ops.size(), so a new row needs as many
// args and numbers as ops, or the loop reads past their end.
struct Taken {
  std::string_view text;
  std::vector<Op> ops;
  std::vector<std::vector<std::string>> args;
  std::vector<int> numbers;
};

// Arguments come back as written while number holds the parsed value: " 1 " keeps its spaces in
// args and gives 1. A command that passes no number expects 0, and an empty argument between
// commas keeps its place, so the 7 after ",," is still the fourth. The sv suffix on the last row
// carries the text beyond the NUL into the view; a plain literal would be cut there.
const Taken kTaken[] = {
    {"[CreateGroup(My Apps,APP.GRP)]", {Op::CreateGroup}, {{"My Apps", "APP.GRP"}}, {0}},
    {"[CreateGroup(Tools)]", {Op::CreateGroup}, {{"Tools"}}, {0}},
    {"[ShowGroup(Tools, 1 )]", {Op::ShowGroup}, {{"Tools", " 1 "}}, {1}},
    {"[AddItem(C:\\APP\\VIEW.EXE,Viewer,VIEW.ICO,0)]", {Op::AddItem},
     {{"C:\\APP\\VIEW.EXE", "Viewer", "VIEW.ICO", "0"}}, {0}},
    {"[AddItem(C:\\APP\\VIEW.EXE, Viewer)]", {Op::AddItem}, {{"C:\\APP\\VIEW.EXE", " Viewer"}}, {0}},
    {"[AddItem(\"C:\\MY APP\\A.EXE /X\",\"A, (b) [c]\",,7)]", {Op::AddItem},
     {{"C:\\MY APP\\A.EXE /X", "A, (b) [c]", "", "7"}}, {7}},
    {"[DeleteItem(Viewer)][DeleteGroup(\"Tools\")]", {Op::DeleteItem, Op::DeleteGroup}, {{"Viewer"}, {"Tools"}}, {0, 0}},
    {" [showgroup(a,2)]\r\n[EXITPROGMAN(1)] ", {Op::ShowGroup, Op::ExitProgman}, {{"a", "2"}, {"1"}}, {2, 1}},
    {"[CreateGroup(A)ShowGroup(A,1)]", {Op::CreateGroup, Op::ShowGroup}, {{"A"}, {"A", "1"}}, {0, 1}},
    {"[ExitProgman()]", {Op::ExitProgman}, {{}}, {0}},
    // The data of an execute ends with its NUL; nothing after it counts.
    {"[ExitProgman(1)]\0[Nonsense("sv, {Op::ExitProgman}, {{"1"}}, {1}},
};

class TakenTest : public ::testing::TestWithParam<Taken> {};

TEST_P(TakenTest, ParsesEveryCommand) {
  const Taken& t = GetParam();
  const auto result = ParseCommands(t.text);
  ASSERT_EQ(result.error, "");
  // Stops the test on a mismatch, because the loop below indexes commands by the expected count.
  ASSERT_EQ(result.commands.size(), t.ops.size());
  for (std::size_t i = 0; i < t.ops.size(); ++i) {
    EXPECT_EQ(result.commands[i].op, t.ops[i]) << i;
    EXPECT_EQ(result.commands[i].args, t.args[i]) << i;
    EXPECT_EQ(result.commands[i].number, t.numbers[i]) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Commands, TakenTest, ::testing::ValuesIn(kTaken));

struct Refused {
  const char* text;
  const char* reason;  // part of the reason given
};

// The reasons tell near misses apart: "[CreateGroup(A]" meets a ']' inside the brackets, while
// "[CreateGroup(A" runs out of text with '(' still open.
const Refused kRefused[] = {
    {"", "no command"},
    {"   \r\n", "no command"},
    {"CreateGroup(A)", "expected '['"},
    {"[CreateGroup(A)", "unbalanced '['"},
    {"[CreateGroup(A]", "unexpected ']'"},
    {"[CreateGroup(A", "unbalanced '('"},
    {"[CreateGroup A]", "expected '('"},
    {"[CreateGroup(\"A)]", "unbalanced '\"'"},
    {"[CreateGroup(\"A\"x)]", "text after a quoted argument"},
    {"[CreateGroup(A(B))]", "unexpected '('"},
    {"[Reload(A)]", "unknown command 'Reload'"},
    {"[CreateGroup(A,B,C)]", "wrong number of arguments"},
    {"[CreateGroup()]", "wrong number of arguments"},
    {"[ShowGroup(A)]", "wrong number of arguments"},
    {"[ShowGroup(A,one)]", "not a number"},
    {"[AddItem(A)]", "wrong number of arguments"},
    {"[AddItem(A,B,C,D,E)]", "wrong number of arguments"},
    {"[AddItem(A,B,C,x)]", "not a number"},
    {"[ExitProgman(1,2)]", "wrong number of arguments"},
    {"[CreateGroup(\"\")]", "empty"},
    {"[ShowGroup(,1)]", "empty"},
    // One bad command refuses the good ones beside it.
    {"[CreateGroup(A)][Bogus()]", "unknown command"},
    {"[CreateGroup(A)] junk", "expected '['"},
};

class RefusedTest : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedTest, RefusesTheWholeText) {
  const auto result = ParseCommands(GetParam().text);
  // Commands parsed before the error must be dropped too: "[CreateGroup(A)][Bogus()]" may not hand
  // back its CreateGroup.
  EXPECT_TRUE(result.commands.empty());
  EXPECT_NE(result.error.find(GetParam().reason), std::string::npos) << result.error;
}

INSTANTIATE_TEST_SUITE_P(Commands, RefusedTest, ::testing::ValuesIn(kRefused));

// The argument is 1 << 20 = 1,048,576 characters long and the closing ']' is left off, so the
// parser has to get through it all and still report an error.
TEST(CommandLanguageTest, AMegabyteOfArgumentIsParsedWithoutTrouble) {
  const std::string text = "[CreateGroup(" + std::string(1 << 20, 'x') + ")";
  EXPECT_FALSE(ParseCommands(text).error.empty());
}

}  // namespace
