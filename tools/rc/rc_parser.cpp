/*
 * Reads the token list from left to right and builds the dialogs and icon entries of a script. Run
 * repeats Statement, which reads an id and a resource type; Dialog then reads its header and calls
 * Control for each line of its body. Numbers go through Expression, which cuts out the tokens of
 * one value and has Combine and Primary work it out, expanding #defines on the way. The first
 * problem throws a Failure, which ParseResourceScript turns into the result's error.
 */
#include "tools/rc/rc_parser.h"

#include <set>

#include "platform/user/styles.h"
#include "tools/rc/style_names.h"

namespace w16rc {

namespace {

using w16::DialogItemTemplate;
using w16::DialogTemplate;

// Stops "#define A A", or a ring of such names, which would expand without end.
constexpr int kMaxDefineDepth = 32;
// What one expression may cost, #defines expanded: deeper nesting (parentheses, signs,
// #defines within #defines) would overflow the stack, and #defines that each use the one
// before twice would double the work at each step. Real scripts stay far below both.
constexpr int kMaxNesting = 256;
constexpr std::size_t kMaxExpansion = 65536;

// Memory and load options that rc accepts after a resource type and that mean nothing here.
const std::set<std::string> kLoadOptions{"DISCARDABLE", "MOVEABLE", "FIXED",  "PURE",
                                         "IMPURE",      "PRELOAD",  "LOADONCALL"};

// Thrown by Parser::Fail and caught in ParseResourceScript, so the parsing methods need no error
// returns.
struct Failure {
  RcError error;
};

// Holds the tokens and a position that moves forward only. The token list is not changed while
// parsing, so references from Peek and Next stay valid as the position moves on.
class Parser {
 public:
  Parser(const std::string& file, LexResult lex) : file_(file), lex_(std::move(lex)) {}

  ResourceScript Run() {
    ResourceScript script;
    while (Peek().kind != TokenKind::End) Statement(script);
    return script;
  }

 private:
  const Token& Peek(std::size_t ahead = 0) const {
    // Looking past the end gives the End token. This needs a list that is not empty, which Lex
    // provides.
    std::size_t i = std::min(pos_ + ahead, lex_.tokens.size() - 1);
    return lex_.tokens[i];
  }
  const Token& Next() {
    const Token& t = Peek();
    // The position stays on the End token, so reading on at the end of the file is harmless.
    if (pos_ < lex_.tokens.size() - 1) ++pos_;
    return t;
  }
  [[noreturn]] void Fail(const Token& at, const std::string& message) const {
    throw Failure{RcError{at.file, at.line, message}};
  }
  static std::string Describe(const Token& t) {
    switch (t.kind) {
      case TokenKind::End: return "end of file";
      case TokenKind::String: return "\"" + t.text + "\"";
      default: return "'" + t.text + "'";
    }
  }
  bool IsPunct(const Token& t, char c) const {
    return t.kind == TokenKind::Punct && t.text.size() == 1 && t.text[0] == c;
  }
  bool IsWord(const Token& t, const char* w) const {
    return t.kind == TokenKind::Name && t.text == w;
  }
  void Expect(char c) {
    if (!IsPunct(Peek(), c)) Fail(Peek(), std::string("expected '") + c + "' but found " + Describe(Peek()));
    Next();
  }
  void Comma() { Expect(','); }
  bool OptionalComma() {
    if (!IsPunct(Peek(), ',')) return false;
    Next();
    return true;
  }

  // --- expressions: numbers, names (#defines, style names), -, +, |, NOT, parentheses ---

  // Counts the nesting of Primary for as long as one call lasts.
  struct Nested {
    explicit Nested(int& n) : count(n) { ++count; }
    // Runs on a return and on a throw alike, so the count stays right on every way out of Primary.
    ~Nested() { --count; }
    int& count;
  };

