/*
 * Settles help requests and misspelt long options from the command line alone, before the program
 * starts its real work.
 */
#include "platform/framework/program_usage.h"

#include <cstdio>

namespace w16 {

bool AsksForHelp(std::string_view word) {
  return word == "--help" || word == "-h" || word == "-H" || word == "/?" || word == "-?" || word == "/h" ||
         word == "/H";
}

int AnswerUsage(const char* program, int argc, char** argv, const char* usage) {
  for (int i = 1; i < argc; ++i) {
    if (AsksForHelp(argv[i])) {
      std::printf("%s", usage);
      return 0;
    }
  }
  // A second pass, so help wins wherever it stands: "--foo --help" prints the usage and returns 0.
  // A bare "--" passes.
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (word.size() > 2 && word.substr(0, 2) == "--") {
      std::fprintf(stderr, "%s: unknown option '%s'\n%s", program, argv[i], usage);
      return 2;
    }
  }
  return -1;
}

}  // namespace w16
