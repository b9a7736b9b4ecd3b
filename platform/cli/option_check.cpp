/*
 * Judges a command line against the options its command declares, walking the words from left to
 * right until "--" and gathering the verdict in one OptionCheck.
 */
#include "platform/cli/option_check.h"

#include <cctype>
#include <sstream>


namespace w16::cli {

namespace {

bool IsOperand(const std::string& word) {
  // The size test comes first and keeps word[1] in range for "" and "-".
  return word.size() < 2 || word[0] != '-' || std::isdigit(static_cast<unsigned char>(word[1]));
}

}  // namespace

bool RequestsUsage(const std::string& word) { return word == "--help" || word == "-h"; }

OptionCheck CheckOptions(const Args& args, const std::string& known) {
  OptionCheck check;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (word == "--") break;
    if (RequestsUsage(word)) {
      check.help = true;
      continue;
    }
    if (IsOperand(word)) continue;
    std::istringstream options(known);
    std::string option;
    bool found = false;
    while (!found && options >> option) {
      const bool takesValue = option.back() == '=';
      if (takesValue) option.pop_back();
      found = option == word;
      // Steps over the value, even one spelled "--help". When the value is missing, i only runs
      // past the end and the loop stops.
      if (found && takesValue) ++i;
    }
    if (!found && check.unknown.empty()) check.unknown = word;
  }
  return check;
}

}  // namespace w16::cli
