// The command line of the fresh instance that every change of mode starts.

#include "launcher/restart.h"

#include <gtest/gtest.h>

#include "common/text_composer.h"
#include "launcher/command_line.h"

// Checks that a restart repeats the program path and the arguments as given, then adds /R with the
// entry number or /E as the option asks. An argument that is exactly /E or /R, in either case, is
// dropped but its separating blank stays, so "/e /r /Dd:" leaves three blanks before /Dd:.
TEST(BuildRestartCommandLine, Table) {
  InitTextComposer();
  const std::string tuvo = "C:\\TUVO\\TUVO.EXE";
  struct Case {
    std::string arguments;
    RestartOption option;
    std::int16_t entry;
    std::string expected;
  } cases[] = {
      {"", RestartOption::Launch, 3, tuvo + " /R3"},
      {"", RestartOption::Plain, 0, tuvo},
      {"/E", RestartOption::Plain, 0, tuvo + " "},            // dropped, blank kept
      {"/e /r /Dd:", RestartOption::Plain, 0, tuvo + "   /Dd:"},
      {"/R2", RestartOption::Plain, 0, tuvo + " /R2"},        // not exactly /R: carried
      {"/R2", RestartOption::Edit, 0, tuvo + " /R2 /E"},
      {"/E1 -E -R2", RestartOption::Plain, 0, tuvo + " /E1 -E -R2"},
      {"/iset.ini", RestartOption::Launch, -4, tuvo + " /iset.ini /R-4"},  // as given, not upper-cased
  };
  for (const Case& c : cases)
    EXPECT_EQ(BuildRestartCommandLine(tuvo, SplitArguments(c.arguments), c.option, c.entry), c.expected)
        << c.arguments;
}

TEST(BuildRestartCommandLine, LongArgumentsTravelWhole) {
  // At 102 characters this is well past the 51 at which the command line parser cuts other
  // arguments.
  const std::string longPath = "/I" + std::string(100, 'x');
  EXPECT_EQ(BuildRestartCommandLine("T", {longPath}, RestartOption::Plain, 0), "T " + longPath);
}