  // Reads one operand at toks[i] and leaves i just past it. `where` is the token blamed in errors,
  // which stays the place of use even inside a #define's body; `depth` counts #defines within
  // #defines, while nesting_ counts signs and parentheses too.
  long long Primary(std::size_t& i, const std::vector<Token>& toks, const Token& where, int depth) {
    Nested nested(nesting_);
    if (nesting_ > kMaxNesting) Fail(where, "expression nested more than " + std::to_string(kMaxNesting) + " deep");
    if (i >= toks.size()) Fail(where, "expected a number");
    const Token& t = toks[i++];
    if (t.kind == TokenKind::Number) return t.number;
    // The sign takes one operand, not the rest of the expression: -1+3 is 2.
    if (IsPunct(t, '-')) return -Primary(i, toks, where, depth);
    if (IsPunct(t, '+')) return Primary(i, toks, where, depth);
    if (IsPunct(t, '(')) {
      long long v = Combine(i, toks, where, depth);
      if (i >= toks.size() || !IsPunct(toks[i], ')')) Fail(where, "expected ')'");
      ++i;
      return v;
    }
    if (t.kind == TokenKind::Name) {
      auto d = lex_.defines.find(t.text);
      // The script's own #defines are looked up before the style names, so they win when both
      // exist.
      if (d != lex_.defines.end()) {
        if (depth >= kMaxDefineDepth) Fail(where, "#define " + t.text + " refers to itself");
        // Every use counts again. If A0 is 1 and each next name is the one before joined with
        // itself by '|', A14 brings in 65533 tokens and passes, and A15 brings in 131069 and is
        // refused, though both are well under the depth limit.
        expanded_ += d->second.size();
        if (expanded_ > kMaxExpansion)
          Fail(where, "#define " + t.text + " expands to more than " + std::to_string(kMaxExpansion) + " tokens");
        std::size_t j = 0;
        // The body is worked out as a value of its own, as if in parentheses: with "#define N
        // 1+2", -N is -3 and not 1.
        long long v = Combine(j, d->second, where, depth + 1);
        // Tokens left over, as in "#define N 1 2", mean that the body is more than one value.
        if (j != d->second.size()) Fail(where, "#define " + t.text + " is not a number");
        return v;
      }
      if (auto s = StyleValue(t.text)) return *s;
      Fail(where, "unknown name " + t.text);
    }
    Fail(where, "expected a number but found " + Describe(t));
  }

  // Operands joined by '|' or '+', left to right; "NOT x" clears x's bits from what is
  // there so far (with `start`, the statement's default style).
  long long Combine(std::size_t& i, const std::vector<Token>& toks, const Token& where, int depth,
                    std::optional<long long> start = std::nullopt) {
    // With a start of 7, "NOT 2 | 8" goes from 7 to 5 and then to 13. With no start the value
    // begins at 0, so a leading NOT has nothing to clear.
    long long v = start.value_or(0);
    bool haveValue = start.has_value();
    bool expectOperator = false;
    while (true) {
      char op = '|';
      if (expectOperator) {
        // The first token that is no operator ends the value and is left for the caller, which
        // expects a ')' or the end there. A minus does not join operands, so 5-3 ends after the 5
        // and Expression refuses the rest.
        if (i >= toks.size() || !(IsPunct(toks[i], '|') || IsPunct(toks[i], '+'))) return v;
        op = toks[i++].text[0];
      }
      bool negate = i < toks.size() && IsWord(toks[i], "NOT");
      if (negate) ++i;
      long long r = Primary(i, toks, where, depth);
      if (negate) v &= ~r;
      else if (!haveValue) v = r;
      else v = op == '+' ? v + r : (v | r);
      haveValue = expectOperator = true;
    }
  }

  // An expression in the token stream, up to a ',' or a statement's end.
  long long Expression(std::optional<long long> start = std::nullopt) {
    // The tokens are collected first and worked out afterwards, so that Combine can treat them and
    // a #define's body alike.
    std::vector<Token> toks;
    int parens = 0;
    while (true) {
      const Token& t = Peek();
      if (t.kind == TokenKind::End || (parens == 0 && IsPunct(t, ','))) break;
      if (t.kind == TokenKind::String || IsPunct(t, '{') || IsPunct(t, '}')) break;
      // A name after a complete operand starts the next statement.
      if (!toks.empty() && parens == 0 && (t.kind == TokenKind::Name || t.kind == TokenKind::Number)) {
        const Token& prev = toks.back();
        bool afterOperator = IsPunct(prev, '|') || IsPunct(prev, '+') || IsPunct(prev, '-') ||
                             IsPunct(prev, '(') || IsWord(prev, "NOT");
        // In "STYLE WS_POPUP CAPTION ..." the value ends before CAPTION; after a '|' the next name
        // still belongs to it, even on a new line.
        if (!afterOperator) break;
      }
      if (IsPunct(t, '(')) ++parens;
      if (IsPunct(t, ')')) {
        // A ')' with no partner is left in the stream for the statement to refuse.
        if (parens == 0) break;
        --parens;
      }
      toks.push_back(Next());
    }
    const Token& where = toks.empty() ? Peek() : toks.front();
    if (toks.empty()) Fail(where, "expected a number but found " + Describe(Peek()));
    std::size_t i = 0;
    // The limits hold for one expression, so a long script does not use them up.
    nesting_ = 0;
    expanded_ = 0;
    long long v = Combine(i, toks, where, 0, start);
    if (i != toks.size()) Fail(toks[i], "unexpected " + Describe(toks[i]));
    return v;
  }

