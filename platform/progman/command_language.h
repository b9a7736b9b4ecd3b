#pragma once
// Program Manager's DDE command language: one or more bracketed commands, e.g.
// [CreateGroup(Tools,TOOLS.GRP)][ShowGroup(Tools,1)]. Arguments are separated by commas
// and may stand in double quotes, which lets them hold commas, brackets and parentheses;
// an unquoted argument is taken exactly as written, blanks included.

#include <string>
#include <string_view>
#include <vector>

namespace w16::progman {

enum class Op { CreateGroup, ShowGroup, AddItem, DeleteGroup, DeleteItem, ExitProgman };

struct Command {
  Op op = Op::CreateGroup;
  std::vector<std::string> args;  // as many as the command takes, optional ones left out
  int number = 0;                 // ShowGroup's show command, AddItem's icon index, ExitProgman's flag
};

struct ParseResult {
  std::vector<Command> commands;  // all of them, or none when error is set
  std::string error;              // why the text was refused
};

// The text of one execute, up to its first NUL. A text with no command, or with any
// command that is unknown, has the wrong number of arguments, a number that is not one,
// or unbalanced brackets or quotes, is refused whole.
ParseResult ParseCommands(std::string_view text);

}  // namespace w16::progman
