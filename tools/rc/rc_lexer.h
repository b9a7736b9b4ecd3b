#pragma once
// Splits a resource script into tokens and carries out its preprocessor lines (#define,
// #include of headers for their #defines, #ifdef/#ifndef/#else/#endif, #pragma ignored).

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/rc/rc_error.h"
#include "tools/rc/source_file.h"

namespace w16rc {

enum class TokenKind { Name, Number, String, Punct, End };

struct Token {
  TokenKind kind = TokenKind::End;
  std::string text;  // a name, the digits of a number, the decoded string, the punctuation
  long long number = 0;
  std::string file;
  int line = 0;
};

// Reads a file named by #include, relative to the including file's folder; no text when it
// cannot be read.
using FileReader = std::function<FileText(const std::string& path)>;

struct LexResult {
  std::vector<Token> tokens;  // ends with one End token
  std::map<std::string, std::vector<Token>> defines;
  std::optional<RcError> error;
};

LexResult Lex(const std::string& file, const std::string& text, const FileReader& reader);

}  // namespace w16rc