  int Int16(const char* what) {
    // Taken before the value is read, so that a range error points at its first token.
    const Token& at = Peek();
    long long v = Expression();
    // Both the signed and the unsigned 16-bit spellings are accepted and end up signed: 65535
    // becomes -1 and 40000 becomes -25536.
    if (v < -32768 || v > 65535) Fail(at, std::string(what) + " out of range");
    return static_cast<int>(v > 32767 ? v - 65536 : v);
  }
  // There is no starting value, so the result is just what the script wrote; the cast keeps the
  // low 32 bits.
  std::uint32_t Style() { return static_cast<std::uint32_t>(Expression()); }

  std::string String(const char* what) {
    if (Peek().kind != TokenKind::String)
      Fail(Peek(), std::string("expected ") + what + " in quotes but found " + Describe(Peek()));
    return Next().text;
  }

  // --- statements ---

  int ResourceId() {
    const Token& t = Peek();
    // A name is accepted if it is a #define; the token is left in place for Int16 to read.
    if (t.kind == TokenKind::Number || IsPunct(t, '-') || lex_.defines.count(t.text))
      return Int16("resource id");
    Fail(t, "expected a numeric resource id but found " + Describe(t));
  }

  void Statement(ResourceScript& script) {
    const Token& start = Peek();
    int id = ResourceId();
    const Token& type = Next();
    if (IsWord(type, "ICON")) {
      SkipLoadOptions();
      // The place of the statement is kept because the icon file is opened later, after parsing,
      // and errors about it need a line.
      IconFile icon{id, "", start.file, start.line};
      std::string name = String("the icon file name");
      // A relative icon name is taken from the folder of the script, not from the folder the tool
      // runs in.
      icon.path = name.size() && name[0] == '/' ? name : Folder(start.file) + name;
      script.icons.push_back(icon);
      return;
    }
    if (IsWord(type, "DIALOG")) {
      script.dialogs.push_back(Dialog(id));
      return;
    }
    Fail(type, "unsupported resource type " + Describe(type));
  }

