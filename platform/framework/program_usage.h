#pragma once
// How a program built on w16 answers a user who asks it for its usage on a terminal:
// before any window, so that `tuvo --help` never needs a display.

#include <string_view>

namespace w16 {

// --help and -h, and /? as DOS users typed it; /H and -H too, since the programs take
// their options in either case.
bool AsksForHelp(std::string_view word);

// Looks at a program's arguments before it opens anything. Returns -1 when the program
// goes on; otherwise the exit code after printing: the usage on standard output when an
// argument asks for it (0), or the unknown option named on standard error (2). Only
// long options ("--word") are judged unknown: the programs' own one-letter options keep
// the platform's rule, which ignores a letter it does not know.
int AnswerUsage(const char* program, int argc, char** argv, const char* usage);

}  // namespace w16
