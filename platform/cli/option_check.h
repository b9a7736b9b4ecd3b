#pragma once
// The options of a w16 command, judged once for every command before it runs: a request
// for the usage, or the first option the command does not know. An unknown option wins
// over a request for the usage, so that `w16 VERB OPTIONS --help` checks a command line
// without running it.

#include <string>

#include "platform/cli/commands.h"

namespace w16::cli {

struct OptionCheck {
  bool help = false;     // --help or -h before "--"
  std::string unknown;   // the first unknown option, empty when none
};

// `known` lists the command's options, blank-separated; a trailing "=" marks one that takes
// the next word as its value (so "--default -5" is not read as an option "-5"). Words after
// "--", a lone "-" and negative numbers are operands.
OptionCheck CheckOptions(const Args& args, const std::string& known);

// --help and -h only: the DOS forms the programs take (/?, /H) could be host paths here.
bool RequestsUsage(const std::string& word);

}  // namespace w16::cli
