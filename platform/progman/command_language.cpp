/*
 * Turns a text of bracketed commands into a list of Command records, or into an error text with no
 * commands at all. ParseCommands hands the text to a Reader, whose methods descend from brackets
 * to commands to arguments and share one cursor, at_. A method that fails returns false with its
 * reason in error_, and All drops what was parsed so far. The kShapes table sets how many
 * arguments a command takes and which one must be a number.
 */
#include "platform/progman/command_language.h"

#include <charconv>
#include <optional>

#include "platform/progman/program_group.h"

namespace w16::progman {

namespace {

struct Shape {
  const char* name;
  Op op;
  std::size_t minArgs;
  std::size_t maxArgs;
  int numberAt;  // index of the numeric argument, or -1
};

constexpr Shape kShapes[] = {
    {"CreateGroup", Op::CreateGroup, 1, 2, -1}, {"ShowGroup", Op::ShowGroup, 2, 2, 1},
    {"AddItem", Op::AddItem, 2, 4, 3},          {"DeleteGroup", Op::DeleteGroup, 1, 1, -1},
    {"DeleteItem", Op::DeleteItem, 1, 1, -1},   {"ExitProgman", Op::ExitProgman, 0, 1, 0},
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::optional<int> Number(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end must be checked too: "12x"
  // parses 12 but is refused. A value too large for int sets ec.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  ParseResult All() {
    ParseResult result;
    SkipBlanks();
    while (!AtEnd()) {
      if (!Bracket(result.commands)) return Fail();
      SkipBlanks();
    }
    // Empty or blank text never enters the loop, and is an error rather than an empty list.
    if (result.commands.empty()) error_ = "no command";
    if (!error_.empty()) return Fail();
    return result;
  }

 private:
  ParseResult Fail() { return {{}, error_.empty() ? "malformed" : error_}; }
  bool AtEnd() const { return at_ >= text_.size(); }
  // The end reads as NUL, which no real character can be mistaken for, since ParseCommands cuts
  // the text at the first NUL.
  char Peek() const { return AtEnd() ? '\0' : text_[at_]; }
  void SkipBlanks() {
    while (!AtEnd() && IsBlank(text_[at_])) ++at_;
  }
  bool Expect(char c, const char* what) {
    SkipBlanks();
    if (Peek() == c) {
      ++at_;
      return true;
    }
    error_ = what;
    return false;
  }

  // "[" command+ "]", where the commands inside one pair of brackets follow each other.
  bool Bracket(std::vector<Command>& out) {
    if (!Expect('[', "expected '['")) return false;
    do {
      Command command;
      if (!One(command)) return false;
      out.push_back(std::move(command));
      SkipBlanks();
    } while (!AtEnd() && Peek() != ']');
    return Expect(']', "unbalanced '['");
  }

  bool One(Command& command) {
    SkipBlanks();
    const std::size_t start = at_;
    while (!AtEnd() && ((Peek() >= 'A' && Peek() <= 'Z') || (Peek() >= 'a' && Peek() <= 'z'))) ++at_;
    const std::string_view name = text_.substr(start, at_ - start);
    const Shape* shape = nullptr;
    for (const Shape& s : kShapes) {
      if (SameTitle(name, s.name)) shape = &s;
    }
    if (!shape) {
      error_ = "unknown command '" + std::string(name) + "'";
      return false;
    }
    command.op = shape->op;
    if (!Arguments(command.args)) return false;
    // Must come before args[0] is read below: every command but ExitProgman needs at least one
    // argument, so it exists there.
    if (command.args.size() < shape->minArgs || command.args.size() > shape->maxArgs) {
      error_ = std::string("wrong number of arguments to ") + shape->name;
      return false;
    }
    // A group, item or program must be named; the number of ExitProgman is no name.
    if (shape->op != Op::ExitProgman && command.args[0].find_first_not_of(" \t\r\n") == std::string::npos) {
      error_ = std::string("empty first argument to ") + shape->name;
      return false;
    }
    const auto index = static_cast<std::size_t>(shape->numberAt);
    // An optional number may be left out: "ExitProgman()" has no argument 0, so command.number
    // stays as it was.
    if (shape->numberAt >= 0 && index < command.args.size()) {
      const auto n = Number(command.args[index]);
      if (!n) {
        error_ = std::string("not a number in ") + shape->name;
        return false;
      }
      command.number = *n;
    }
    return true;
  }

  // "(" [argument ("," argument)*] ")"; "()" is no argument at all.
  bool Arguments(std::vector<std::string>& args) {
    if (!Expect('(', "expected '('")) return false;
    SkipBlanks();
    if (Peek() == ')') {
      ++at_;
      return true;
    }
    for (;;) {
      std::string arg;
      if (!Argument(arg)) return false;
      args.push_back(std::move(arg));
      // Argument stops at a comma, a closing parenthesis or the end of the text; the last fails in
      // Expect.
      if (Peek() == ',') {
        ++at_;
        continue;
      }
      return Expect(')', "unbalanced '('");
    }
  }

  // A quoted argument is the text up to the next quote, so it may hold commas and brackets, but no
  // quote.
  bool Argument(std::string& arg) {
    const std::size_t start = at_;
    SkipBlanks();
    if (Peek() == '"') {
      const std::size_t close = text_.find('"', at_ + 1);
      if (close == std::string_view::npos) {
        error_ = "unbalanced '\"'";
        return false;
      }
      arg = std::string(text_.substr(at_ + 1, close - at_ - 1));
      at_ = close + 1;
      SkipBlanks();
      if (Peek() != ',' && Peek() != ')') {
        error_ = "text after a quoted argument";
        return false;
      }
      return true;
    }
    // Goes back over the skipped blanks, as an unquoted argument keeps them: "(a, b )" gives "a"
    // and " b ". Nothing between two commas gives an empty argument.
    at_ = start;
    while (!AtEnd() && Peek() != ',' && Peek() != ')') {
      if (Peek() == '(' || Peek() == '[' || Peek() == ']' || Peek() == '"') {
        error_ = std::string("unexpected '") + Peek() + "' in an argument";
        return false;
      }
      ++at_;
    }
    arg = std::string(text_.substr(start, at_ - start));
    return true;
  }

  // Only a view: the caller's text must outlive the parse, while arguments are copied into their
  // own strings.
  std::string_view text_;
  std::size_t at_ = 0;
  std::string error_;
};

}  // namespace

ParseResult ParseCommands(std::string_view text) {
  const std::size_t nul = text.find('\0');
  return Reader(nul == std::string_view::npos ? text : text.substr(0, nul)).All();
}

}  // namespace w16::progman
