/*
 * Turns a script into a flat list of tokens plus a table of #defines. LexFile walks a text line by
 * line, hands preprocessor lines to Directive and the rest to LexLine; Directive calls LexFile
 * again for an #include, which adds defines but no tokens. One LexState passes through all these
 * calls, so the limits on files and bytes hold for the whole run. The first error is stored in its
 * result and a false return carries it up to Lex.
 */
#include "tools/rc/rc_lexer.h"

#include <cctype>

namespace w16rc {

namespace {

constexpr int kMaxIncludeDepth = 16;
// A script includes a few headers; a header that includes itself twice would otherwise be
// read 2^16 times before the depth stops it.
constexpr int kMaxIncludes = 256;

struct LexState {
  const FileReader& reader;
  LexResult result;
  // Carries an open block comment from one line to the next.
  bool inComment = false;
  // Every byte lexed, the same header counted each time it is included: a header included
  // twice by each of the headers it includes would otherwise double the work at each level.
  std::size_t bytesLexed = 0;
  int includes = 0;
};

bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::string FolderOf(const std::string& file) {
  // The slash stays in the result, so a name can be appended directly: "res/app.rc" gives "res/",
  // and "app.rc" gives an empty folder.
  auto slash = file.find_last_of('/');
  return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

// A string literal: "" stands for one quote; \n \t \\ \" and \a-style escapes as rc knows them.
bool LexString(const std::string& s, std::size_t& i, std::string& out) {
  // On entry i is at the opening quote, and on success it ends just past the closing one.
  ++i;
  while (i < s.size()) {
    char c = s[i++];
    if (c == '"') {
      // The doubled quote has to be tested before the string is taken as closed: "a""b" gives a"b.
      if (i < s.size() && s[i] == '"') { out += '"'; ++i; continue; }
      return true;
    }
    if (c == '\\' && i < s.size()) {
      char e = s[i++];
      switch (e) {
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'a': out += '\b'; break;  // rc's right-align mark in menus; kept as a byte
        case '\\': out += '\\'; break;
        case '"': out += '"'; break;
        // An unknown escape keeps its backslash, so \q stays two characters.
        default: out += '\\'; out += e;
      }
      continue;
    }
    out += c;
  }
  return false;
}

bool LexNumber(const std::string& s, std::size_t& i, Token& t) {
  std::size_t start = i;
  int base = 10;
  if (s[i] == '0' && i + 1 < s.size() && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  unsigned long long value = 0;
  std::size_t digits = 0;
  // Hex digits are scanned in base 10 as well; the base test below stops at the first letter.
  while (i < s.size() && std::isxdigit(static_cast<unsigned char>(s[i]))) {
    int d = std::isdigit(static_cast<unsigned char>(s[i])) ? s[i] - '0'
                                                           : (std::tolower(s[i]) - 'a' + 10);
    if (d >= base) break;
    value = value * base + d;
    // Testing after every digit keeps the value within 32 bits, so a long run of digits cannot
    // overflow it. 0xFFFFFFFF is the largest number accepted.
    if (value > 0xFFFFFFFFull) return false;
    ++i;
    ++digits;
  }
  // Catches "0x" with no digit after it.
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'L' || s[i] == 'l' || s[i] == 'U' || s[i] == 'u')) ++i;
  // A number may not run into a name: in 12AB the scan stops at A, and the whole is refused rather
  // than split into 12 and AB.
  if (i < s.size() && IsNameChar(s[i])) return false;
  t.kind = TokenKind::Number;
  t.text = s.substr(start, i - start);
  t.number = static_cast<long long>(value);
  return true;
}

// Tokens of one line (outside directives); false with an error set on a bad token.
bool LexLine(LexState& st, const std::string& file, int lineNo, const std::string& s,
             std::vector<Token>& out) {
  std::size_t i = 0;
  while (i < s.size()) {
    if (st.inComment) {
      auto end = s.find("*/", i);
      // The rest of the line belongs to the comment, and inComment stays set for the next line.
      if (end == std::string::npos) return true;
      st.inComment = false;
      i = end + 2;
      continue;
    }
    char c = s[i];
    if (std::isspace(static_cast<unsigned char>(c))) { ++i; continue; }
    if (s.compare(i, 2, "//") == 0) return true;
    if (s.compare(i, 2, "/*") == 0) { st.inComment = true; i += 2; continue; }
    Token t;
    t.file = file;
    t.line = lineNo;
    if (c == '"') {
      t.kind = TokenKind::String;
      // Lines are lexed one at a time, so a string has to close on the line it starts on.
      if (!LexString(s, i, t.text)) {
        st.result.error = RcError{file, lineNo, "unterminated string"};
        return false;
      }
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      if (!LexNumber(s, i, t)) {
        st.result.error = RcError{file, lineNo, "malformed number"};
        return false;
      }
    } else if (IsNameStart(c)) {
      std::size_t start = i;
      while (i < s.size() && IsNameChar(s[i])) ++i;
      t.kind = TokenKind::Name;
      // Keywords are not told apart here; BEGIN, NOT and style names all become Name tokens for
      // the parser to judge.
      t.text = s.substr(start, i - start);
    } else if (std::string_view(",|(){}-+").find(c) != std::string_view::npos) {
      // The minus sign is a token of its own, so a Number token is never negative.
      t.kind = TokenKind::Punct;
      t.text = std::string(1, c);
      ++i;
    } else {
      st.result.error = RcError{file, lineNo, std::string("unexpected character '") + c + "'"};
      return false;
    }
    out.push_back(std::move(t));
  }
  return true;
}

bool LexFile(LexState& st, const std::string& file, const std::string& text, bool definesOnly,
             int depth);

// Carries out one preprocessor line. The stack `active` has an entry for the file itself and one
// for each open #ifdef or #ifndef, and its top says whether lines count at this point.
bool Directive(LexState& st, const std::string& file, int lineNo, const std::string& line,
               std::vector<bool>& active, int depth) {
  std::size_t i = line.find('#') + 1;
  while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
  std::size_t start = i;
  while (i < line.size() && IsNameChar(line[i])) ++i;
  const std::string word = line.substr(start, i - start);
  const bool on = active.back();
  auto fail = [&](const std::string& message) {
    st.result.error = RcError{file, lineNo, message};
    return false;
  };

  std::vector<Token> args;
  // "#include <file>": the name in angle brackets is no token of a script, and is read as
  // it stands.
  const std::size_t argsAt = line.find_first_not_of(" \t", i);
  // Angled names skip the tokenizer, which would reject the "<" as an unexpected character.
  const bool angled = word == "include" && argsAt != std::string::npos && line[argsAt] == '<';
  if (!angled && (word == "ifdef" || word == "ifndef" || word == "define" || word == "undef" ||
                  word == "include")) {
    // The arguments are lexed in a separate state, so they stay out of the script's tokens; an
    // error found there is raised again with this line's place.
    LexState sub{st.reader, {}, false, 0, 0};
    if (!LexLine(sub, file, lineNo, line.substr(i), args)) return fail(sub.result.error->message);
  }
  if (word == "ifdef" || word == "ifndef") {
    if (args.empty() || args[0].kind != TokenKind::Name) return fail("#" + word + " needs a name");
    bool defined = st.result.defines.count(args[0].text) > 0;
    // Inside a skipped block the new entry is false whatever the name, so nested blocks stay
    // skipped.
    active.push_back(on && (word == "ifdef" ? defined : !defined));
    return true;
  }
  if (word == "else") {
    if (active.size() < 2) return fail("#else without #ifdef");
    // The entry below is the enclosing block: the #else part counts if that block does and the
    // first part did not.
    active.back() = active[active.size() - 2] && !active.back();
    return true;
  }
  if (word == "endif") {
    if (active.size() < 2) return fail("#endif without #ifdef");
    active.pop_back();
    return true;
  }
  // Conditionals are handled above this test because those in a skipped block must still be
  // matched with their #endif. Other directives there have no effect.
  if (!on || word == "pragma") return true;
  if (word == "define") {
    if (args.empty() || args[0].kind != TokenKind::Name) return fail("#define needs a name");
    // The body is kept as tokens and worked out on use, so a define may name one that comes later.
    // "#define X" stores an empty body, which is enough for #ifdef.
    st.result.defines[args[0].text] = std::vector<Token>(args.begin() + 1, args.end());
    return true;
  }
  if (word == "undef") {
    if (!args.empty()) st.result.defines.erase(args[0].text);
    return true;
  }
  if (word == "include") {
    std::string name;
    if (!args.empty() && args[0].kind == TokenKind::String) name = args[0].text;
    else if (angled && line.find('>', argsAt) != std::string::npos)
      name = line.substr(argsAt + 1, line.find('>', argsAt) - argsAt - 1);
    else return fail("#include needs a file name");
    if (depth >= kMaxIncludeDepth) return fail("#include nested too deeply");
    if (++st.includes > kMaxIncludes)
      return fail("more than " + std::to_string(kMaxIncludes) + " files included");
    // A name starting with a slash is used as it stands; others are looked up beside the including
    // file, so "ids.h" in "res/app.rc" is "res/ids.h".
    const std::string path = name.size() && name[0] == '/' ? name : FolderOf(file) + name;
    const FileText content = st.reader(path);
    if (!content.text) return fail(CannotRead("included file", path, content));
    // Added before the file is lexed, so the limit stops the work and not just the result.
    st.bytesLexed += content.text->size();
    if (st.bytesLexed > kMaxSourceBytes)
      return fail("the script and its included files come to more than " + std::to_string(kMaxSourceBytes) + " bytes");
    return LexFile(st, path, *content.text, true, depth + 1);
  }
  return fail("unsupported directive #" + word);
}

bool LexFile(LexState& st, const std::string& file, const std::string& text, bool definesOnly,
             int depth) {
  // Each file has its own stack, so an #endif cannot close a block opened in the file that
  // includes it.
  std::vector<bool> active{true};
  const bool outerComment = st.inComment;
  st.inComment = false;
  int lineNo = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ++lineNo;
    pos = end + 1;
    // A backslash at the end continues a directive on the next line.
    while (!line.empty() && line.back() == '\\' && pos < text.size()) {
      line.pop_back();
      end = text.find('\n', pos);
      if (end == std::string::npos) end = text.size();
      line += text.substr(pos, end - pos);
      pos = end + 1;
      // Joined lines are counted too, so later line numbers stay right; an error in the joined
      // line names its last line.
      ++lineNo;
    }
    auto first = line.find_first_not_of(" \t");
    if (!st.inComment && first != std::string::npos && line[first] == '#') {
      if (!Directive(st, file, lineNo, line, active, depth)) return false;
      continue;
    }
    // An included header is read for its #defines only; its C declarations are skipped.
    if (definesOnly) continue;
    std::vector<Token> tokens;
    // Lines of a skipped block are lexed as well, because a comment that opens there has to be
    // followed to its end; their tokens are then dropped.
    if (!LexLine(st, file, lineNo, line, tokens)) return false;
    if (active.back())
      st.result.tokens.insert(st.result.tokens.end(), tokens.begin(), tokens.end());
  }
  // The one entry left should be the file's own.
  if (active.size() != 1) {
    st.result.error = RcError{file, lineNo, "missing #endif"};
    return false;
  }
  st.inComment = outerComment;
  return true;
}

}  // namespace

LexResult Lex(const std::string& file, const std::string& text, const FileReader& reader) {
  // The script's own size is counted from the start, so the byte limit covers script and headers
  // together.
  LexState st{reader, {}, false, text.size(), 0};
  LexFile(st, file, text, false, 0);
  // The End token is added after an error too, so the list is never empty. It takes the line of
  // the last token, which gives "end of file" errors a place near the text they concern.
  Token end;
  end.file = file;
  end.line = st.result.tokens.empty() ? 1 : st.result.tokens.back().line;
  st.result.tokens.push_back(end);
  // The result is a member of a local, which a plain return would copy.
  return std::move(st.result);
}

}  // namespace w16rc
