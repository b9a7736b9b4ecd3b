/*
 * Turns the text of an automation script into a list of commands, one for each line that holds
 * words. ParseScript cuts the text into lines, SplitLine cuts a line into bare and quoted words,
 * the first word selects the operation from kCommands, and Arguments checks the rest and fills the
 * command. A problem at one of these steps stays in the command as its reason, with the operation
 * Invalid, so later lines are still parsed. ParseScriptKey reads the key names for the key command
 * and can also be called alone.
 */
#include "platform/automation/script.h"

#include <cctype>
#include <charconv>
#include <optional>

#include "platform/trace/c_escape.h"
#include "platform/display/input_event.h"
#include "platform/display/virtual_keys.h"
#include "platform/user/message_box.h"

namespace w16 {

namespace {

// The quoted flag keeps "102" in quotes apart from the bare number 102: window takes the first as
// a caption and the second as a template.
struct Word {
  std::string text;
  bool quoted = false;
};

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Splits a line into bare words and quoted texts; nullopt with `error` set when a quote is
// not closed.
std::optional<std::vector<Word>> SplitLine(std::string_view line, std::string& error) {
  std::vector<Word> words;
  std::size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') { ++i; continue; }
    // A # starts a comment only where a word could begin; in a bare word such as a#b, or inside
    // quotes, it is an ordinary character.
    if (c == '#') break;
    if (c == '"') {
      std::size_t j = i + 1;
      while (j < line.size() && line[j] != '"') j += line[j] == '\\' ? 2 : 1;
      // A backslash skips the character after it, so an escaped quote does not end the text. A
      // backslash at the very end carries j past the line, which is why this test is >= and not
      // ==.
      if (j >= line.size()) {
        error = "unterminated text";
        return std::nullopt;
      }
      words.push_back({CUnescape(line.substr(i + 1, j - i - 1)), true});
      i = j + 1;
      continue;
    }
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '"' && line[j] != '\r') ++j;
    words.push_back({std::string(line.substr(i, j - i)), false});
    i = j;
  }
  return words;
}

std::optional<int> Number(const Word& w) {
  if (w.quoted) return std::nullopt;
  int v = 0;
  // from_chars takes a minus but no plus, and the end test refuses leftovers: -5 is a number,
  // while +5, 12x and a value too large for int are not.
  auto [end, ec] = std::from_chars(w.text.data(), w.text.data() + w.text.size(), v);
  if (ec != std::errc() || end != w.text.data() + w.text.size()) return std::nullopt;
  return v;
}

struct Signature {
  const char* name;
  ScriptOp op;
};
constexpr Signature kCommands[] = {
    {"window", ScriptOp::Window},   {"text", ScriptOp::Text},         {"items", ScriptOp::Items},
    {"type", ScriptOp::Type},       {"settext", ScriptOp::SetText},   {"select", ScriptOp::Select},
    {"dblclick", ScriptOp::DblClick}, {"click", ScriptOp::Click},     {"key", ScriptOp::Key},
    {"sysmenu", ScriptOp::SysMenu}, {"message", ScriptOp::Message},   {"answer", ScriptOp::Answer},
    {"openfile", ScriptOp::OpenFile}, {"snapshot", ScriptOp::Snapshot}, {"sleep", ScriptOp::Sleep},
};

struct AnswerName {
  const char* name;
  int id;
};
constexpr AnswerName kAnswers[] = {{"OK", IDOK},         {"Cancel", IDCANCEL}, {"Abort", IDABORT},
                                   {"Retry", IDRETRY},   {"Ignore", IDIGNORE}, {"Yes", IDYES},
                                   {"No", IDNO}};

struct KeyName {
  const char* name;
  int vk;
  char character;
};
constexpr KeyName kKeys[] = {
    {"Enter", VK_RETURN, '\r'}, {"Return", VK_RETURN, '\r'}, {"Esc", VK_ESCAPE, 0x1B},
    {"Escape", VK_ESCAPE, 0x1B}, {"Tab", VK_TAB, '\t'},      {"Space", VK_SPACE, ' '},
    {"Backspace", VK_BACK, '\b'}, {"Delete", VK_DELETE, 0},  {"Up", VK_UP, 0},
    {"Down", VK_DOWN, 0},       {"Left", VK_LEFT, 0},        {"Right", VK_RIGHT, 0},
    {"Home", VK_HOME, 0},       {"End", VK_END, 0},          {"PageUp", VK_PRIOR, 0},
    {"PageDown", VK_NEXT, 0},   {"F1", VK_F1, 0},            {"F4", VK_F4, 0},
    {"F10", VK_F10, 0},
};