  static std::string Folder(const std::string& file) {
    auto slash = file.find_last_of('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
  }

  void SkipLoadOptions() {
    while (Peek().kind == TokenKind::Name && kLoadOptions.count(Peek().text)) Next();
  }

  DialogTemplate Dialog(int id) {
    DialogTemplate d;
    d.id = id;
    SkipLoadOptions();
    d.x = Int16("x");
    Comma();
    d.y = Int16("y");
    Comma();
    d.cx = Int16("width");
    Comma();
    d.cy = Int16("height");
    // The style of a dialog that has no STYLE line; a STYLE line replaces it whole.
    d.style = w16::WS_POPUP | w16::WS_BORDER | w16::WS_SYSMENU;
    bool captioned = false;
    while (true) {
      const Token& t = Peek();
      if (IsWord(t, "STYLE")) { Next(); d.style = Style(); }
      else if (IsWord(t, "CAPTION")) { Next(); d.caption = String("the caption"); captioned = true; }
      else if (IsWord(t, "CLASS")) { Next(); d.className = String("the class name"); }
      else if (IsWord(t, "FONT")) {
        Next();
        d.pointSize = Int16("point size");
        Comma();
        d.fontName = String("the font name");
        d.style |= w16::DS_SETFONT;
      } else if (IsWord(t, "BEGIN") || IsPunct(t, '{')) {
        Next();
        break;
      } else {
        Fail(t, "expected STYLE, CAPTION, CLASS, FONT or BEGIN but found " + Describe(t));
      }
    }
    // Added after the loop, so a STYLE line that follows CAPTION does not take the title bar away.
    if (captioned) d.style |= w16::WS_CAPTION;
    while (!IsWord(Peek(), "END") && !IsPunct(Peek(), '}')) {
      // Without this test a missing END would be reported as a bad control statement.
      if (Peek().kind == TokenKind::End) Fail(Peek(), "missing END of DIALOG");
      d.items.push_back(Control());
    }
    Next();
    return d;
  }

  void Rect(DialogItemTemplate& c) {
    c.x = Int16("x");
    Comma();
    c.y = Int16("y");
    Comma();
    c.cx = Int16("width");
    Comma();
    c.cy = Int16("height");
  }

  // Extra style bits after the rectangle, added to the statement's default (NOT clears).
  void OptionalStyle(DialogItemTemplate& c) {
    // The statement's default is the starting value, so "NOT WS_TABSTOP" on a PUSHBUTTON clears
    // that bit and keeps the others. With no comma the default stands.
    if (OptionalComma()) c.style = static_cast<std::uint32_t>(Expression(c.style));
  }

  // For statements that begin with a quoted text: text, id, rectangle, optional style.
  DialogItemTemplate TextControl(const char* className, std::uint32_t style) {
    DialogItemTemplate c;
    c.className = className;
    c.style = w16::WS_CHILD | w16::WS_VISIBLE | style;
    c.text = String("the control text");
    Comma();
    c.id = Int16("control id");
    Comma();
    Rect(c);
    OptionalStyle(c);
    return c;
  }

  // For statements without a text, which begin with the id; the item's text is left at its
  // default.
  DialogItemTemplate IdControl(const char* className, std::uint32_t style) {
    DialogItemTemplate c;
    c.className = className;
    c.style = w16::WS_CHILD | w16::WS_VISIBLE | style;
    c.id = Int16("control id");
    Comma();
    Rect(c);
    OptionalStyle(c);
    return c;
  }

  DialogItemTemplate IconControl() {
    DialogItemTemplate c;
    c.className = "STATIC";
    c.style = w16::WS_CHILD | w16::WS_VISIBLE | w16::SS_ICON;
    // An icon is named by a string or by a number, and a number is stored as decimal text after
    // the 16-bit wrap: 5 gives "5" and 65535 gives "-1".
    if (Peek().kind == TokenKind::String) c.text = Next().text;
    else c.text = std::to_string(Int16("icon id"));
    Comma();
    c.id = Int16("control id");
    Comma();
    c.x = Int16("x");
    Comma();
    c.y = Int16("y");
    // Width and height are optional: the icon's own size is used.
    if (OptionalComma()) {
      c.cx = Int16("width");
      Comma();
      c.cy = Int16("height");
      // Extra style bits can be given just when width and height are, as they follow these.
      OptionalStyle(c);
    }
    return c;
  }

  // CONTROL spells out what the other statements imply, in its own order: text, id, class, style,
  // rectangle.
  DialogItemTemplate GenericControl() {
    DialogItemTemplate c;
    if (Peek().kind == TokenKind::String) c.text = Next().text;
    else c.text = std::to_string(Int16("control text"));
    Comma();
    c.id = Int16("control id");
    Comma();
    c.className = String("the class name");
    Comma();
    // The two window bits are added after the expression is worked out, so a NOT in the script
    // cannot clear them here.
    c.style = w16::WS_CHILD | w16::WS_VISIBLE | Style();
    Comma();
    Rect(c);
    return c;
  }

  // Chooses the reader by the statement's first word, with the window class and default style bits
  // that word stands for. Words are matched exactly, so lower case is refused.
  DialogItemTemplate Control() {
    const Token& t = Next();
    if (t.kind != TokenKind::Name) Fail(t, "expected a control statement but found " + Describe(t));
    using namespace w16;
    if (t.text == "LTEXT") return TextControl("STATIC", SS_LEFT | WS_GROUP);
    if (t.text == "CTEXT") return TextControl("STATIC", SS_CENTER | WS_GROUP);
    if (t.text == "RTEXT") return TextControl("STATIC", SS_RIGHT | WS_GROUP);
    if (t.text == "PUSHBUTTON") return TextControl("BUTTON", BS_PUSHBUTTON | WS_TABSTOP);
    if (t.text == "DEFPUSHBUTTON") return TextControl("BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP);
    if (t.text == "EDITTEXT") return IdControl("EDIT", ES_LEFT | WS_BORDER | WS_TABSTOP);
    if (t.text == "COMBOBOX") return IdControl("COMBOBOX", CBS_SIMPLE | WS_TABSTOP);
    if (t.text == "LISTBOX") return IdControl("LISTBOX", LBS_NOTIFY | WS_BORDER);
    if (t.text == "ICON") return IconControl();
    if (t.text == "CONTROL") return GenericControl();
    Fail(t, "unsupported control statement " + t.text);
  }

  std::string file_;
  LexResult lex_;
  std::size_t pos_ = 0;
  // Both counts are reset by Expression before it works out a value.
  int nesting_ = 0;         // of the expression being read
  std::size_t expanded_ = 0;  // tokens its #defines brought in
};

}  // namespace

ParseResult ParseResourceScript(const std::string& file, const std::string& text,
                                const FileReader& reader) {
  ParseResult result;
  LexResult lex = Lex(file, text, reader);
  // Tokens from a failed lexing may stop partway, so they are not parsed; the lexer's error is the
  // one reported.
  if (lex.error) {
    result.error = lex.error;
    return result;
  }
  try {
    // The script is assigned once Run has finished, so after a failure it stays empty rather than
    // half filled.
    result.script = Parser(file, std::move(lex)).Run();
  } catch (const Failure& f) {
    result.error = f.error;
  }
  return result;
}

}  // namespace w16rc