// Fills `cmd` from the words after the command name; returns the problem, or "".
std::string Arguments(ScriptCommand& cmd, const std::vector<Word>& w) {
  // w[0] is the command name, so w must not be empty; ParseScript skips lines without words before
  // it calls this. Argument numbers thus match the indexes of w, from 1 to n.
  const std::size_t n = w.size() - 1;  // arguments
  auto numberAt = [&](std::size_t i, int& out) {
    if (i >= w.size()) return false;
    auto v = Number(w[i]);
    if (v) out = *v;
    return v.has_value();
  };
  auto textAt = [&](std::size_t i, std::string& out) {
    if (i >= w.size() || !w[i].quoted) return false;
    out = w[i].text;
    return true;
  };
  std::string text;
  switch (cmd.op) {
    case ScriptOp::Window:
      if (n == 1 && numberAt(1, cmd.number)) return "";
      if (n == 1 && textAt(1, text)) {
        cmd.byCaption = true;
        cmd.texts = {text};
        return "";
      }
      return "window needs a template number or a caption in quotes";
    case ScriptOp::Text: case ScriptOp::Type: case ScriptOp::SetText:
      if (n == 2 && numberAt(1, cmd.number) && textAt(2, text)) {
        cmd.texts = {text};
        return "";
      }
      return "needs a control number and a text in quotes";
    case ScriptOp::Items:
      if (n < 1 || !numberAt(1, cmd.number)) return "items needs a control number";
      // Having no texts is allowed: items 1000 alone expects an empty list.
      for (std::size_t i = 2; i < w.size(); ++i) {
        if (!textAt(i, text)) return "items are texts in quotes";
        cmd.texts.push_back(text);
      }
      return "";
    case ScriptOp::Select: case ScriptOp::DblClick:
      // Item numbers count from 0 and a negative one is refused here; the upper bound is known
      // only once the control is looked at.
      if (n == 2 && numberAt(1, cmd.number) && numberAt(2, cmd.index) && cmd.index >= 0) return "";
      return "needs a control number and an item number";
    case ScriptOp::Click: case ScriptOp::SysMenu: case ScriptOp::Sleep:
      if (n == 1 && numberAt(1, cmd.number) && cmd.number >= 0) return "";
      return "needs one number";
    case ScriptOp::Key:
      if (n == 1 && !w[1].quoted && ParseScriptKey(w[1].text, cmd.key)) return "";
      return "unknown key";
    case ScriptOp::Message: case ScriptOp::Snapshot:
      if (n == 1 && textAt(1, text)) {
        cmd.texts = {text};
        return "";
      }
      return "needs a text in quotes";
    case ScriptOp::Answer:
      if (n == 1 && !w[1].quoted)
        for (const auto& a : kAnswers)
          if (EqualNoCase(w[1].text, a.name)) {
            cmd.number = a.id;
            return "";
          }
      return "answer needs OK, Cancel, Yes, No, Retry, Abort or Ignore";
    case ScriptOp::OpenFile:
      if (n == 1 && !w[1].quoted && EqualNoCase(w[1].text, "cancel")) {
        cmd.cancel = true;
        return "";
      }
      if (n == 1 && textAt(1, text)) {
        cmd.texts = {text};
        return "";
      }
      return "openfile needs a path in quotes or cancel";
    case ScriptOp::Invalid:
      break;
  }
  return "unknown command";
}

}  // namespace

bool ParseScriptKey(std::string_view name, ScriptKey& key) {
  key = {};
  while (true) {
    auto plus = name.find('+');
    // A plus at the very end is the key itself, not a separator: Ctrl++ takes Ctrl at the first
    // plus and leaves + as the name.
    if (plus == std::string_view::npos || plus + 1 == name.size()) break;
    std::string_view mod = name.substr(0, plus);
    if (EqualNoCase(mod, "Shift")) key.modifiers |= kModShift;
    else if (EqualNoCase(mod, "Ctrl") || EqualNoCase(mod, "Control")) key.modifiers |= kModControl;
    else if (EqualNoCase(mod, "Alt")) key.modifiers |= kModAlt;
    else return false;
    name.remove_prefix(plus + 1);
  }
  for (const auto& k : kKeys)
    if (EqualNoCase(name, k.name)) {
      key.virtualKey = k.vk;
      key.character = k.character;
      return true;
    }
  if (name.size() == 1 && std::isgraph(static_cast<unsigned char>(name[0]))) {
    const char c = name[0];
    // The character keeps the case as written, while the virtual key of a letter is upper case:
    // Alt+s gives the character 's' with the key 'S'. Punctuation keeps virtual key 0.
    key.character = c;
    if (std::isalpha(static_cast<unsigned char>(c)))
      key.virtualKey = std::toupper(static_cast<unsigned char>(c));
    else if (std::isdigit(static_cast<unsigned char>(c)))
      key.virtualKey = c;
    return true;
  }
  return false;
}

std::vector<ScriptCommand> ParseScript(std::string_view text) {
  std::vector<ScriptCommand> commands;
  int lineNo = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    ScriptCommand cmd;
    cmd.line = lineNo;
    cmd.source = std::string(line);
    std::string error;
    auto words = SplitLine(line, error);
    // Blank and comment lines yield no command but have been counted, so the line numbers match
    // those of the script.
    if (words && words->empty()) continue;
    if (!words) {
      cmd.reason = error;
      commands.push_back(std::move(cmd));
      continue;
    }
    const Word& name = words->front();
    // Command names must be bare and match in case, unlike key and answer names; Click with a
    // capital leaves the operation Invalid.
    for (const auto& c : kCommands)
      if (!name.quoted && name.text == c.name) cmd.op = c.op;
    if (cmd.op == ScriptOp::Invalid) {
      cmd.reason = "unknown command " + name.text;
    } else if (std::string problem = Arguments(cmd, *words); !problem.empty()) {
      cmd.reason = name.text + ": " + problem;
      // Arguments may have filled some fields already; with the operation back at Invalid, only
      // the reason counts.
      cmd.op = ScriptOp::Invalid;
    }
    commands.push_back(std::move(cmd));
  }
  return commands;
}

}  // namespace w16
